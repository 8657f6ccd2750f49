// The yardstick for the map index build: a plain binary trie of bit vectors kept in one
// array, each node two child indices and a value (12 bytes). It grows the way the map
// index does, both children of a node at once, so it ends with the same number of nodes.
// The array is reserved once for the most nodes the vectors can make, so that it never
// moves: only the pages that the nodes fill are touched.
#pragma once

#include "Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TFlatTrie {
  public:
    // Room for `count` vectors of `length` bits without moving the array.
    TFlatTrie(std::size_t count, std::size_t length) {
        FNodes.reserve(1 + 2 * length * count);
        FNodes.emplace_back();
    }

    // Stores the vector with its value; false when it is stored already (the first value
    // stays).
    bool Insert(const TArrayBOL& bits, int32_t value) {
        std::size_t node = 0;
        for (const bool bit : bits) {
            if (FNodes[node].Child[0] == 0) {
                const auto first = static_cast<int32_t>(FNodes.size());
                FNodes.resize(FNodes.size() + 2);
                FNodes[node].Child[0] = first;
                FNodes[node].Child[1] = first + 1;
            }
            node = static_cast<std::size_t>(FNodes[node].Child[bit ? 1 : 0]);
        }
        if (FNodes[node].Value >= 0) {
            return false;
        }
        FNodes[node].Value = value;
        return true;
    }

    std::size_t NodeCount() const { return FNodes.size(); }

  private:
    struct TNode {
        int32_t Child[2] = {0, 0}; // 0: no children (the root is nobody's child)
        int32_t Value = -1;        // -1: no vector ends here
    };
    std::vector<TNode> FNodes;
};
