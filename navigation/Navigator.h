// The navigator: estimates where the craft's probe point is from the commanded motion and the
// terrain samples read under it, and says whether that estimate can be trusted.
//
// It is never told the wind, a move of the craft by the mouse or the true position. Each tick
// it hears the motion the craft was commanded (one pixel right, the correction up; the wind may
// add a pixel down that it is not told of) and, when a reading is taken, the sample under the
// probe with the map it lies over, or that the probe reads no map. Its belief is a set of weighted
// hypotheses of the probe's position in window client coordinates and of the wind's phase (a
// point-mass filter); a fix is accepted only when the belief is unambiguous and the probe reads a
// map. When nothing held agrees with a reading, or a place elsewhere matches it clearly better, it
// looks the reading up over every map and accepts that only once the following readings confirm it.
//
// Where its model ends it stays honest rather than sure: process noise, raised to what the
// readings show of the motion beyond the model's own, spreads the belief over ground that reads
// nothing; it coasts, refusing, once no reading has confirmed it for a while; places above and
// below the estimate that match a reading better rejoin the belief; an empty reading where it
// expects lit cells may be a stuck sensor or a move, and nothing is accepted after one until a
// reading confirms the belief; the sensor's error is learnt, overall and cell by cell, so that
// errors that come together do not make a chance match look certain; no single reading weighs
// a place down beyond a floor; and belief left out for the budget is weighed as the places not
// held that explain the readings would be.
#pragma once

