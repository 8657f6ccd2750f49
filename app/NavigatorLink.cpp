// The main window's side of the navigator: the choice to steer by it, and its start when it is
// first needed: the maps are sampled by a background job, and the navigator runs once its end
// arrives; a sampling that fails turns the choice off and the fix-quality window says why.
#include "app/FixQualityWindow.h"
#include "app/Main.h"
#include "app/NavigatorView.h"

void TEnvironment::SetSteerByNavigator(bool on) {
    FNavigator.SetSteerBy(on);
    if (FNavigatorView != nullptr) {
        FNavigatorView->SetSteering(on);
    }
    StartNavigatorIfWanted();
}

TPoint TEnvironment::StartProbe() const {
    return FFlight.StartProbe(Craft != nullptr ? Craft->Height() : 0);
}

void TEnvironment::BeginReckoning() {
    // Dead reckoning runs from the first tick, at no cost, so that the navigator can start late.
    if (FFlight.Launched() && !FNavigator.Reckoning()) {
        FNavigator.Restart(StartProbe());
    }
}

void TEnvironment::NavigatorFailed() {
    // The navigator is off: the check box says so, and the view says why.
    if (FNavigatorView != nullptr) {
        FNavigatorView->SetSteering(false);
        FNavigatorView->Refresh();
    }
}

void TEnvironment::StartNavigatorIfWanted() {
    if (!FFlight.Launched()) {
        return;
    }
    BeginReckoning();
    const bool shown = FFixQuality != nullptr && FFixQuality->isVisible();
    if (FNavigator.SteerBy() || shown) {
        FNavigator.Start(FTerrain.MapRasters(false), FTerrain.Spiral());
    }
}
