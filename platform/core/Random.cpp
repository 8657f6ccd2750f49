/*
 * Keeps one random engine for the whole process and records each seed Randomize gives it, so that
 * a run's draws can be repeated by passing that list to ReplayRandomSeeds.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <random>
#include <utility>

namespace {
struct TGenerator {
    std::mt19937 Engine{0};
    std::optional<uint32_t> FixedSeed;
    std::vector<uint32_t> Replayed; // taken from the front
    std::size_t ReplayedTaken = 0;
    std::vector<uint32_t> Used;
};

TGenerator& Generator() {
    static TGenerator generator;
    return generator;
}
} // namespace

void Randomize() {
    TGenerator& g = Generator();
    uint32_t seed = 0;
    if (g.ReplayedTaken < g.Replayed.size()) {
        seed = g.Replayed[g.ReplayedTaken++];
    } else if (g.FixedSeed) {
        seed = *g.FixedSeed;
    } else {
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // Folds the clock's high bits into the low 32, which alone survive the cast.
        seed = static_cast<uint32_t>(now ^ (now >> 32));
    }
    g.Engine.seed(seed);
    g.Used.push_back(seed);
}

std::vector<uint32_t> RandomSeedsUsed() {
    return Generator().Used;
}

void ReplayRandomSeeds(std::vector<uint32_t> seeds) {
    TGenerator& g = Generator();
    g.Replayed = std::move(seeds);
    g.ReplayedTaken = 0;
}

int32_t Random(int32_t n) {
    if (n <= 0) {
        return 0;
    }
    // Both bounds are inclusive: n = 6 gives 0 to 5.
    std::uniform_int_distribution<int32_t> dist(0, n - 1);
    return dist(Generator().Engine);
}

void SetFixedRandomSeed(std::optional<uint32_t> seed) {
    // Reseeds at once, but a replayed seed still waiting goes before the fixed one.
    Generator().FixedSeed = seed;
    Randomize();
}
