// The process-wide pseudo-random generator.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Reseeds the generator: with the next of the seeds given to ReplayRandomSeeds while any is
// left, otherwise with the fixed seed when one is set, otherwise from the clock.
void Randomize();

// A uniformly distributed integer in 0 .. n-1; 0 when n <= 0.
int32_t Random(int32_t n);

// Seeds the generator now and makes every later Randomize use the same seed, so that a run
// is repeatable; std::nullopt goes back to seeding from the clock.
void SetFixedRandomSeed(std::optional<uint32_t> seed);

// The seed of every reseeding so far, in order: what a recorded run hands to ReplayRandomSeeds.
std::vector<uint32_t> RandomSeedsUsed();
// The seeds that the next reseedings take, in order, so that a run repeats a recorded one.
void ReplayRandomSeeds(std::vector<uint32_t> seeds);
