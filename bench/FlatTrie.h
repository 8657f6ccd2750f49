// The yardstick for trie builds and searches: a plain binary trie of bit vectors kept in one
// array, each node 12 bytes (index of its false-bit child, the true-bit child next to it;
// value; state). It grows the way the vector trie does, both children of a node at once, so it
// ends with the same number of nodes, and its search is the same best-first walk with the same
// score event and heap tie rules, over a plain array heap of (cost, node) entries.
#pragma once

#include "platform/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>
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

    // Score of a branch: (its bit equals the query's, its depth, the parent's cost).
    std::function<float(bool match, int32_t level, float score)> OnCost;

    // Best-first search for a query as long as the stored vectors; the value of the leaf it
    // reaches, or -1 when the heap runs dry. `pops` counts the heap's pops.
    int32_t Search(const TArrayBOL& query, uint64_t& pops) {
        FHeap.clear();
        FCost.resize(FNodes.size());
        FCost[0] = 0.0F;
        Push(0.0F, 0, 0);
        std::size_t n = 0;
        int32_t depth = 0;
        while (static_cast<std::size_t>(depth) != query.size()) {
            if (FHeap.empty()) {
                return -1;
            }
            ++pops;
            std::tie(n, depth) = Pop();
            const int32_t first = FNodes[n].Children;
            if (first < 0) {
                continue;
            }
            const bool bit = query[static_cast<std::size_t>(depth)];
            for (int32_t c = first; c <= first + 1; ++c) {
                const auto child = static_cast<std::size_t>(c);
                if (FNodes[child].State == 1 || FNodes[child].Children >= 0) {
                    const bool match = (c == first + 1) == bit;
                    const float cost = FCost[n];
                    FCost[child] = static_cast<float>(
                        static_cast<long double>(OnCost(match, depth + 1, cost)) + cost);
                    Push(FCost[child], child, depth + 1);
                }
            }
        }
        return FNodes[n].Value;
    }

    int32_t NodeCount() const { return static_cast<int32_t>(FNodes.size()); }
    std::size_t UsedBytes() const { return FNodes.size() * sizeof(TFlatNode); }
    std::size_t ReservedBytes() const { return FNodes.capacity() * sizeof(TFlatNode); }

  private:
    struct TFlatNode {
        int32_t Children = -1; // -1: no children
        int32_t Value = 0;
        int32_t State = 0; // 1: a vector ends here
    };
    struct TEntry {
        float Cost;
        int32_t Depth;
        std::size_t Node;
    };

    // Max-heap on cost: an entry equal to its parent moves above it; on the way down the
    // later of two equal children wins and an entry equal to it moves below it.
    void Push(float cost, std::size_t node, int32_t depth) {
        FHeap.push_back({cost, depth, node});
        for (std::size_t i = FHeap.size() - 1; i > 0 && cost >= FHeap[(i - 1) / 2].Cost;
             i = (i - 1) / 2) {
            std::swap(FHeap[i], FHeap[(i - 1) / 2]);
        }
    }
    std::pair<std::size_t, int32_t> Pop() {
        const TEntry top = FHeap.front();
        FHeap.front() = FHeap.back();
        FHeap.pop_back();
        for (std::size_t i = 0; 2 * i + 1 < FHeap.size();) {
            std::size_t child = 2 * i + 1;
            float best = -1e20F;
            for (std::size_t c = 2 * i + 1; c <= 2 * i + 2 && c < FHeap.size(); ++c) {
                if (FHeap[c].Cost >= best) {
                    child = c;
                    best = FHeap[c].Cost;
                }
            }
            if (!(FHeap[i].Cost <= FHeap[child].Cost)) {
                break;
            }
            std::swap(FHeap[i], FHeap[child]);
            i = child;
        }
        return {top.Node, top.Depth};
    }

    std::vector<TFlatNode> FNodes;
    std::vector<float> FCost;
    std::vector<TEntry> FHeap;
};
