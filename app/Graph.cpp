// The deviation graph: shown and hidden by its button, fed by its timer.
#include "AngDev.h"
#include "Main.h"

void TEnvironment::AngleDevButClick() {
    ShowGraph = !ShowGraph;
    if (ShowGraph) {
        if (AngDev_Form == nullptr) {
            AngDev_Form = new TAngDev_Form(this);
        }
        AngDev_Form->show();
    } else if (AngDev_Form != nullptr) {
        AngDev_Form->hide();
    }
}

void TEnvironment::AngleGraphTimerTimer() {
    if (ShowGraph) {
        ShowAngDev();
    }
}

void TEnvironment::ShowAngDev() {}
