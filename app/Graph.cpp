// The deviation graph: shown and hidden by its button, fed by its timer. Each sample lies one
// spacing (the span of the points present, as a 32-bit float) beyond the last point, and the
// oldest point goes, so the graph keeps its number of points while it scrolls.
#include "app/AngDev.h"
#include "app/Main.h"

#include "platform/core/ErrorReport.h"
#include "platform/core/Random.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// The value rounded to the nearest 32-bit float (ties to even), or nothing when that rounding
// overflows: from 2^128 - 2^103, halfway between the largest finite float and 2^128, values
// round to infinity.
std::optional<float> RoundedToSingle(long double value) {
    constexpr long double kOverflow = 0x1p128L - 0x1p103L;
    if (std::fabs(value) >= kOverflow) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

void AddStartPoints(TFastLineSeries& series, int count) {
    for (int i = 0; i < count; ++i) {
        series.Add(i, Random(20), "", clSeriesColor);
    }
}

} // namespace

void TEnvironment::AngleDevButClick() {
    ShowGraph = !ShowGraph;
    if (ShowGraph) {
        if (AngDev_Form == nullptr) {
            AngDev_Form = new TAngDev_Form(this);
        }
        AngDev_Form->show();
        AddStartPoints(*AngDev_Form->Series1, 3);
    } else if (AngDev_Form != nullptr) {
        AngDev_Form->hide();
    }
}

void TEnvironment::AngleGraphTimerTimer() {
    if (ShowGraph) {
        ShowAngDev();
    }
}

void TEnvironment::ShowAngDev() {
    if (AngDev_Form == nullptr) {
        throw std::logic_error("The graph window does not exist");
    }
    TFastLineSeries& series = *AngDev_Form->Series1;
    // The sampling step reports its own errors, as a source of its own: its box is not the one
    // of the deletion below, which fails to the handler's caller.
    static const char samplingStep = 0;
    RunHandler(
        [&] {
            const long double first = series.FirstX();
            const long double last = series.LastX();
            if (const std::optional<float> step = RoundedToSingle(last - first)) {
                const double x = static_cast<double>(last + *step);
                series.Add(x, FFlight.Path().at(0).Y - FFlight.CurPos().Y, "", clSeriesColor);
            } else {
                // The spacing no longer fits a float: start again from six points.
                series.Clear();
                AddStartPoints(series, 6);
            }
        },
        &samplingStep);
    series.Delete(0);
}
