/*
 * Wraps a precise Qt timer whose ticks run OnTimer, if set, through RunHandler until SetEnabled
 * stops it.
 */
#include "platform/Timer.h"

#include "platform/Application.h"

TTimer::TTimer(QObject* owner) : QObject(owner) {
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        if (OnTimer) {
            RunHandler(OnTimer, &OnTimer);
        }
    });
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled) {
        FTimer.start();
    } else {
        FTimer.stop();
    }
}
