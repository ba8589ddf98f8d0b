// The storage pool: size classes, last-in-first-out reuse, the trim schedule
// (stepped by calling the timer's handler), and container counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/buffers/pool_allocator.h"
#include "data/buffers/smart_buffer.h"
#include "data/buffers/smart_buffer_manager.h"
#include "platform/classes/errors.h"

namespace {

// Memory blocks are followed from size rounding through allocation, reuse and trimming, up to the
// counted containers and vectors built on them. Tests of the free lists use a pool of their own,
// so their counts start from nothing. Container and vector tests go through the shared pool and
// compare with a count taken beforehand, since earlier activity may have left blocks there. Time
// is simulated by calling the tick handler directly, and every tick counts toward a list's
// removal.
TEST(StoragePool, SizeClassesRoundUpToPowersOfTwo)
{
    struct Case {
        std::uint32_t request, expected;
    };
    // A request of 0 still gets the smallest class, 4, and 0x40000000 is the largest request that
    // is accepted.
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{5, 8}, Case{8, 8}, Case{9, 16}, Case{1000, 1024},
                         Case{0x40000000u, 0x40000000u}}) {
        // Reference: the smallest power of two from 4 up that holds the request.
        std::uint64_t reference = 4;
        while (reference < c.request)
            reference *= 2;
        // The table is checked against the reference first, so a wrong row is told apart from a
        // wrong function.
        EXPECT_EQ(reference, c.expected) << c.request;
        EXPECT_EQ(GetAllocationSize(c.request), c.expected) << c.request;
    }
}

TEST(StoragePool, RequestAboveLargestClassIsRefused)
{
    // The first request is one byte above the largest class, and the last is the largest 32-bit
    // value.
    for (std::uint32_t request : {0x40000001u, 0x80000000u, 0xFFFFFFFFu}) {
        try {
            GetAllocationSize(request);
            ADD_FAILURE() << "no error for " << request;
        } catch (const platform::EOutOfMemory& e) {
            EXPECT_STREQ(e.what(), "Out of memory");
        }
        EXPECT_THROW(TNZSmartMemoryBuffer::Create(request), platform::EOutOfMemory);
    }
}

TEST(StoragePool, ZeroRequestGivesNilAndEmptyContainerHoldsFourBytes)
{
    EXPECT_EQ(SmartBufferAlloc(0), nullptr);
    TNZSmartMemoryBuffer* c = TNZSmartMemoryBuffer::Create(0);
    EXPECT_EQ(c->AllocatedSize(), 4u);
    EXPECT_NE(c->RawData(), nullptr);
    // A new container has no references yet. Adding one and removing it brings the transport count
    // back to zero, which frees the container.
    c->AddReff(true);
    c->RemoveReff(true);
}

TEST(StoragePool, BlocksAreAlignedAndReusedLastInFirstOut)
{
    TNZSmartBufferManager pool(false);
    void* a = pool.Allocate(96);
    void* b = pool.Allocate(96);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 32, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 32, 0u);
    pool.Deallocate(a, 96);
    EXPECT_EQ(pool.Allocate(96), a);
    pool.Deallocate(a, 96);
    pool.Deallocate(b, 96);
    // b was returned last, so it comes out first, then a. The heap count stays at 2 because every
    // later request for 96 bytes was met from the free list.
    EXPECT_EQ(pool.Allocate(96), b);
    EXPECT_EQ(pool.Allocate(96), a);
    EXPECT_EQ(pool.HeapBlocks(), 2u);
    // A block is only reused for its exact size.
    void* c = pool.Allocate(97);
    EXPECT_NE(c, a);
    pool.Deallocate(a, 96);
    pool.Deallocate(b, 96);
    pool.Deallocate(c, 97);
}

TEST(StoragePool, TrimKeepsBlocksEightTicksThenGivesOneBackPerTick)
{
    TNZSmartBufferManager pool(false);
    // All three are taken before any is returned; otherwise the same block would be handed out
    // again and the list would never hold three.
    void* blocks[3] = {pool.Allocate(64), pool.Allocate(64), pool.Allocate(64)};
    for (void* b : blocks)
        pool.Deallocate(b, 64);
    // After a Deallocate leaving n blocks: n kept for 8 ticks, then one per
    // tick, and the list is gone on tick n + 8.
    const long expected[] = {3, 3, 3, 3, 3, 3, 3, 3, 2, 1, -1};
    for (int tick = 1; tick <= 11; ++tick) {
        pool.TimerTick(nullptr);
        // FreeCount gives -1 when no list exists for the size. With n = 3, the third block goes on
        // tick 9, the second on tick 10, and the list itself on tick 3 + 8 = 11.
        EXPECT_EQ(pool.FreeCount(64), expected[tick - 1]) << "after tick " << tick;
    }
    EXPECT_EQ(pool.ListCount(), 0u);
}

