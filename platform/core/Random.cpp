/*
 * All callers draw from one engine, so each draw shifts what later ones get. It starts from seed
 * 0: without Randomize, runs repeat the same sequence.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <random>

namespace {
struct TGenerator {
    std::mt19937 Engine{0};
    std::optional<uint32_t> FixedSeed;
};

TGenerator& Generator() {
    static TGenerator generator;
    return generator;
}
} // namespace

void Randomize() {
    TGenerator& g = Generator();
    if (g.FixedSeed) {
        g.Engine.seed(*g.FixedSeed);
    } else {
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // The cast keeps 32 bits, so the clock's upper half is folded in first.
        g.Engine.seed(static_cast<uint32_t>(now ^ (now >> 32)));
    }
}

int32_t Random(int32_t n) {
    if (n <= 0) {
        // The distribution below needs n - 1 to be at least 0.
        return 0;
    }
    std::uniform_int_distribution<int32_t> dist(0, n - 1);
    return dist(Generator().Engine);
}

void SetFixedRandomSeed(std::optional<uint32_t> seed) {
    Generator().FixedSeed = seed;
    Randomize();
}
