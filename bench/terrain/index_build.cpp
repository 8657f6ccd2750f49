// Builds the four map tries the way start-up does, once, in a fresh process, and the same
// samples into a flat-array trie as a yardstick, in another fresh process.
//
//   index_build [--maps DIR] [--runs N]
//                                runs both builds N times (default 1), interleaved, each in a
//                                child process of its own; prints for each run
//                                "cpu_ms=X baseline_cpu_ms=Y cpu_ratio=R", then the figures of
//                                the last run and, over the runs, min/median/max of the
//                                processor times, of their ratio and the slowest run against the
//                                fastest, and the bytes per node of both tries
//   index_build --only trie|baseline [--maps DIR]
//                                runs one build in this process and prints its figures
//
// Timed: filling the four rasters from the pictures (seeded generator), the spiral pattern
// and the four index builds. Not timed: reading the BMP files, releasing the tries.
#include "FlatTrie.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "search/B_DerVectA.h"
#include "terrain/Home.h"
#include "terrain/MapIndex.h"
#include "terrain/MapPictures.h"
#include "terrain/Sample.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
constexpr uint32_t Seed = 12345;

struct TBuildFigures {
    long long Nodes = 0;
    double Ms = 0;    // wall-clock time
    double CpuMs = 0; // processor time of this process, less disturbed by other load
    long long PeakRssKb = 0;
    long long Bytes = 0; // storage of the tries (trie nodes and heaps; flat nodes used)
};

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return -1;
}

std::vector<TRaster> FillRasters(const std::vector<TBmpPicture>& pictures) {
    SetFixedRandomSeed(Seed);
    std::vector<TRaster> rasters(pictures.size());
    for (std::size_t m = 0; m < pictures.size(); ++m) {
        FillRaster(rasters[m], pictures[m].Reader());
    }
    return rasters;
}

// Times build(rasters, pattern), which returns the number of nodes it made.
template <class TBuild>
TBuildFigures Measure(const std::vector<TBmpPicture>& pictures, TBuild build) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuMs();
    const std::vector<TRaster> rasters = FillRasters(pictures);
    const std::unique_ptr<TPointList> pattern = MakeSpiral(100);
    TBuildFigures figures;
    figures.Nodes = build(rasters, *pattern, figures.Bytes);
    figures.Ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    figures.CpuMs = CpuMs() - cpuStart;
    figures.PeakRssKb = PeakRssKb();
    return figures;
}

TBuildFigures BuildTries(const std::vector<TBmpPicture>& pictures, TComponent& owner) {
    return Measure(pictures, [&owner](const std::vector<TRaster>& rasters,
                                      const TPointList& pattern, long long& bytes) {
        long long nodes = 0;
        for (const TRaster& raster : rasters) {
            auto* trie = new TDerevo(&owner); // owned by owner
            trie->OnCost = AbsAndLeveL;
            BuildMapIndex(*trie, raster, pattern);
            nodes += trie->NodeCount();
            bytes += static_cast<long long>(trie->ReservedBytes() + trie->Heap().ReservedBytes());
        }
        return nodes;
    });
}

TBuildFigures BuildBaseline(const std::vector<TBmpPicture>& pictures,
                            std::vector<TFlatTrie>& tries) {
    return Measure(pictures, [&tries](const std::vector<TRaster>& rasters,
                                      const TPointList& pattern, long long& bytes) {
        const TSampler sampler(pattern);
        TArrayBOL sample(static_cast<std::size_t>(sampler.Length()));
        long long nodes = 0;
        for (const TRaster& raster : rasters) {
            TFlatTrie& trie = tries.emplace_back(MapPositions * MapPositions, sampler.Length());
            int32_t code = 0;
            for (int k = 0; k < MapPositions; ++k) {
                for (int l = 0; l < MapPositions; ++l) {
                    sampler.Fill(raster, k, l, sample);
                    trie.AddVector(sample, code++);
                }
            }
            nodes += static_cast<long long>(trie.NodeCount());
            bytes += static_cast<long long>(trie.UsedBytes());
        }
        return nodes;
    });
}

