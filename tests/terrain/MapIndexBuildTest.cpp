// Building the four map indexes at once, in the caller's thread or behind it, gives the tries
// that one-by-one builds give.
#include "terrain/MapIndexBuild.h"
#include "TerrainFixtures.h"
#include "platform/core/Component.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapIndex.h"
#include "terrain/MapPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace {
// Four tries for the map indexes; the one numbered `failing`, if any, fails at its first node.
std::array<TDerevo*, 4> NewTries(TComponent& owner, int failing = -1) {
    std::array<TDerevo*, 4> tries{};
    for (int m = 0; m < 4; ++m) {
        auto* trie = new TDerevo(&owner); // owned by owner
        trie->OnCost = AbsAndLeveL;
        if (m == failing) {
            trie->OnNewNode = [](TNode&) { throw std::runtime_error("no room"); };
        }
        tries[static_cast<std::size_t>(m)] = trie;
    }
    return tries;
}

// The rasters of the program's four maps, their random borders from the given seed.
std::array<TRaster, 4> MapRasters(uint32_t seed) {
    const std::vector<TBmpPicture> pictures = LoadMapPictures(TERRAIN_MAPS_DIR);
    if (pictures.size() != 4) {
        throw std::runtime_error("The program has four maps");
    }
    std::array<TRaster, 4> rasters{};
    TFixedSeed fixed(seed);
    for (std::size_t m = 0; m < 4; ++m) {
        FillRaster(rasters[m], pictures[m].Reader());
    }
    return rasters;
}

// The build on trial: in the calling thread, or in the background and waited for.
struct TBuildWay {
    const char* Name;
    bool Background;
};
class TMapIndexBuildWay : public ::testing::TestWithParam<TBuildWay> {
  protected:
    static void Build(const std::array<TDerevo*, 4>& tries, const std::array<TRaster, 4>& rasters,
                      const TPointList& pattern) {
        if (GetParam().Background) {
            TBackgroundMapIndexBuild build(tries.data(), rasters.data(), 4, pattern);
            build.Wait();
        } else {
            BuildMapIndexes(tries.data(), rasters.data(), 4, pattern);
        }
    }
};
} // namespace

TEST_P(TMapIndexBuildWay, FourTriesAtOnceMatchTheTriesBuiltOneByOne) {
    const std::array<TRaster, 4> rasters = MapRasters(7);
    const auto pattern = MakeSpiral(100);
    TComponent owner(nullptr);
    const std::array<TDerevo*, 4> together = NewTries(owner);
    const std::array<TDerevo*, 4> alone = NewTries(owner);
    Build(together, rasters, *pattern);
    for (std::size_t m = 0; m < 4; ++m) {
        BuildMapIndex(*alone[m], rasters[m], *pattern);
        ASSERT_EQ(together[m]->NodeCount(), alone[m]->NodeCount()) << m;
        ASSERT_EQ(together[m]->VectorCount(), alone[m]->VectorCount()) << m;
        // Every node alike, in the same order.
        for (TNodeId id = 0; id < alone[m]->NodeCount(); ++id) {
            const TData a = alone[m]->Record(id);
            const TData b = together[m]->Record(id);
            ASSERT_EQ(a.State, b.State) << m << " " << id;
            ASSERT_EQ(a.Value, b.Value) << m << " " << id;
            ASSERT_EQ(alone[m]->LastChild(id), together[m]->LastChild(id)) << m << " " << id;
        }
        for (int k = 0; k <= 100; k += 7) {
            EXPECT_EQ(FixCode(*together[m], rasters[m], *pattern, {k, 100 - k}),
                      FixCode(*alone[m], rasters[m], *pattern, {k, 100 - k}));
        }
    }
}

TEST_P(TMapIndexBuildWay, AFailingBuildIsReportedAfterTheOthersEnded) {
    std::array<TRaster, 4> rasters{};
    const auto pattern = MakeSpiral(100);
    TComponent owner(nullptr);
    const std::array<TDerevo*, 4> tries = NewTries(owner, 2);
    EXPECT_THROW(Build(tries, rasters, *pattern), std::runtime_error);
    for (const std::size_t m : {0U, 1U, 3U}) {
        EXPECT_EQ(tries[m]->VectorCount(), 1) << m; // a uniform raster: one sample
    }
}

