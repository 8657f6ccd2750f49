// Append-only storage in fixed-size chunks: elements never move, so references stay valid
// while the pool grows, and shrinking from the end keeps the chunks for reuse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace chunk_pool {
// Raw storage for one chunk, aligned to a cache line; large chunks come with their pages in
// place. No huge-page advice: on a busy machine the kernel's compaction for huge pages stalls
// the build far more than small pages cost.
void* AllocateChunk(std::size_t bytes);
void FreeChunk(void* chunk, std::size_t bytes) noexcept;
} // namespace chunk_pool

template <class T> class TChunkPool {
    static_assert(std::is_trivially_destructible_v<T>);

  public:
    // Chunks hold 2^chunkShift elements, 1 <= chunkShift <= 24.
    explicit TChunkPool(int chunkShift)
        : FShift(ValidShift(chunkShift)), FMask((uint32_t{1} << FShift) - 1) {}
    ~TChunkPool() {
        for (T* chunk : FChunks) {
            chunk_pool::FreeChunk(chunk, ChunkBytes());
        }
    }
    TChunkPool(const TChunkPool&) = delete;
    TChunkPool& operator=(const TChunkPool&) = delete;

    int32_t Size() const { return FSize; }

    // Unchecked: index must be below Size(), or the slot handed out by the last Grow.
    T& operator[](int32_t index) { return *Slot(index); }
    const T& operator[](int32_t index) const { return *Slot(index); }

    // Makes room for one more element and returns its raw slot; Size() grows by one. The
    // caller constructs the element there before anything reads it.
    void* Grow() {
        if (Chunk(FSize) == FChunks.size() || FSize == INT32_MAX) {
            AddChunk();
        }
        T* slot = Slot(FSize);
        ++FSize;
        return slot;
    }

    // Elements 0 .. count - 1 as one array when they share the first chunk, otherwise nullptr.
    T* Run(int32_t count) {
        return !FChunks.empty() && static_cast<uint32_t>(count) < (uint32_t{1} << FShift)
                   ? FChunks[0] + 1
                   : nullptr;
    }

    // Drops the last element; its chunk stays allocated for the next Grow.
    void Shrink() { --FSize; }
    // Drops every element; the chunks stay allocated.
    void Clear() { FSize = 0; }

    std::size_t ReservedBytes() const { return FChunks.size() * ChunkBytes(); }

  private:
    // The rare part of Grow: a new chunk, or the end of the index range.
    [[gnu::noinline]] void AddChunk() {
        if (FSize == INT32_MAX) {
            throw std::length_error("too many nodes in one tree");
        }
        if (FChunks.size() == FChunks.capacity()) {
            FChunks.reserve(2 * FChunks.size() + 8); // before allocating: nothing to leak
        }
        FChunks.push_back(static_cast<T*>(chunk_pool::AllocateChunk(ChunkBytes())));
    }
    static int ValidShift(int chunkShift) {
        if (chunkShift < 1 || chunkShift > 24) {
            throw std::invalid_argument("chunk shift out of range");
        }
        return chunkShift;
    }
    // Element i lives in slot i + 1: the first slot stays unused so that elements 2k + 1 and
    // 2k + 2, a trie's sibling pair or a heap's two children, share a cache line when two
    // elements fill one.
    std::size_t Chunk(int32_t index) const {
        return static_cast<std::size_t>((static_cast<uint32_t>(index) + 1) >> FShift);
    }
    T* Slot(int32_t index) const {
        return FChunks[Chunk(index)] + ((static_cast<uint32_t>(index) + 1) & FMask);
    }
    std::size_t ChunkBytes() const { return sizeof(T) << FShift; }

    int FShift;
    uint32_t FMask;
    int32_t FSize = 0;
    std::vector<T*> FChunks;
};
