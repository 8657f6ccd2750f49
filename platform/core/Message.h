// The modal message box, behind one replaceable function.
#pragma once

#include <functional>
#include <string>

using TMessageHandler = std::function<void(const std::string& text)>;

// Shows a modal message box with the text and returns when it is closed.
void ShowMessage(const std::string& text);

// Replaces what ShowMessage does; returns the handler that was in place. The GUI installs a
// real message box; tests install a recorder that returns at once. Without any handler the
// text goes to standard error.
TMessageHandler SetMessageHandler(TMessageHandler handler);

// Installs a handler for the lifetime of the object and restores the previous one after.
class TScopedMessageHandler {
  public:
    explicit TScopedMessageHandler(TMessageHandler handler)
        : FPrevious(SetMessageHandler(std::move(handler))) {}
    ~TScopedMessageHandler() { SetMessageHandler(std::move(FPrevious)); }
    TScopedMessageHandler(const TScopedMessageHandler&) = delete;
    TScopedMessageHandler& operator=(const TScopedMessageHandler&) = delete;

  private:
    TMessageHandler FPrevious;
};
