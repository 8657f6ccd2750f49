#include "search/ChunkPool.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace chunk_pool {
namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}

void* AllocateChunk(std::size_t bytes) {
    if (bytes < kHugePage) {
        return ::operator new(bytes);
    }
    void* chunk = ::operator new (bytes, std::align_val_t{kHugePage});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Advice only: where huge pages are unavailable the chunk simply uses small ones.
    (void)madvise(chunk, bytes, MADV_HUGEPAGE);
#endif
    return chunk;
}

void FreeChunk(void* chunk, std::size_t bytes) noexcept {
    if (bytes < kHugePage) {
        ::operator delete(chunk);
    } else {
        ::operator delete (chunk, std::align_val_t{kHugePage});
    }
}
} // namespace chunk_pool
