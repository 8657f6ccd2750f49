// The navigator: estimates where the craft's probe point is from the commanded motion and the
// terrain samples read under it, and says whether that estimate can be trusted.
//
// It is never told the wind, a move of the craft by the mouse or the true position. Each tick it
// hears the motion the craft was commanded and, when a reading is taken, the sample under the
// probe with the map it lies over, or that the probe reads no map. It is one Bayesian filter,
// every number of which is a setting of TNavParams:
//
//   state       the probe's place, the wind's mode (calm, a phase of the periodic wind, gusts at
//               random steps) and the sensor's mode (sound, stuck); and a mass "elsewhere":
//               the probe lies at no place held, anywhere in the world.
//   transition  the commanded move; the wind's gust; a slip of a pixel up or down; the modes
//               changing as a Markov chain; an untold move to elsewhere at a rate.
//   likelihood  a sound sensor reads each cell wrong at a rate, except that in a share of its
//               readings a run of neighbouring cells of the spiral reads the other way (errors
//               that come together: a burst, a smudge); a cell may
//               read the other way every time (its odds learnt at accepted estimates); a stuck
//               sensor reads as over empty ground wherever it is; the map a reading names is
//               exact.
//   belief      a sparse grid within a budget; what the budget and the pruning drop goes
//               elsewhere, which a distinctive reading scores as at a random place of its map
//               (the atlas) and which is looked up there when it holds most of the belief; the
//               look-alike places a look-up leaves out for the budget are held apart, scored as
//               the places it kept fare.
//
// The estimate is accepted when it reads a map and the protection radius, the radius around it
// that holds all but the integrity risk of the belief (the mass elsewhere counting as outside),
// is within the alert limit of 2 px.
#pragma once

#include "navigation/Belief.h"
#include "navigation/MapAtlas.h"
#include "navigation/NavParams.h"
#include "navigation/NavigationMethod.h"
#include "navigation/SampleBits.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// What the belief holds of the modes: the wind's and the sensor's as shares of the places held,
// and the mass elsewhere as a share of all.
struct TNavModes {
    double Calm = 0;
    double Periodic = 0;
    double Random = 0;
    double Stuck = 0;
    double Elsewhere = 1;
};

class TNavigator final : public TNavigationMethod {
  public:
    // Raises std::invalid_argument for parameters outside their ranges (CheckNavParams).
    explicit TNavigator(const TMapAtlas& atlas, TNavParams params = {});

    // The probe is known to be at p (start-up, the wrap-around to the route's start); what the
    // belief knew of the wind's phase stays.
    void Reset(TPoint p) override;
    // Nothing is known of the place: all of the belief is elsewhere.
    void Forget() override;
    // The craft was commanded to move by move (X the speed, Y minus the correction).
    void Predict(TPoint move);
    void Commanded(TPoint move) override { Predict(move); }
    // A reading at the probe: its sample, with the map it names.
    const TNavEstimate& Observe(const TReading& reading) override;

    const TNavEstimate& Estimate() const override { return FEstimate; }
    // The places held; their weights add up to 1 - Elsewhere().
    std::span<const THypothesis> Belief() const { return FBelief; }
    // The share of the belief at no place held.
    double Elsewhere() const { return FElsewhere + FLeftOut; }
    TNavModes Modes() const;

    const TNavParams& Params() const { return FParams; }
    // Cells: how far from a reading a look-up over every map reaches, as many as a sound
    // reading gets wrong but for the integrity risk; a reading is distinctive, and looked up,
    // with more lit cells than this.
    int Reach() const { return FReach; }
    // New settings, checked as at construction; the belief stays (a new wind period folds the
    // phases into it).
    void SetParams(const TNavParams& params);

