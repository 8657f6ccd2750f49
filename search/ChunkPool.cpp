#include "search/ChunkPool.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace chunk_pool {
namespace {
// Chunks start on a cache line, so that elements laid out in pairs of lines stay in them.
constexpr std::align_val_t kChunkAlignment{64};
// Chunks from this size on are mapped from the kernel with their pages filled in at once: one
// call instead of a page fault for every 4 KiB page as the chunk fills.
constexpr std::size_t kMappedChunk = std::size_t{64} << 10;
} // namespace

void* AllocateChunk(std::size_t bytes) {
#if defined(__linux__) && defined(MAP_POPULATE)
    if (bytes >= kMappedChunk) {
        void* chunk = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (chunk == MAP_FAILED) {
            throw std::bad_alloc();
        }
        return chunk;
    }
#endif
    return ::operator new(bytes, kChunkAlignment);
}

void FreeChunk(void* chunk, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MAP_POPULATE)
    if (bytes >= kMappedChunk) {
        munmap(chunk, bytes);
        return;
    }
#endif
    ::operator delete(chunk, kChunkAlignment);
}
} // namespace chunk_pool
