// The main window's side of the fix-quality window: F2 opens and closes it.
#include "app/FixQualityWindow.h"
#include "app/Main.h"
#include "app/NavigatorView.h"

#include <QCheckBox>
#include <QKeyEvent>

void TEnvironment::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && !event->isAutoRepeat()) {
        RunHandler([this] { ToggleFixQuality(); });
        return;
    }
    // The fix-quality window never takes the focus: its check box's mnemonic works from here.
    if (event->key() == Qt::Key_N && event->modifiers() == Qt::AltModifier &&
        FNavigatorView != nullptr && FNavigatorView->isVisible()) {
        FNavigatorView->SteeringBox()->click();
        return;
    }
    TForm::keyPressEvent(event);
}

void TEnvironment::ToggleFixQuality() {
    if (FFixQuality != nullptr && FFixQuality->isVisible()) {
        FFixQuality->hide();
        return;
    }
    if (FFixQuality == nullptr) {
        // The window works out its figures over tries of its own: it does not wait for the
        // program's.
        const std::vector<TMapSite> maps = FTerrain.MapRasters(true);
        FFixQuality = new TFixQualityWindow(maps, FTerrain.Spiral(), FTerrain.FixTally(), this);
        FNavigatorView = new TNavigatorView( // a child of the fix-quality window
            maps, [this] { return FNavigator.Shown(); }, FNavigator.SteerBy(),
            [this](bool on) { RunHandler([this, on] { SetSteerByNavigator(on); }); }, FFixQuality);
        FFixQuality->SetFooter(FNavigatorView);
    }
    FFixQuality->Open(*this, FFlight.CurPos());
    StartNavigatorIfWanted();
    FNavigatorView->Refresh();
}