  private:
    // Where h goes in one step: the wind's gust and its modes, the sensor's, and the slips.
    void Advance(const THypothesis& h, TPoint move);
    void Slip(THypothesis h);
    // The per-cell likelihood of a sound reading at distance d, for each d.
    void MakeTable();
    double Sound(int d) const;
    // The likelihood of an outlier reading that differs from a place's sample in these cells.
    double Burst(TSampleBits differs) const;
    // Learns from a raw reading at an accepted estimate which cells read the other way every
    // time; FFlip holds those more likely faulty than not.
    void LearnCells(TSampleBits raw);
    void FaultMask();
    // Scores the reading over the named map's places: its likelihood at a place drawn at random
    // (FAnywhere); the places within reach in FNear.
    void Score(TSampleBits sample, int32_t map);
    // Weighs the belief and the mass elsewhere by the reading; normalises.
    void Weigh(const TReading& reading);
    // Turns the mass elsewhere into places where the reading is distinctive and it holds most of
    // the belief.
    void Expand(const TReading& reading);
    // Drops the hypotheses lighter than PruneShare of the heaviest and those beyond the budget,
    // booking their weight elsewhere.
    void Prune();
    // The likelihood of the reading at h: its place, its sensor sound or stuck.
    double Likelihood(const THypothesis& h, const TReading& reading) const;
    // The estimate from the belief, after a reading over a map or not, empty or not.
    void Summarise();
    std::pair<TPoint, double> HeaviestNear(TPoint top);
    bool Distinctive(TSampleBits sample) const;
    // The heaviest hypothesis of a belief that is not empty (the first of equals in its order).
    const THypothesis& Heaviest() const;
    // The index of the first place of the map in the atlas's places, and its places; all of
    // them, from 0, for no map.
    std::pair<std::size_t, std::span<const TAtlasPlace>> MapPlaces(int32_t map) const;
    bool Held(TPoint p) const;
    // The wind's modes as weights over the places held (calm, then random gusts, last), kept for
    // when none is.
    void TakePhases();
    // The sensor's switching since the last reading: the share that switched an odd number of
    // times, a stuck share after it, and the belief's hypotheses switched.
    double SwitchShare() const;
    double Switched(double stuck) const;
    void SwitchSensors();
    int8_t PhaseAt(std::size_t index) const;
    std::size_t PhaseIndex(int8_t phase) const;

    const TMapAtlas& FAtlas;
    TNavParams FParams;
    std::vector<std::pair<std::size_t, std::size_t>> FMapPlaces; // each map's span of Places()
    std::vector<std::vector<int32_t>> FLitCounts; // each map's places by the cells they light
    std::vector<double> FSound;                   // the likelihood of a sound reading by distance
    std::vector<double> FPhases;                  // the wind's modes while no place is held
    double FStuck = 0;                            // the sensor's stuck share while no place is held
    int32_t FSensorSteps = 0;         // steps whose switching of the sensor is not yet applied
    std::vector<THypothesis> FBelief; // ordered by X, Y, modes; none twice
    double FElsewhere = 1; // anywhere: untold moves, what the pruning and the budget dropped
    double FLeftOut = 0;   // at look-alike places a look-up left out for the budget
    std::vector<THypothesis> FNext; // scratch
    double FCut = 0;                // children of Predict lighter than this are not made
    double FCutMass = 0;            // and their weight, booked elsewhere
    std::vector<std::pair<int32_t, int>> FNear; // scratch of Score: place, distance
    std::vector<double> FRings;                 // scratch of the protection radius
    std::vector<double> FWeights;               // scratch of Prune
    std::vector<THypothesis> FLocal;            // scratch of HeaviestNear
    std::vector<int32_t> FCounts;               // scratch of Score: places by distance
    double FRuns = 0;                           // the chance of each run of the spiral's cells
    int FReach = 0; // cells: how far a look-up reaches, and the lit cells a distinctive reading has
    std::vector<double> FFaultOdds; // each cell's log odds of reading the other way every time
    double FFaultFloor = 0;         // the least of them: the rate's
    TSampleBits FFlip;              // the cells more likely faulty than not
    double FAnywhere = 0; // the likelihood of the last reading at a random place of its map
    bool FOverMap = true; // the last reading named a map (or the place was given)
    bool FEmpty = false;  // the last reading lit no cell
    TNavEstimate FEstimate;
};
