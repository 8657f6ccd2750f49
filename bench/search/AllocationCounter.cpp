/*
 * Replaces the program's global operator new and delete so that allocations can be counted. The
 * new forms shown here all go through one helper, which bumps a shared atomic counter and takes
 * memory from the C heap; the delete forms hand it back and leave the counter alone. The count
 * therefore only grows, and a caller measures a stretch of work by the difference of two readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> gAllocations{0};

void* Allocate(std::size_t bytes, std::size_t alignment) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // A request for zero bytes must still yield a distinct non-null pointer, while malloc(0) may
    // return null.
    if (bytes == 0) {
        bytes = 1;
    }
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(bytes);
    } else {
        // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128.
        bytes = (bytes + alignment - 1) / alignment * alignment;
        p = std::aligned_alloc(alignment, bytes);
    }
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
} // namespace

uint64_t AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t bytes) {
    return Allocate(bytes, 0);
}
void* operator new[](std::size_t bytes) {
    return Allocate(bytes, 0);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
    return Allocate(bytes, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
    return Allocate(bytes, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
