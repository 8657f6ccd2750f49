/*
 * Drops the user's input for as long as the guard lives, through an event filter on the
 * application object, which sees events before their receivers do.
 */
#include "app/main/ReplayInput.h"

#include <QCoreApplication>
#include <QEvent>

TReplayInputGuard::TReplayInputGuard() {
    QCoreApplication::instance()->installEventFilter(this);
}

TReplayInputGuard::~TReplayInputGuard() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TReplayInputGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
        // True ends the delivery here; paint, timer and close events take the default branch.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
