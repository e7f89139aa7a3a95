#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Small blocks cut one after another from large chunks, with a free list per
// size class. Objects made in one go (an action with the actions it wraps) then
// lie next to each other, and a frame that walks thousands of them reads
// memory in order instead of hopping between the general heap's other
// allocations. Chunks are kept until the pool dies; a freed block waits for the
// next request of its size class. Once every block is back (a scene and its
// actions gone), the pool starts again from its first chunk, so the next scene
// built lies in order too.
class BlockPool {
public:
    static constexpr size_t kGrain = 16;
    // Larger requests go to the global heap.
    static constexpr size_t kLargest = 256;
    static constexpr size_t kChunkBytes = 64 * 1024;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Aligned to kGrain. Throws std::bad_alloc like operator new.
    void* allocate(size_t bytes);
    // `bytes` is the size the block was asked for.
    void deallocate(void* block, size_t bytes) noexcept;

    size_t chunkCount() const;
    size_t liveBlocks() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static size_t rounded(size_t bytes) { return bytes == 0 ? kGrain : (bytes + kGrain - 1) / kGrain * kGrain; }

    // Uncontended in practice (objects are made on the main thread), but a
    // block made elsewhere must not corrupt the lists.
    mutable std::mutex mutex_;
    std::array<FreeBlock*, kLargest / kGrain> free_{};
    std::byte* cursor_ = nullptr;
    std::byte* end_ = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    // The chunk the cursor is in.
    size_t chunk_ = 0;
    // Pooled blocks handed out and not yet back.
    size_t live_ = 0;
};

} // namespace engine
