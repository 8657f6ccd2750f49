/*
 * One process-wide handler, built on first use, is called by ShowMessage and swapped by
 * SetMessageHandler.
 */
#include "platform/core/Message.h"

#include <iostream>

namespace {
TMessageHandler& CurrentHandler() {
    static TMessageHandler handler;
    return handler;
}
} // namespace

void ShowMessage(const std::string& text) {
    // Copy first: the handler may replace itself while it runs.
    const TMessageHandler handler = CurrentHandler();
    if (handler) {
        handler(text);
    } else {
        std::cerr << text << '\n';
    }
}

TMessageHandler SetMessageHandler(TMessageHandler handler) {
    TMessageHandler previous = std::move(CurrentHandler());
    // The move above leaves the stored handler unspecified, so it has to be assigned here even
    // when the new one is empty.
    CurrentHandler() = std::move(handler);
    return previous;
}