INSTANTIATE_TEST_SUITE_P(MapIndexBuild, TMapIndexBuildWay,
                         ::testing::Values(TBuildWay{"InTheCallingThread", false},
                                           TBuildWay{"InTheBackground", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MapIndexBuild, ABackgroundBuildReportsItsFailureOnce) {
    std::array<TRaster, 4> rasters{};
    const auto pattern = MakeSpiral(100);
    TComponent owner(nullptr);
    const std::array<TDerevo*, 4> tries = NewTries(owner, 1);
    {
        TBackgroundMapIndexBuild build(tries.data(), rasters.data(), 4, *pattern);
        try {
            build.Wait();
            ADD_FAILURE() << "the failure was not reported";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no room");
        }
        EXPECT_NO_THROW(build.Wait());
    }
}

// Left without a wait, the build is abandoned, as its destruction does: the first trie's build
// holds its thread until the stop is asked, and no thread offers a sample after that but the
// ones already under way; the held trie keeps its one sample.
namespace {
// The program's four maps and fresh tries for them, and a background build of them that a test
// holds at the first trie's first node (its hook waits on `build` and sets `holding`).
struct THeldBuild {
    const std::array<TRaster, 4> Rasters = MapRasters(11);
    const std::unique_ptr<TPointList> Pattern = MakeSpiral(100);
    TComponent Owner{nullptr};
    const std::array<TDerevo*, 4> Tries = NewTries(Owner);
    std::atomic<TBackgroundMapIndexBuild*> Build{nullptr};
    std::atomic<bool> Holding{false};

    // Starts the build and returns once its hook holds.
    std::unique_ptr<TBackgroundMapIndexBuild> Start() {
        auto background =
            std::make_unique<TBackgroundMapIndexBuild>(Tries.data(), Rasters.data(), 4, *Pattern);
        Build = background.get();
        while (!Holding.load()) {
            std::this_thread::yield();
        }
        return background;
    }
};
} // namespace

TEST(MapIndexBuild, AnAbandonedBuildStopsAtItsNextSample) {
    THeldBuild held;
    const auto& tries = held.Tries;
    auto& build = held.Build;
    auto& holding = held.Holding;
    tries[0]->OnNewNode = [&](TNode&) {
        if (!holding.exchange(true)) {
            while (build.load() == nullptr || !build.load()->Stopping()) {
                std::this_thread::yield();
            }
        }
    };
    const auto background = held.Start();
    background->Abandon();
    EXPECT_LE(background->StepsAfterStop(), std::max(1U, std::thread::hardware_concurrency()));
    EXPECT_EQ(tries[0]->VectorCount(), 1);
    int64_t offered = 0;
    for (const TDerevo* trie : tries) {
        offered += trie->VectorCount();
    }
    EXPECT_LT(offered, 2 * MapPositionCount) << "the build went on";
}

// Set on the thread that a test holds (a thread's id may come again on a later thread).
thread_local bool HeldThread = false;

// Whoever waits takes over: the build's own threads, of lower priority, stop at their next
// sample, and the waiting thread goes on from there (with helpers it starts). Here the first
// trie's build holds its thread until the wait has begun, so the rest of that trie is added by
// other threads.
TEST(MapIndexBuild, AWaitTakesTheBuildOverFromItsThreadsWithTheSameTries) {
    THeldBuild held;
    const auto& rasters = held.Rasters;
    const auto& pattern = held.Pattern;
    auto& owner = held.Owner;
    const auto& tries = held.Tries;
    auto& build = held.Build;
    auto& holding = held.Holding;
    int nodes = 0; // the nodes are added by one thread at a time
    int elsewhere = 0;
    tries[0]->OnNewNode = [&](TNode&) {
        if (nodes++ == 0) { // hold on until the wait has begun
            HeldThread = true;
            holding = true;
            while (build.load() == nullptr || !build.load()->Hurried()) {
                std::this_thread::yield();
            }
        } else if (!HeldThread) {
            ++elsewhere;
        }
    };
    held.Start()->Wait();
    EXPECT_GT(elsewhere, 0);

    const std::array<TDerevo*, 4> alone = NewTries(owner);
    for (std::size_t m = 0; m < 4; ++m) {
        BuildMapIndex(*alone[m], rasters[m], *pattern);
        ASSERT_EQ(tries[m]->NodeCount(), alone[m]->NodeCount()) << m;
        for (TNodeId id = 0; id < alone[m]->NodeCount(); ++id) {
            ASSERT_EQ(tries[m]->Record(id).State, alone[m]->Record(id).State) << m << " " << id;
            ASSERT_EQ(tries[m]->Record(id).Value, alone[m]->Record(id).Value) << m << " " << id;
        }
    }
}

// Threads that cannot start: without the build's own thread the build fails as a failing trie
// does, reported once and with no trie touched; without a helper, the threads that run take
// its share.
TEST(MapIndexBuild, AThreadThatCannotStartFailsTheBuildOrLeavesItsShareToTheOthers) {
    std::array<TRaster, 4> rasters{};
    const auto pattern = MakeSpiral(100);
    TComponent owner(nullptr);
    int starts = 0;
    int failAt = 0;
    const TScopedThreadStart start([&](std::function<void()> work) {
        if (starts++ == failAt) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "no thread");
        }
        return std::thread(std::move(work));
    });
    {
        const std::array<TDerevo*, 4> tries = NewTries(owner);
        TBackgroundMapIndexBuild build(tries.data(), rasters.data(), 4, *pattern);
        EXPECT_THROW(build.Wait(), std::system_error);
        EXPECT_NO_THROW(build.Wait());
        for (const TDerevo* trie : tries) {
            EXPECT_EQ(trie->VectorCount(), 0);
        }
    }
    starts = 0;
    failAt = 1; // the first helper
    {
        const std::array<TDerevo*, 4> tries = NewTries(owner);
        TBackgroundMapIndexBuild build(tries.data(), rasters.data(), 4, *pattern);
        EXPECT_NO_THROW(build.Wait());
        for (const TDerevo* trie : tries) {
            EXPECT_EQ(trie->VectorCount(), 1); // a uniform raster: one sample
        }
    }
    starts = 0;
    failAt = 0; // the helper of a build in the calling thread
    {
        const std::array<TDerevo*, 4> tries = NewTries(owner);
        EXPECT_NO_THROW(BuildMapIndexes(tries.data(), rasters.data(), 4, *pattern));
        for (const TDerevo* trie : tries) {
            EXPECT_EQ(trie->VectorCount(), 1);
        }
    }
}
