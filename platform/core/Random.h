// The process-wide pseudo-random generator.
#pragma once

#include <cstdint>
#include <optional>

// Reseeds the generator from the clock, or from the fixed seed when one is set.
void Randomize();

// A uniformly distributed integer in 0 .. n-1; 0 when n <= 0.
int32_t Random(int32_t n);

// Seeds the generator now and makes every later Randomize use the same seed, so that a run
// is repeatable; std::nullopt goes back to seeding from the clock.
void SetFixedRandomSeed(std::optional<uint32_t> seed);
