#include "search/ChunkPool.h"

namespace chunk_pool {
namespace {
// Chunks start on a cache line, so that elements laid out in pairs of lines stay in them.
constexpr std::align_val_t kChunkAlignment{64};
} // namespace

void* AllocateChunk(std::size_t bytes) {
    return ::operator new(bytes, kChunkAlignment);
}

void FreeChunk(void* chunk, std::size_t /*bytes*/) noexcept {
    ::operator delete(chunk, kChunkAlignment);
}
} // namespace chunk_pool
