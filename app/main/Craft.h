// The craft on the window: a picture control whose place is the motion model's craft.
#pragma once

#include "flight/Craft_Unit.h"
#include "platform/Image.h"

class TCraft final : public TImage, public TCraftBody {
  public:
    // Speed 1, no drift, no correction.
    explicit TCraft(QWidget* owner) : TImage(owner) {}

    int32_t Left() const override { return TImage::Left(); }
    int32_t Top() const override { return TImage::Top(); }
    int32_t Height() const override { return TImage::Height(); }
    void SetLeft(int32_t left) override { TImage::SetLeft(left); }
    void SetTop(int32_t top) override { TImage::SetTop(top); }
};
