#include "platform/core/ErrorReport.h"

#include "platform/core/Message.h"

#include <exception>

namespace {
bool& BoxOpen() {
    static bool open = false;
    return open;
}

struct TBoxGuard {
    TBoxGuard() { BoxOpen() = true; }
    ~TBoxGuard() { BoxOpen() = false; }
    TBoxGuard(const TBoxGuard&) = delete;
    TBoxGuard& operator=(const TBoxGuard&) = delete;
};
} // namespace

bool ErrorBoxOpen() {
    return BoxOpen();
}

void ReportError(const std::string& text) {
    if (BoxOpen()) {
        return;
    }
    const TBoxGuard guard;
    ShowMessage(text);
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("Unknown error");
    }
}
