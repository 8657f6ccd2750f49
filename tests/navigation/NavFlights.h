// Flights of a navigator over hand-made ground, judged against the truth it never sees.
#pragma once

#include "NavFixtures.h"
#include "navigation/NavScore.h"
#include "navigation/Navigator.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

// Called before each reading of a flight: may move the true probe behind the navigator's back
// (and tell it it was jolted); may return what the sensor reads instead of the ground.
using TStepHook = std::function<std::optional<TSampleBits>(int step, TPoint& truth, TNavigator&,
                                                           const TMapAtlas&)>;

// Flies a navigator with params over ground one pixel right a step from local point `from`,
// given its place or knowing nothing, and judges its estimates against the truth.
inline TNavCounters FlyNavigator(const TGround& ground, const TNavParams& params, TPoint from,
                                 bool placeGiven, int steps, const TStepHook& hook) {
    const auto spiral = MakeSpiral(100);
    const TMapAtlas atlas(ground.Sites(), *spiral);
    TNavigator navigator(atlas, params);
    TPoint truth = OnMap(from.X, from.Y);
    if (placeGiven) {
        navigator.Reset(truth);
    } else {
        navigator.Forget();
    }
    TNavScore score;
    for (int step = 0; step < steps; ++step) {
        const std::optional<TSampleBits> misread = hook(step, truth, navigator, atlas);
        TReading reading = ReadingAt(atlas, truth);
        const bool overMap = reading.Sample.has_value();
        if (misread) {
            reading.Sample = misread;
        }
        score.Score(navigator.Observe(reading), truth, overMap);
        navigator.Predict(TPoint{1, 0});
        truth.X += 1;
    }
    return score.Counters();
}

// The truth slips by `by` before reading `at`, untold.
inline TStepHook SlipAt(int at, TPoint by) {
    return [at, by](int step, TPoint& truth, TNavigator&,
                    const TMapAtlas&) -> std::optional<TSampleBits> {
        if (step == at) {
            truth.X += by.X;
            truth.Y += by.Y;
        }
        return std::nullopt;
    };
}

// Stars along row 30, a few rows up or down, 10 to 12 columns apart: something lit is always
// in view.
inline TGround StarRow() {
    TGround ground;
    ground.Star(10, 30).Star(20, 34).Star(30, 27).Star(40, 31).Star(52, 29).Star(62, 33);
    ground.Star(72, 28).Star(84, 30);
    return ground;
}

// Lone marks at random, one cell in oneIn (a generator seeded with seed), none in columns
// emptyFrom .. emptyTo.
inline TGround Speckled(uint32_t seed, int oneIn, int emptyFrom = 1, int emptyTo = 0) {
    TGround ground;
    std::mt19937 random(seed);
    for (int k = -RasterMargin; k <= 100 + RasterMargin; ++k) {
        for (int l = -RasterMargin; l <= 100 + RasterMargin; ++l) {
            if (random() % static_cast<uint32_t>(oneIn) == 0 && (k < emptyFrom || k > emptyTo)) {
                ground.Mark(k, l);
            }
        }
    }
    return ground;
}
