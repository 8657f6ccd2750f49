// The deviation graph window: a small always-on-top tool window holding one chart.
#pragma once

#include "Form.h"

class TAngDev_Form : public TForm {
  public:
    explicit TAngDev_Form(QWidget* owner);
};