#include "navigation/Belief.h"
#include "navigation/MapAtlas.h"
#include "navigation/NavParams.h"
#include "navigation/NavigationMethod.h"
#include "navigation/PastReadings.h"
#include "navigation/SampleBits.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class TNavigator final : public TNavigationMethod {
  public:
    // Raises std::invalid_argument for parameters outside their ranges (CheckNavParams).
    explicit TNavigator(const TMapAtlas& atlas, TNavParams params = {});

    // The probe is known to be at p (start-up, the wrap-around to the route's start); what the
    // belief knew of the wind's phase stays.
    void Reset(TPoint p) override;
    // The navigator knows nothing of the place: the next reading is looked up over every map.
    void Forget() override;
    // The craft was commanded to move by move (X the speed, Y minus the correction); the wind
    // may have added one pixel down.
    void Predict(TPoint move);
    void Commanded(TPoint move) override { Predict(move); }
    // A reading at the probe: its sample, or std::nullopt where the probe reads no map.
    const TNavEstimate& Observe(const std::optional<TSampleBits>& sample);
    // The reading with the map it names, which is exact: a place on another map could not have
    // read it (no place held on that map: the craft was moved, and the navigator starts again).
    const TNavEstimate& Observe(const TReading& reading) override;

    const TNavEstimate& Estimate() const override { return FEstimate; }
    std::span<const THypothesis> Belief() const { return FBelief; }
    // The share of the belief left out for its budget, held nowhere: the protection radius is
    // endless at any risk below it.
    double Dropped() const { return FDropped; }

  private:
    // Looks the sample up over every map; false when it is too plain to look up or nothing
    // is near enough.
    bool Relocate(TSampleBits sample);
    // Keeps the places on map alone; forgets the place when none lies there.
    void KeepOnMap(int32_t map);
    // Weighs the places just looked up by the readings kept since the place was lost.
    int32_t WeighByPast();
    // ReadingDistance of a past reading from the nearest place within reach pixels above or
    // below at; -1 where none is on or off the maps as the reading was.
    int PastDistance(const std::optional<TSampleBits>& sample, TPoint at, int32_t reach) const;
    // The reading's work, with the masked sample (raw as read).
    void Track(const std::optional<TSampleBits>& raw, const std::optional<TSampleBits>& sample);
    // Learns which cells read other than the accepted place's sample (a smudge, a dead cell) and
    // leaves those that do more often than not out of every comparison.
    void LearnCells(TSampleBits raw);
    // Weighs the belief left out for the budget by a distinctive reading that the belief held
    // explains, as if it lay on the place not held that explains the reading best.
    void Discount(TSampleBits sample);
    // Whether the sample at p lights a cell that is compared.
    bool ExpectsLit(TPoint p) const;
    // The Hamming distance over the cells not left out.
    int Distance(TSampleBits a, TSampleBits b) const;
    // How far a reading lies from what a probe at p reads: the Hamming distance of the samples,
    // 0 where neither reads a map, -1 where one reads a map and the other does not.
    int ReadingDistance(const std::optional<TSampleBits>& sample, TPoint p) const;
    // Weighs the belief by the reading; false when no hypothesis agrees with it. An empty
    // reading where the belief expects several lit cells is held suspect instead: the belief
    // stays as it was (a stuck sensor reads nothing as well).
    bool Weigh(const std::optional<TSampleBits>& sample);
    // The belief's weight in all.
    double TotalWeight() const;
    // Adds the places above and below the estimate that match a reading better than the belief
    // does.
    void Reseed(TSampleBits sample, TPoint around);
    // Where each phase and calm go in one step: the wind's gust, and its starting or stopping.
    void AdvancePhases(const THypothesis& h, TPoint move);
    // Adds h to the next belief, with ProcessNoise of its weight a pixel above and below.
    void Spread(THypothesis h);
    // The belief's weight of each wind phase, calm and random gusts last.
    void TakePhases();
    // Normalises, drops negligible hypotheses and keeps at most MaxHypotheses.
    void Prune();
    // Scales the belief's weights to add up to 1; the belief is not empty.
    void Normalise();
    // The estimate from the belief; a refusal when it is not accepted.
    void Summarise(TRefusal refusal);
    // The heaviest hypothesis of a belief that is not empty.
    const THypothesis& Heaviest() const;
    // The point within 2 px of top that holds the most of the belief within 2 px (the first in
    // row order of those that hold as much), and that share.
    std::pair<TPoint, double> HeaviestNear(TPoint top);
    // Whether a place elsewhere matches the reading clearly better than the belief does.
    bool Contradicted(const std::optional<TSampleBits>& sample) const;
    // Whether the sample sets more cells than the candidate distance: it can be looked up over
    // every map without matching all empty ground.
    bool Distinctive(TSampleBits sample) const;
    // The weight a reading at Hamming distance d gives, relative to distance best.
    double Likelihood(int d, int best) const;
    // The same for an empty reading, which a stuck sensor gives as well.
    double EmptyLikelihood(int d, int best) const;
    // The radius around centre that holds all but ProtectionRisk of the belief.
    double ProtectionRadius(TPoint centre);
    // What the readings say of the sensor: the cells by which the best place held or looked up
    // differs from a reading that lights a cell, averaged over the recent ones. A sensor worse
    // than CellError widens the likelihood, the candidates and the margin of a contradiction by
    // as much: heavier or clustered errors do not make a chance match look certain.
    void Learn(int distance);
    double Excess() const;          // cells read wrong beyond CellError's share
    double CellError() const;       // the per-cell error the weighing assumes
    int CandidateDistance() const;  // MaxCandidateDistance widened by the excess
    int InconsistentMargin() const; // InconsistentMargin widened by the excess
    // What the readings say of the motion: how far the estimate moved at a reading that lit a
    // cell, squared and per step since the last such reading, averaged over the recent ones. A
    // motion worse than modelled (another wind, slips) raises the process noise to match.
    void LearnDrift(TPoint predicted, TPoint read, int32_t steps);
    // Notes in FHeld the places each track holds with at least HeldShare of its weight.
    void NoteHeld();
    // The place held before the reading (FHeld) nearest the place now, or otherwise when none
    // was held with HeldShare of the belief.
    TPoint HeldNearest(TPoint otherwise) const;
    double ProcessNoise() const;
    // The logarithm of the factor that each cell read differently costs.
    double LogPerCell() const;
    // The wind phase of FPhases[index] (calm, then random gusts, last), and the index of a phase.
    int8_t PhaseAt(std::size_t index) const;
    std::size_t PhaseIndex(int8_t phase) const;
    // Why a reading gave no fix: off the maps, an empty sample, or otherwise.
    static TRefusal RefusalOf(const std::optional<TSampleBits>& sample, TRefusal otherwise);

    const TMapAtlas& FAtlas;
    TNavParams FParams;
    // The hypotheses' wind phases as weights, calm and random gusts last: what the belief says of
    // the wind, kept while no position is held.
    std::vector<double> FPhases;
    std::vector<THypothesis> FBelief;           // ordered by X, Y, phase; none twice
    std::vector<THypothesis> FNext;             // scratch of Predict and Weigh
    std::vector<int> FDistance;                 // scratch of Weigh and Relocate
    std::vector<std::pair<int32_t, int>> FNear; // scratch of Relocate: place, distance
    std::vector<double> FRings;                 // scratch of ProtectionRadius
    std::vector<double> FWeights; // scratch: the weight of each distance, or of each hypothesis
    // Scratch of Track: the places each track held with at least HeldShare of its weight before
    // the reading.
    std::vector<TPoint> FHeld;
    std::vector<THypothesis> FLocal; // scratch of HeaviestNear: the hypotheses near its point
    TNavEstimate FEstimate;
    // The heaviest hypothesis, or the mean of its neighbourhood where that holds more: what is
    // learnt of the cells and the motion, and what is searched around, is taken there.
    TPoint FPlace;
    int32_t FPending = 0; // readings a global look-up still needs before it is accepted
    bool FOverMap = true; // the last reading was of a map (or the position was given)
    // Onto a map from off the maps, and no distinctive reading has agreed with the belief yet.
    bool FEntering = false;
    int FBestDistance = 0; // the last reading's distance from the nearest place held
    // Readings since one that lit a cell and agreed with the belief.
    int32_t FSinceConfirmed = 0;
    bool FSuspect = false; // the last reading was held suspect
    // A reading was held suspect since the last that confirmed the belief: no fix until one does.
    bool FDoubted = false;
    double FNoise = 0; // cells a reading differs from the best place, lately (Learn)
    double FDrift = 0; // squared pixels a step the estimate moved at readings (LearnDrift)
    std::vector<double> FCellWrong; // each cell's share of readings wrong, lately (LearnCells)
    TSampleBits FMask;              // the cells compared
    // The share of the belief left out for its budget since the place was last given or looked
    // up in full: held nowhere, so counted against the confidence and the protection radius.
    double FDropped = 0;
    bool FSpreading = true; // the belief is small enough to spread in this step
    TPastReadings FPast;    // the readings while no place was held
    // Scratch of WeighByPast: each hypothesis looked up, walked back to a past reading.
    struct TWalk {
        std::size_t Index; // in the belief
        TPoint At;
        int8_t WindPhase;
        double Weight;
        int32_t Lit; // past readings that lit a cell and that it explains
    };
    std::vector<TWalk> FWalk;
};

// The most per-cell error the weighing assumes, and the weight of a reading in what is learnt.
inline constexpr double MostCellError = 0.3;
inline constexpr double NoiseLearning = 0.05;
// How many more places a look-up with past readings weighs than the budget holds.
inline constexpr std::size_t PastBudgetFactor = 4;
// The most process noise learnt, and the weight of a reading in what is learnt of the motion.
inline constexpr double MostProcessNoise = 0.2;