void Print(const TBuildFigures& f) {
    std::printf("nodes=%lld build_ms=%.1f peak_rss_kb=%lld cpu_ms=%.1f bytes=%lld\n", f.Nodes, f.Ms,
                f.PeakRssKb, f.CpuMs, f.Bytes);
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs this program with "--only what" in a new process and reads the line it prints.
TBuildFigures RunChild(const std::string& what, const std::filesystem::path& maps) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        Quoted(self) + " --only " + what + " --maps " + Quoted(maps.string());
    struct TCloser {
        void operator()(std::FILE* f) const { pclose(f); }
    };
    const std::unique_ptr<std::FILE, TCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe) {
        throw std::runtime_error("cannot start " + command);
    }
    TBuildFigures f;
    if (std::fscanf(pipe.get(), "nodes=%lld build_ms=%lf peak_rss_kb=%lld cpu_ms=%lf bytes=%lld",
                    &f.Nodes, &f.Ms, &f.PeakRssKb, &f.CpuMs, &f.Bytes) != 5) {
        throw std::runtime_error("unexpected output from " + command);
    }
    return f;
}

struct TSpread {
    double Min, Median, Max;
};
TSpread Spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}
void PrintSpread(const char* name, const std::vector<double>& values) {
    const TSpread s = Spread(values);
    std::printf("%-22s min %7.2f  median %7.2f  max %7.2f\n", name, s.Min, s.Median, s.Max);
}

void RunInterleaved(const std::filesystem::path& maps, int runs) {
    std::vector<double> trieCpu;
    std::vector<double> baselineCpu;
    std::vector<double> ratios;
    TBuildFigures trie;
    TBuildFigures baseline;
    for (int run = 0; run < runs; ++run) {
        trie = RunChild("trie", maps);
        baseline = RunChild("baseline", maps);
        trieCpu.push_back(trie.CpuMs);
        baselineCpu.push_back(baseline.CpuMs);
        ratios.push_back(trie.CpuMs / baseline.CpuMs);
        std::printf("cpu_ms=%.1f baseline_cpu_ms=%.1f cpu_ratio=%.2f\n", trie.CpuMs, baseline.CpuMs,
                    ratios.back());
    }
    std::printf("nodes=%lld build_ms=%.1f peak_rss_kb=%lld\n", trie.Nodes, trie.Ms, trie.PeakRssKb);
    std::printf("baseline_nodes=%lld baseline_ms=%.1f ratio=%.2f baseline_peak_rss_kb=%lld\n",
                baseline.Nodes, baseline.Ms, trie.Ms / baseline.Ms, baseline.PeakRssKb);
    std::printf("cpu_ms=%.1f baseline_cpu_ms=%.1f cpu_ratio=%.2f\n", trie.CpuMs, baseline.CpuMs,
                trie.CpuMs / baseline.CpuMs);
    if (runs > 1) {
        std::printf("over %d fresh-process runs of each, interleaved:\n", runs);
        PrintSpread("trie cpu_ms", trieCpu);
        PrintSpread("baseline cpu_ms", baselineCpu);
        PrintSpread("cpu_ratio per run", ratios);
        const TSpread t = Spread(trieCpu);
        const TSpread b = Spread(baselineCpu);
        std::printf("median trie / median baseline %.2f; slowest / fastest trie %.2f, baseline "
                    "%.2f\n",
                    t.Median / b.Median, t.Max / t.Min, b.Max / b.Min);
    }
    std::printf("bytes per node: trie %.2f, flat baseline %.2f\n",
                static_cast<double>(trie.Bytes) / static_cast<double>(trie.Nodes),
                static_cast<double>(baseline.Bytes) / static_cast<double>(baseline.Nodes));
}
} // namespace

int main(int argc, char** argv) {
    std::filesystem::path maps = TERRAIN_MAPS_DIR;
    std::string only;
    int runs = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        }
        if (std::strcmp(argv[i], "--maps") == 0) {
            maps = argv[i + 1];
        } else if (std::strcmp(argv[i], "--only") == 0) {
            only = argv[i + 1];
        }
    }
    try {
        if (only == "trie") {
            const std::vector<TBmpPicture> pictures = LoadMapPictures(maps);
            TComponent owner(nullptr);
            Print(BuildTries(pictures, owner));
        } else if (only == "baseline") {
            const std::vector<TBmpPicture> pictures = LoadMapPictures(maps);
            std::vector<TFlatTrie> tries;
            Print(BuildBaseline(pictures, tries));
        } else {
            RunInterleaved(maps, runs);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "index_build: %s\n", e.what());
        return 1;
    }
    return 0;
}
