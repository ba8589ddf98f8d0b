/*
 * Checks a first-in, first-out queue that takes in data buffers of any size and gives the bytes
 * back in pieces of another size. Pop fills the buffer it is handed, so that buffer's size is the
 * amount requested, and it refuses when less is queued. The tests fill buffers with counting
 * bytes, so a lost, repeated or misplaced byte shows up as a break in the sequence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "data/buffers/block_buffer.h"
#include "data/queues/nz_buffer_queue.h"

namespace {

using platform::Ref;

// A buffer of `size` bytes counting up from `first` (wrapping at 256).
Ref<INZDataBuffer> Counted(std::uint32_t size, std::uint8_t first)
{
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return TNZBlockBuffer::CreateData(bytes.data(), size);
}

std::vector<std::uint8_t> Bytes(const Ref<INZDataBuffer>& b)
{
    const std::uint8_t* p = b->ByteRead();
    return std::vector<std::uint8_t>(p, p + b->GetSize());
}

std::vector<std::uint8_t> Counting(std::uint32_t size, std::uint8_t first)
{
    std::vector<std::uint8_t> v(size);
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST(BufferQueue, PopsAcrossBufferBoundaries)
{
    TNZBufferQueue queue;
    queue.Push(Counted(100, 0));
    queue.Push(Counted(100, 100));
    queue.Push(Counted(100, 200));
    EXPECT_EQ(queue.GetCollectedSamples(), 300u);

    Ref<INZDataBuffer> out = TNZBlockBuffer::CreateSize(150);
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(Bytes(out), Counting(150, 0));
    // The pop used up the first buffer and half of the second: 300 - 150 = 150 samples stay, in
    // two buffers.
    EXPECT_EQ(queue.GetCollectedSamples(), 150u);
    EXPECT_EQ(queue.GetCount(), 2);

    ASSERT_TRUE(queue.Pop(out));
    // Carries on in the middle of the second buffer. The expected bytes run from 150 to 255 and
    // then wrap to 0 to 43.
    EXPECT_EQ(Bytes(out), Counting(150, 150));
    EXPECT_EQ(queue.GetCount(), 0);

    Ref<INZDataBuffer> one = TNZBlockBuffer::CreateValue(42, 1);
    // One sample is requested from an empty queue, so the pop is refused.
    EXPECT_FALSE(queue.Pop(one));
    EXPECT_EQ(Bytes(one), std::vector<std::uint8_t>{42}) << "a refused pop touched the buffer";
}

TEST(BufferQueue, PopOfEverythingEmptiesTheQueue)
{
    TNZBufferQueue queue;
    queue.Push(Counted(30, 0));
    queue.Push(Counted(20, 30));
    Ref<INZDataBuffer> out = TNZBlockBuffer::CreateSize(50);
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(queue.GetCollectedSamples(), 0u);
    // The next buffer starts at its beginning.
    queue.Push(Counted(10, 77));
    Ref<INZDataBuffer> small = TNZBlockBuffer::CreateSize(4);
    ASSERT_TRUE(queue.Pop(small));
    EXPECT_EQ(Bytes(small), Counting(4, 77));
}

TEST(BufferQueue, DropsTheOldestCountingOnlyItsUntakenSamples)
{
    TNZBufferQueue queue;
    queue.SetMaxBufferCount(2);
    queue.Push(Counted(100, 0));
    queue.Push(Counted(100, 100));
    Ref<INZDataBuffer> out = TNZBlockBuffer::CreateSize(30);
    ASSERT_TRUE(queue.Pop(out)); // 70 of the first left
    EXPECT_EQ(queue.GetCollectedSamples(), 170u);
    queue.Push(Counted(100, 200)); // the first goes
    EXPECT_EQ(queue.GetCount(), 2);
    // The dropped buffer had 70 samples left, so the count goes 170 - 70 + 100 = 200. Taking off
    // its full 100 would give 170.
    EXPECT_EQ(queue.GetCollectedSamples(), 200u);
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(Bytes(out), Counting(30, 100)) << "the next pop must start at the new first buffer";
}

TEST(BufferQueue, KeepsAHundredBuffersByDefault)
{
    TNZBufferQueue queue;
    for (int i = 0; i < 105; ++i)
        queue.Push(Counted(1, static_cast<std::uint8_t>(i)));
    EXPECT_EQ(queue.GetCount(), 100);
    EXPECT_EQ(queue.GetCollectedSamples(), 100u);
    Ref<INZDataBuffer> one = TNZBlockBuffer::CreateSize(1);
    ASSERT_TRUE(queue.Pop(one));
    // Of 105 one-byte buffers the five oldest, 0 to 4, were dropped, so the first one left holds
    // 5.
    EXPECT_EQ(Bytes(one), std::vector<std::uint8_t>{5});
}

TEST(BufferQueue, FirstBufferSizeLooksAndGetFirstBufferTakes)
{
    TNZBufferQueue queue;
    EXPECT_EQ(queue.GetFirstBufferSize(), 0u);
    // An empty queue answers with size 0 and a null buffer.
    EXPECT_EQ(queue.GetFirstBuffer(), nullptr);
    auto first = Counted(40, 0);
    queue.Push(first);
    queue.Push(Counted(60, 40));
    EXPECT_EQ(queue.GetFirstBufferSize(), 40u);
    EXPECT_EQ(queue.GetCount(), 2);
    Ref<INZDataBuffer> part = TNZBlockBuffer::CreateSize(10);
    ASSERT_TRUE(queue.Pop(part));
    // The same buffer object comes back whole, although 10 of its samples were already popped.
    EXPECT_EQ(queue.GetFirstBuffer().get(), first.get());
    // Only the 30 untaken samples of that buffer are subtracted: 100 - 10 - 30 = 60.
    EXPECT_EQ(queue.GetCollectedSamples(), 60u);
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0);
    EXPECT_EQ(queue.GetCollectedSamples(), 0u);
}

} // namespace
