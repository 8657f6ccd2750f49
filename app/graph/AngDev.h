// The deviation graph window: a small always-on-top tool window holding one chart with one
// line series. The main window feeds it.
#pragma once

#include "platform/Chart.h"
#include "platform/Form.h"
#include "platform/Series.h"

class TAngDev_Form : public TForm {
  public:
    explicit TAngDev_Form(QWidget* owner);

    // Components of the window definition.
    TChart* Chart1;
    TFastLineSeries* Series1;
};
