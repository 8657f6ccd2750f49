// Start-up cost of the map index in a fresh process: builds four tries from four maps'
// samples (about two million nodes) and reports the time, nodes, bytes and page faults.
// Usage: search_startup [trie|flat]   (run it several times: each run is one sample)
#include "ClusteredVectors.h"
#include "FlatTrie.h"
#include "search/Derevo.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Resident memory of the process in bytes.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

template <class TTrie> void Build(const char* name, std::vector<std::vector<TArrayBOL>>& maps) {
    std::vector<std::unique_ptr<TTrie>> tries;
    tries.reserve(maps.size());
    const double residentBefore = ResidentBytes();
    const long faultsBefore = MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& samples : maps) {
        auto trie = std::make_unique<TTrie>();
        for (int i = 0; i < kSamplesPerMap; ++i) {
            trie->AddVector(samples[static_cast<std::size_t>(i)], i);
        }
        tries.push_back(std::move(trie));
    }
    const auto stop = std::chrono::steady_clock::now();
    const long faults = MinorFaults() - faultsBefore;
    const double resident = ResidentBytes() - residentBefore;
    long nodes = 0;
    std::size_t bytes = 0;
    for (const auto& trie : tries) {
        nodes += trie->NodeCount();
        bytes += trie->ReservedBytes();
    }
    const auto perNode = [nodes](double total) { return total / static_cast<double>(nodes); };
    std::printf("%s: %.1f ms, %ld nodes, %.1f reserved and %.1f resident bytes/node, %ld page "
                "faults\n",
                name, std::chrono::duration<double, std::milli>(stop - start).count(), nodes,
                perNode(static_cast<double>(bytes)), perNode(resident), faults);
}

struct TOwnedTrie : TDerevo {
    TOwnedTrie() : TDerevo(nullptr) {}
};
} // namespace

int main(int argc, char** argv) {
    std::vector<std::vector<TArrayBOL>> maps;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        maps.push_back(ClusteredVectors(seed));
    }
    if (argc > 1 && std::strcmp(argv[1], "flat") == 0) {
        Build<TFlatTrie>("flat array", maps);
    } else {
        Build<TOwnedTrie>("trie", maps);
    }
    return 0;
}
