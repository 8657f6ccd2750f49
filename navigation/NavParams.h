// The navigator's settings: what it assumes of the sensor, the motion and the wind, and how much
// it asks before it accepts an estimate.
#pragma once

#include <cstdint>

struct TNavParams {
    double CellError = 0.03;           // assumed chance that one sampled cell reads wrong
    double AcceptWithin2 = 0.99;       // probability within 2 px needed to accept
    int32_t MaxCandidateDistance = 12; // Hamming distance beyond which a place is not a candidate
    int32_t WindPeriod = 5;   // steps from one gust to the next while the wind blows (1..100)
    double WindSwitch = 3e-3; // assumed chance that a step starts or stops the wind
    // Assumed chance that a calm step turns into gusts at random steps (a chance of 1 in
    // WindPeriod each), and that such gusts stop (0: the gusts never come at random).
    double RandomWindSwitch = 1e-4;
    int32_t ConfirmReadings = 3;  // readings of the ground after a global look-up before accepting
    double Negligible = 1e-9;     // hypotheses lighter than this share of the heaviest are dropped
    int32_t MaxHypotheses = 3000; // the lightest beyond this many are dropped
    int32_t InconsistentMargin = 4; // cells by which a place elsewhere must match a reading
                                    // better than the belief to contradict it
    // The chance that a step moves the probe one pixel up, and the same down, beyond the
    // modelled motion: slips, gusts other than the modelled wind, the wind switched.
    double ProcessNoise = 0.005;
    // Readings in a row that lit no cell after which the estimate is no longer accepted: over
    // ground that reads nothing a move it was not told of cannot show, so the estimate coasts.
    int32_t CoastSteps = 20;
    // At a reading that lights a cell, the places up to LocalReach pixels above or below the
    // estimate that match it better than anything held join the belief, sharing LocalPrior of
    // it: drift the motion model leaves out, larger than the process noise spreads. The motion
    // across is exact, so only the estimate's column is searched.
    int32_t LocalReach = 8;
    double LocalPrior = 1e-3;
    // The chance that a reading lights no cell whatever lies under the probe (a stuck sensor):
    // an empty reading weighs the places that expect lit cells down by no more than this.
    double StuckReading = 0.01;
    // An empty reading is held suspect where less than this share of the belief expects to
    // read nothing (0: only where every place held expects several lit cells).
    double SuspectShare = 0.5;
    // The least weight one reading gives a place against the best, however far its sample.
    double ReadingFloor = 1e-3;
    // The weight of a reading in what is learnt of the motion (LearnDrift) and of each cell
    // (LearnCells); 0 learns nothing.
    double DriftLearning = 0.02;
    double CellLearning = 0.05;
    // What is learnt of the motion is the jump from the nearest place that held at least this
    // share of its track before the reading: of the calm wind's, or of the gusting wind's.
    // The wind starting or stopping is the model's own motion, however little the belief gave
    // the other track (1: only a track's single place counts).
    double HeldShare = 0.2;
    // While no place is held, the last this many readings are kept with the moves between
    // them; a look-up weighs the places it finds by them (0: by the one reading alone).
    int32_t PastReadings = 60;
    // The widest protection radius (px) of an accepted estimate.
    double MostProtectionRadius = 10;
};

// Raises std::invalid_argument naming the first parameter outside its range.
void CheckNavParams(const TNavParams& params);
