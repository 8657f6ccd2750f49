// The main window's side of the navigator: the choice to steer by it, and its start when it is
// first needed: the maps are sampled on a thread of their own, and the navigator runs from the
// first tick after that ends.
#include "app/FixQualityWindow.h"
#include "app/Main.h"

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

void TEnvironment::StartNavigatorIfWanted() {
    if (!FFlight.Launched()) {
        return;
    }
    // Dead reckoning runs from the first tick, at no cost, so that the navigator can start late.
    if (!FNavigator.Reckoning()) {
        FNavigator.Restart(StartProbe());
    }
    const bool shown = FFixQuality != nullptr && FFixQuality->isVisible();
    if (FNavigator.SteerBy() || shown) {
        FNavigator.Start(FTerrain.MapRasters(false), FTerrain.Spiral());
    }
}
