/*
 * Serves requests up to kLargest bytes from the free list of their size class, or else by moving
 * cursor_ through the current chunk. Both calls choose heap or pool, and the class, from the byte
 * count alone, so a block must come back with the size it was asked for.
 */
#include "engine/core/BlockPool.h"

#include <new>

namespace engine {

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= BlockPool::kGrain, "chunks must come aligned to the grain");

void* BlockPool::allocate(size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    const size_t size = rounded(bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    // Requests of 0 to 16 bytes use list 0, 17 to 32 use list 1, and 241 to 256 use list 15.
    FreeBlock*& head = free_[size / kGrain - 1];
    if (FreeBlock* block = head) {
        head = block->next;
        ++live_;
        return block;
    }
    if (static_cast<size_t>(end_ - cursor_) < size) {
        // The tail of the old chunk (less than one block) is left unused.
        const size_t next = cursor_ ? chunk_ + 1 : 0;
        // After a restart the next chunk often exists already and is reused. If this allocation
        // throws, cursor_ and chunk_ are still unchanged.
        if (next == chunks_.size()) chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkBytes));
        chunk_ = next;
        cursor_ = chunks_[chunk_].get();
        end_ = cursor_ + kChunkBytes;
    }
    void* block = cursor_;
    cursor_ += size;
    ++live_;
    return block;
}

void BlockPool::deallocate(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (--live_ == 0) {
        // Nothing left: the free lists only scatter what comes next.
        free_ = {};
        chunk_ = 0;
        cursor_ = chunks_.front().get();
        end_ = cursor_ + kChunkBytes;
        return;
    }
    FreeBlock*& head = free_[rounded(bytes) / kGrain - 1];
    // The link is stored inside the freed block itself, which has room for it because blocks are
    // at least kGrain bytes.
    head = ::new (block) FreeBlock{head};
}

size_t BlockPool::liveBlocks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return live_;
}

size_t BlockPool::chunkCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return chunks_.size();
}

} // namespace engine
