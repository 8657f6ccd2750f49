// Building a trie from one map's 10,201 samples, and searching it, with the flat array trie
// as a yardstick for the build.
#include "AllocationCounter.h"
#include "ClusteredVectors.h"
#include "FlatTrie.h"
#include "search/Derevo.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {
const std::vector<TArrayBOL>& Samples() {
    static const std::vector<TArrayBOL> samples = ClusteredVectors(1);
    return samples;
}

float MatchScore(bool match, int32_t /*level*/, float /*score*/) {
    return match ? 1.0F : -3.0F;
}

struct TOwnedTrie : TDerevo {
    TOwnedTrie() : TDerevo(nullptr) {}
};

// Builds one map's trie per iteration; TTrie is the trie or the flat array yardstick.
template <class TTrie> void BM_Build(benchmark::State& state) {
    const auto& samples = Samples();
    int32_t nodes = 0;
    std::size_t bytes = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        TTrie trie;
        for (int i = 0; i < kSamplesPerMap; ++i) {
            trie.AddVector(samples[static_cast<std::size_t>(i)], i);
        }
        allocations = AllocationCount() - before;
        nodes = trie.NodeCount();
        bytes = trie.ReservedBytes();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = nodes;
    state.counters["reserved_bytes_per_node"] = static_cast<double>(bytes) / nodes;
    state.counters["allocs_per_insert"] = static_cast<double>(allocations) / kSamplesPerMap;
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(nodes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Build<TOwnedTrie>)->Name("BM_BuildTrie")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build<TFlatTrie>)->Name("BM_BuildFlatBaseline")->Unit(benchmark::kMillisecond);

// Searches stored samples in turn; argument: bits flipped in each query (0: the stored
// vector itself, as a terrain fix over the map normally searches). The trie is searched the
// way the terrain fix searches it (by node id, reading the leaf's record); the flat array trie
// runs the same walk over the same queries as the yardstick.
std::vector<TArrayBOL> Queries(int64_t flips) {
    const auto& samples = Samples();
    std::vector<TArrayBOL> queries;
    std::mt19937 random(5);
    for (int i = 0; i < 1024; ++i) {
        TArrayBOL query = samples[random() % samples.size()];
        for (int64_t f = 0; f < flips; ++f) {
            query[random() % query.size()].flip();
        }
        queries.push_back(std::move(query));
    }
    return queries;
}

template <class TTrie> void BM_Search(benchmark::State& state) {
    const auto& samples = Samples();
    TTrie trie;
    trie.OnCost = MatchScore;
    for (int i = 0; i < kSamplesPerMap; ++i) {
        trie.AddVector(samples[static_cast<std::size_t>(i)], i);
    }
    const std::vector<TArrayBOL> queries = Queries(state.range(0));
    uint64_t pops = 0;
    const uint64_t allocationsBefore = AllocationCount();
    std::size_t next = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
        benchmark::DoNotOptimize(trie.Find(queries[next], pops));
        next = (next + 1) % queries.size();
    }
    const auto searches = static_cast<double>(state.iterations());
    state.counters["pops_per_search"] = static_cast<double>(pops) / searches;
    state.counters["allocs_per_search"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / searches;
}

struct TSearchedTrie : TOwnedTrie {
    int32_t Find(const TArrayBOL& query, uint64_t& pops) {
        const uint64_t before = Heap().PopCount();
        const TNodeId leaf = SearchNode(query);
        pops += Heap().PopCount() - before;
        return leaf == kNoNode ? -1 : Record(leaf).Value;
    }
};
struct TSearchedFlatTrie : TFlatTrie {
    int32_t Find(const TArrayBOL& query, uint64_t& pops) { return Search(query, pops); }
};
BENCHMARK(BM_Search<TSearchedTrie>)
    ->Name("BM_Search")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Search<TSearchedFlatTrie>)
    ->Name("BM_SearchFlatBaseline")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
