// The main window's side of the fix-quality window: F2 opens and closes it.
#include "app/FixQualityWindow.h"
#include "app/Main.h"

#include <QKeyEvent>

void TEnvironment::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && !event->isAutoRepeat()) {
        RunHandler([this] { ToggleFixQuality(); });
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
        FFixQuality = std::make_unique<TFixQualityWindow>(MapSites(), *FSpiral, FFixTally, this);
    }
    FFixQuality->Open(*this, FFlight.CurPos());
}
