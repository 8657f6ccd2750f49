// The yardstick for trie builds: a plain binary trie of bit vectors kept in one array, each
// node 12 bytes (index of its false-bit child, the true-bit child next to it; value; state).
// It grows the way the vector trie does, both children of a node at once, so it ends with the
// same number of nodes.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TFlatTrie {
  public:
    // Grows by doubling as nodes come.
    TFlatTrie() : TFlatTrie(0, 0) {}
    // Room for `count` vectors of `length` bits reserved at once, so that the array never
    // moves: only the pages that the nodes fill are touched.
    TFlatTrie(std::size_t count, std::size_t length) {
        FNodes.reserve(1 + 2 * length * count);
        FNodes.emplace_back();
    }

    // Stores the vector with its value; false when it is stored already (the first value
    // stays).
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
        int32_t Children = -1; // -1: no children
        int32_t Value = 0;
        int32_t State = 0; // 1: a vector ends here
    };
    std::vector<TFlatNode> FNodes;
};
