// Helpers shared by the trie tests: bit strings, the system's branch score, a message
// recorder.
#pragma once

#include "platform/core/Message.h"
#include "search/Derevo.h"

#include <string>
#include <vector>

inline TArrayBOL Bits(const std::string& text) {
    TArrayBOL bits;
    for (const char c : text) {
        bits.push_back(c == '1');
    }
    return bits;
}

// The system's score: +1 for a matching bit, -3 for a mismatch.
inline float MatchScore(bool match, int32_t /*level*/, float /*score*/) {
    return match ? 1.0F : -3.0F;
}

// The node reached from the root by following the bits, or kNoNode.
inline TNodeId Walk(const TDerevo& trie, const TArrayBOL& bits) {
    TNodeId id = trie.Root();
    for (const bool bit : bits) {
        if (id == kNoNode) {
            break;
        }
        id = bit ? trie.LastChild(id) : trie.FirstChild(id);
    }
    return id;
}

class TMessageRecorder {
  public:
    TMessageRecorder() : FScope([this](const std::string& text) { Shown.push_back(text); }) {}
    std::vector<std::string> Shown;

  private:
    TScopedMessageHandler FScope;
};