TEST(StoragePool, TrimAfterAllocateComesOneTickLater)
{
    TNZSmartBufferManager pool(false);
    void* b[3] = {pool.Allocate(32), pool.Allocate(32), pool.Allocate(32)};
    pool.Deallocate(b[0], 32);
    pool.Deallocate(b[1], 32);
    pool.Deallocate(b[2], 32);
    void* taken = pool.Allocate(32); // leaves 2 free: count-down 3 + 8 = 11
    int removedOn = 0;
    for (int tick = 1; tick <= 12 && !removedOn; ++tick) {
        pool.TimerTick(nullptr);
        if (pool.FreeCount(32) < 0) removedOn = tick;
    }
    // Two blocks remain free, and the last use was an Allocate, so removal comes on tick 2 + 9 =
    // 11. Had a Deallocate left those two blocks, it would have been tick 10.
    EXPECT_EQ(removedOn, 2 + 9);
    pool.Deallocate(taken, 32);
}

TEST(StoragePool, UseRestartsTheCountDown)
{
    TNZSmartBufferManager pool(false);
    pool.Deallocate(pool.Allocate(16), 16);
    // A single block would lose its list on tick 1 + 8 = 9, so eight ticks stop just short of
    // that.
    for (int tick = 0; tick < 8; ++tick)
        pool.TimerTick(nullptr);
    // Taking and returning the block starts the count again. Without this the next loop would pass
    // tick 9 and the list would be gone.
    pool.Deallocate(pool.Allocate(16), 16);
    for (int tick = 0; tick < 8; ++tick)
        pool.TimerTick(nullptr);
    EXPECT_EQ(pool.FreeCount(16), 1);
    pool.TimerTick(nullptr);
    EXPECT_EQ(pool.FreeCount(16), -1);
}

TEST(StoragePool, ReleaseMemoryDropsEveryListButNotBlocksInUse)
{
    TNZSmartBufferManager pool(false);
    void* inUse = pool.Allocate(128);
    pool.Deallocate(pool.Allocate(256), 256);
    pool.ReleaseMemory();
    EXPECT_EQ(pool.ListCount(), 0u);
    // Returning a block after its pool was emptied is allowed: a new list is started with this one
    // block.
    pool.Deallocate(inUse, 128);
    EXPECT_EQ(pool.FreeCount(128), 1);
}

TEST(StorageContainer, CountsHaveTheirFloors)
{
    TNZSmartMemoryBuffer* c = TNZSmartMemoryBuffer::Create(8);
    // With true, a reference counts both as a transport and as an owner, so after two calls both
    // counts are 2.
    c->AddReff(true);
    c->AddReff(true);
    EXPECT_FALSE(c->SingleOwner());
    // Giving up ownership lowers only the owner count; the transports, which keep the container
    // alive, stay at 2.
    c->RemoveOwnerShip();
    EXPECT_TRUE(c->SingleOwner());
    EXPECT_EQ(c->CountTransports(), 2);
    c->RemoveOwnerShip();
    // The owner count is already 0 here, and the extra call must not take it below that.
    c->RemoveOwnerShip();
    EXPECT_EQ(c->CountOwners(), 0);
    c->RemoveReff(true); // owner count stays at its floor
    EXPECT_EQ(c->CountOwners(), 0);
    EXPECT_EQ(c->CountTransports(), 1);
    c->RemoveReff(false); // the last transport frees it
}

