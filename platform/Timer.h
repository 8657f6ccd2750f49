// Timer firing OnTimer every Interval milliseconds. Ticks that fall due while the thread is
// busy are not queued up: the next one comes when the thread is free.
#pragma once

#include <QTimer>

#include <functional>

class TTimer : public QObject {
  public:
    explicit TTimer(QObject* owner = nullptr);

    void SetInterval(int ms) { FTimer.setInterval(ms); }
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

  private:
    QTimer FTimer;
};
