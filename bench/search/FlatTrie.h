// Baseline for measurements: the same trie as a plain growable array of 12-byte nodes
// (index of the false-bit child, the true-bit child next to it; value; state).
#pragma once

#include "Types.h"

#include <cstdint>
#include <vector>

class TFlatTrie {
  public:
    TFlatTrie() : FNodes(1) {}

    bool AddVector(const TArrayBOL& bits, int32_t value) {
        std::size_t n = 0;
        for (const bool bit : bits) {
            if (FNodes[n].Children < 0) {
                FNodes[n].Children = static_cast<int32_t>(FNodes.size());
                FNodes.resize(FNodes.size() + 2);
            }
            n = static_cast<std::size_t>(FNodes[n].Children + (bit ? 1 : 0));
        }
        if (FNodes[n].State == 1) {
            return false;
        }
        FNodes[n].State = 1;
        FNodes[n].Value = value;
        return true;
    }
    int32_t NodeCount() const { return static_cast<int32_t>(FNodes.size()); }
    std::size_t ReservedBytes() const { return FNodes.capacity() * sizeof(TFlatNode); }

  private:
    struct TFlatNode {
        int32_t Children = -1;
        int32_t Value = 0;
        int32_t State = 0;
    };
    std::vector<TFlatNode> FNodes;
};