TEST(StorageContainer, CloneCopiesTheWholeBlockAndCopyFromTheSmallerSize)
{
    TNZSmartMemoryBuffer* a = TNZSmartMemoryBuffer::Create(5); // 8-byte block
    // All eight bytes are filled, although only five were requested, so a clone that copied just
    // the requested size would be noticed.
    for (int i = 0; i < 8; ++i)
        a->RawData()[i] = static_cast<std::uint8_t>(i + 1);
    a->SetBufferNumberAvailable(true);
    auto* clone = static_cast<TNZSmartMemoryBuffer*>(a->Clone(true));
    EXPECT_EQ(clone->AllocatedSize(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(clone->RawData()[i], i + 1);
    // The flag set on the source is not carried over, and the clone starts without references.
    EXPECT_FALSE(clone->GetBufferNumberAvailable());
    EXPECT_EQ(clone->CountTransports(), 0);

    TNZSmartMemoryBuffer* small = TNZSmartMemoryBuffer::Create(4);
    for (int i = 0; i < 4; ++i)
        small->RawData()[i] = 0xEE;
    // Only the four bytes of the smaller block are copied, so byte 4 of the clone keeps its 5.
    clone->CopyFrom(*small);
    EXPECT_EQ(clone->RawData()[3], 0xEE);
    EXPECT_EQ(clone->RawData()[4], 5);
    // The other way round, the larger source is cut to the four bytes that the destination can
    // hold.
    small->CopyFrom(*a);
    EXPECT_EQ(small->RawData()[3], 4);
    for (TNZSmartBuffer* c :
         {static_cast<TNZSmartBuffer*>(a), static_cast<TNZSmartBuffer*>(clone), static_cast<TNZSmartBuffer*>(small)}) {
        c->AddReff(true);
        c->RemoveReff(true);
    }
}

TEST(StorageContainer, ContainerObjectsComeFromThePool)
{
    TNZSmartMemoryBuffer* c = TNZSmartMemoryBuffer::Create(8);
    const long before = SmartBufferManager().FreeCount(sizeof(TNZSmartMemoryBuffer));
    c->AddReff(true);
    c->RemoveReff(true);
    // The count before may be -1 for a missing list. Raising it to 0 makes the expected value 1 in
    // that case as well.
    EXPECT_EQ(SmartBufferManager().FreeCount(sizeof(TNZSmartMemoryBuffer)), std::max(before, 0L) + 1);
}

// A vector on the pool takes a block of its size class from the pool and
// gives it back, so the next vector of that class (the same size or another
// one) gets the same memory; elements are made as the vector asks (with
// values, or default-made class objects); a size beyond the pool's is
// refused.
TEST(StoragePool, VectorsOnThePoolReuseTheBlockOfTheirSizeClass)
{
    using Doubles = std::vector<double, TNZPoolAllocator<double>>;
    // 31247 * 8 = 249976 bytes, which rounds up to the 262144 class.
    constexpr std::size_t n = 31247;
    const std::uint32_t bytes = GetAllocationSize(n * sizeof(double));
    ASSERT_EQ(bytes, 262144u);
    TNZSmartBufferManager& pool = SmartBufferManager();
    const long before = std::max(pool.FreeCount(bytes), 0L);
    const double* first = nullptr;
    {
        // The inner scope destroys the vector, which returns its block before the next count is
        // read.
        Doubles v(n, 2.5);
        first = v.data();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 32, 0u);
        EXPECT_EQ(v.front(), 2.5);
        EXPECT_EQ(v.back(), 2.5);
    }
    EXPECT_EQ(pool.FreeCount(bytes), before + 1);
    const std::uint64_t heap = pool.HeapBlocks();
    // 20000 doubles need 160000 bytes, more than 131072, so they fall in the same class and
    // receive the block just returned.
    for (const std::size_t size : {n, std::size_t{20000}}) {
        Doubles v;
        v.resize(size);
        EXPECT_EQ(v.data(), first) << size;
        EXPECT_EQ(pool.FreeCount(bytes), before) << size;
    }
    EXPECT_EQ(pool.HeapBlocks(), heap);
    EXPECT_EQ(pool.FreeCount(bytes), before + 1);

    std::vector<std::string, TNZPoolAllocator<std::string>> texts(3);
    texts[1] = "kept";
    EXPECT_EQ(texts[0], "");
    EXPECT_EQ(texts[1], "kept");

    TNZPoolAllocator<double> allocator;
    // The first size comes to 8 bytes more than the largest class. The second passes as a 32-bit
    // element count, but its byte size needs more than 32 bits.
    for (const std::size_t size : {std::size_t{0x40000000} / sizeof(double) + 1, std::size_t{UINT32_MAX}})
        EXPECT_THROW(allocator.allocate(size), platform::EOutOfMemory) << size;
}

} // namespace
