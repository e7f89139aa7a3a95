#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using engine::BlockPool;

namespace {

std::uintptr_t at(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(BlockPoolTest, BlocksMadeOneAfterAnotherLieInOrderRoundedToTheGrain) {
    // The sizes of a repeat over a sequence of two eased moves, and the edges.
    struct Case {
        size_t bytes;
        size_t takes;
    };
    const Case cases[] = {{96, 96}, {72, 80}, {96, 96}, {72, 80}, {120, 128}, {48, 48}, {1, 16}, {0, 16}, {17, 32}, {256, 256}};
    BlockPool pool;
    std::vector<void*> blocks;
    for (const Case& c : cases) blocks.push_back(pool.allocate(c.bytes));
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(at(blocks[i]) % BlockPool::kGrain, 0u) << i;
        if (i > 0) {
            EXPECT_EQ(at(blocks[i]) - at(blocks[i - 1]), cases[i - 1].takes) << i;
        }
    }
    // Each block is whole: filled in turn, none overwrites another.
    for (size_t i = 0; i < blocks.size(); ++i) std::memset(blocks[i], static_cast<int>(i + 1), cases[i].bytes);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        for (size_t b = 0; b < cases[i].bytes; ++b) ASSERT_EQ(bytes[b], i + 1) << i << " byte " << b;
    }
    for (size_t i = 0; i < blocks.size(); ++i) pool.deallocate(blocks[i], cases[i].bytes);
    EXPECT_EQ(pool.liveBlocks(), 0u);
}

TEST(BlockPoolTest, AFreedBlockIsTakenAgainByItsOwnSizeClassOnly) {
    BlockPool pool;
    void* keep = pool.allocate(48);
    void* a = pool.allocate(80);
    void* b = pool.allocate(96);
    pool.deallocate(a, 72);  // the same class as 80
    void* other = pool.allocate(96);
    EXPECT_NE(other, a);
    EXPECT_EQ(pool.allocate(65), a);
    EXPECT_EQ(pool.liveBlocks(), 4u);
    for (auto [p, n] : {std::pair{keep, 48}, {a, 80}, {b, 96}, {other, 96}}) pool.deallocate(p, static_cast<size_t>(n));
}

TEST(BlockPoolTest, OnceEveryBlockIsBackTheNextOnesStartAgainFromTheFirstChunk) {
    BlockPool pool;
    // More than one chunk's worth, so the second round must reuse both chunks in order.
    const size_t count = 2 * BlockPool::kChunkBytes / 96;
    std::vector<void*> first;
    for (size_t i = 0; i < count; ++i) first.push_back(pool.allocate(96));
    const size_t chunks = pool.chunkCount();
    EXPECT_EQ(chunks, 3u);
    // Freed in an order unlike the one they were made in.
    for (size_t i = 0; i < count; i += 2) pool.deallocate(first[i], 96);
    for (size_t i = 1; i < count; i += 2) pool.deallocate(first[i], 96);
    EXPECT_EQ(pool.liveBlocks(), 0u);
    for (size_t i = 0; i < count; ++i) {
        void* p = pool.allocate(96);
        ASSERT_EQ(p, first[i]) << i;
    }
    EXPECT_EQ(pool.chunkCount(), chunks);
    for (void* p : first) pool.deallocate(p, 96);
}

TEST(BlockPoolTest, LargerBlocksComeFromTheGlobalHeap) {
    BlockPool pool;
    void* big = pool.allocate(BlockPool::kLargest + 1);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(pool.liveBlocks(), 0u);
    EXPECT_EQ(pool.chunkCount(), 0u);
    std::memset(big, 0xab, BlockPool::kLargest + 1);
    pool.deallocate(big, BlockPool::kLargest + 1);
    pool.deallocate(nullptr, 16);
    EXPECT_EQ(pool.liveBlocks(), 0u);
}

} // namespace
