#include "platform/core/ErrorReport.h"

#include "platform/core/Message.h"

#include <cstdint>
#include <exception>
#include <iostream>
#include <map>
#include <vector>

namespace {
class TErrorReporter {
  public:
    ~TErrorReporter() { Flush(); }

    void Report(const std::string& text, const void* source) {
        TSource& s = FSources[source];
        if (s.Dismissed && s.DismissedText != text) {
            Flush(); // a different error ends the recurring one
            s.Dismissed = false;
        }
        if (FBoxOpen || (s.Dismissed && s.DismissedText == text)) {
            Count(text);
            return;
        }
        const uint64_t cleanRuns = s.CleanRuns;
        FBoxOpen = true;
        try {
            ShowMessage(text);
        } catch (...) {
            FBoxOpen = false;
            throw;
        }
        FBoxOpen = false;
        // The map may have grown while the box was open; look the source up again.
        TSource& after = FSources[source];
        // A run without the error while the box was open ends the recurrence already.
        after.Dismissed = after.CleanRuns == cleanRuns;
        after.DismissedText = text;
    }

    void Succeeded(const void* source) {
        const auto it = FSources.find(source);
        if (it == FSources.end()) {
            return;
        }
        ++it->second.CleanRuns;
        if (it->second.Dismissed) {
            it->second.Dismissed = false;
            Flush();
        }
    }

    void Flush() {
        for (const auto& [text, count] : FUnshownOrder) {
            std::cerr << text << " (" << count << (count == 1 ? " time" : " times")
                      << " not shown in a message box)" << std::endl;
        }
        FUnshownOrder.clear();
    }

  private:
    struct TSource {
        bool Dismissed = false;
        std::string DismissedText;
        uint64_t CleanRuns = 0;
    };

    void Count(const std::string& text) {
        for (auto& entry : FUnshownOrder) {
            if (entry.first == text) {
                ++entry.second;
                return;
            }
        }
        FUnshownOrder.emplace_back(text, 1);
    }

    bool FBoxOpen = false;
    std::map<const void*, TSource> FSources;
    // Distinct messages not shown in a box, in the order they first came, with their counts.
    std::vector<std::pair<std::string, uint64_t>> FUnshownOrder;
};

TErrorReporter& Reporter() {
    static TErrorReporter reporter;
    return reporter;
}
} // namespace

void ReportError(const std::string& text, const void* source) {
    Reporter().Report(text, source);
}

void FlushUnshownErrors() {
    Reporter().Flush();
}

void RunHandler(const std::function<void()>& handler, const void* source) {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportError(e.what(), source);
        return;
    } catch (...) {
        ReportError("Unknown error", source);
        return;
    }
    Reporter().Succeeded(source);
}
