// A deadline for code that must not block on a FIFO: should it still run after the deadline,
// the watchdog opens the FIFO's other end and closes it again, which lets a blocked open or
// read go on, so that the test fails instead of hanging.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

class TFifoWatchdog {
  public:
    // otherEnd: how the watchdog opens the FIFO (O_RDWR frees a reader, O_RDONLY a writer).
    TFifoWatchdog(const std::filesystem::path& fifo, int otherEnd,
                  std::chrono::seconds deadline = std::chrono::seconds(5))
        : FThread([this, fifo, otherEnd, deadline] {
              std::unique_lock lock(FMutex);
              if (!FWake.wait_for(lock, deadline, [this] { return FDone; })) {
                  FFired = true;
                  const int fd = ::open(fifo.c_str(), otherEnd | O_NONBLOCK);
                  if (fd >= 0) {
                      ::close(fd);
                  }
              }
          }) {}
    ~TFifoWatchdog() { Stop(); }
    TFifoWatchdog(const TFifoWatchdog&) = delete;
    TFifoWatchdog& operator=(const TFifoWatchdog&) = delete;

    // Ends the watch; true when the deadline had passed, i.e. the code under test blocked.
    bool Stop() {
        {
            const std::lock_guard lock(FMutex);
            FDone = true;
        }
        FWake.notify_one();
        if (FThread.joinable()) {
            FThread.join();
        }
        return FFired;
    }

  private:
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FDone = false;
    bool FFired = false;
    std::thread FThread;
};
