// Buffer handles: copy-on-write, ownership, Assign, Resize, raw files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "data/audio/audio_buffer.h"
#include "data/buffers/block_buffer.h"
#include "platform/classes/errors.h"

#include "tests/data/buffers/buffer_makers.h"

using platform::Ref;

namespace {

using buffers_test::Bytes;
using buffers_test::Real;

// Copies the bytes out, so the result stays as it was when the handle is later written or resized.
// Two pointers in braces select the vector's range constructor, and GetSize serves as the byte
// count because a block buffer's items are single bytes.
std::vector<std::uint8_t> Contents(const Ref<TNZBlockBuffer>& b) { return {b->Read(), b->Read() + b->GetSize()}; }

TEST(BufferHandle, WriteThroughACopyCopiesExactlyOnce)
{
    auto a = Bytes({1, 2, 3});
    // The copy is a second handle on the same container, not a second set of bytes, hence the two
    // owners counted below.
    auto b = MakeCopyAs(Ref<INZBlockBuffer>(a));
    TNZSmartBuffer* shared = a->DataContainer();
    EXPECT_EQ(b->GetInstance(), static_cast<TNZBlockBuffer&>(*b->GetInstance()).GetInstance());
    auto& bHandle = dynamic_cast<TNZBlockBuffer&>(*b->GetInstance());
    EXPECT_EQ(bHandle.DataContainer(), shared);
    EXPECT_EQ(shared->CountOwners(), 2);

    // With two owners, the first write moves this handle to a container of its own; the other
    // handle stays where it was.
    b->SetItem(0, 9);
    TNZSmartBuffer* own = bHandle.DataContainer();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->DataContainer(), shared);
    EXPECT_EQ(Contents(a), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(b->GetItem(0), 9);
    EXPECT_EQ(b->GetItem(2), 3); // Modify kept the data

    // Both are single owners now: further writes stay in place.
    b->SetItem(1, 8);
    a->SetItem(1, 7);
    EXPECT_EQ(bHandle.DataContainer(), own);
    EXPECT_EQ(a->DataContainer(), shared);
    EXPECT_EQ(b->GetItem(1), 8);
    EXPECT_EQ(a->GetItem(1), 7);
}

TEST(BufferHandle, DroppedOwnershipLetsTheOwnerWriteInPlaceVisibly)
{
    // Copy-on-write looks at owners, not at handles. Once the view gives up ownership, the
    // container has one owner but still two transports, so the write through the other handle does
    // not clone and the view sees the 42.
    auto a = Bytes({1, 2, 3});
    auto view = TNZBlockBuffer::CreateEx(*a);
    view->RemoveOwnerShip();
    EXPECT_FALSE(view->OwnsData());
    a->SetItem(0, 42);
    EXPECT_EQ(a->DataContainer(), view->DataContainer());
    EXPECT_EQ(view->GetItem(0), 42);
    view->RemoveOwnerShip(); // a second drop changes nothing
    EXPECT_EQ(a->DataContainer()->CountOwners(), 1);
    EXPECT_EQ(a->DataContainer()->CountTransports(), 2);
}

TEST(BufferHandle, ByteWriteDropsAndByteModifyKeepsContents)
{
    auto a = Bytes({5, 6, 7, 8});
    auto b = TNZBlockBuffer::CreateEx(*a);
    // ByteModify detaches from the shared container and brings the bytes along.
    std::uint8_t* kept = b->ByteModify();
    EXPECT_EQ(std::memcmp(kept, a->Read(), 4), 0);
    auto c = TNZBlockBuffer::CreateEx(*a);
    TNZSmartBuffer* before = c->DataContainer();
    // ByteWrite detaches as well, but only the size is relied on afterwards: a caller has to fill
    // all four bytes itself.
    c->ByteWrite();
    EXPECT_NE(c->DataContainer(), before);
    EXPECT_EQ(c->GetByteSize(), 4u);
}

// A writer replacing every byte of its view: shared storage is cloned
// without the view's bytes, which are read where they were (kept alive by
// the hold); private storage is written in place. The bytes before the view
// (an audio buffer's format header) come along.
TEST(BufferHandle, ByteRewriteReadsTheSharedBytesAndWritesPrivateOnes)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each call makes
        // new storage, so the owner counts start afresh for each case.
        Ref<INZData> (*make)(); // bytes 1, 2, ... in a larger block
        bool otherOwns;         // a second handle owns the storage
    };
    const Case cases[] = {
        {"block, shared",
         [] {
             return Ref<INZData>(Bytes({1, 2, 3, 4, 5}));
         },
         true},
        {"block, private",
         [] {
             return Ref<INZData>(Bytes({1, 2, 3, 4, 5}));
         },
         false},
        {"audio, shared",
         [] {
             const std::uint8_t s[8] = {1, 2, 3, 4, 5, 6, 7, 8};
             return Ref<INZData>(TKRAudioBuffer::CreateData(s, 8000, 16, 2, 2));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<INZData> made = c.make();
        TNZGenericBuffer& writer = GenericBufferOf(made);
        Ref<INZData> other = writer.MakeCopy();
        // Without its ownership the second handle no longer forces a clone, although it still
        // refers to the container. This is what makes the storage private for the writer.
        if (!c.otherOwns) GenericBufferOf(other).RemoveOwnerShip();
        TNZSmartBuffer* before = writer.DataContainer();
        const std::uint8_t* viewBefore = writer.ByteRead();
        // Keeps the bytes from the start of the container up to the view, to compare with the
        // clone's after the rewrite.
        const std::vector<std::uint8_t> raw(static_cast<const std::uint8_t*>(before->GetRawData()), viewBefore);
        TNZContainerHold hold;
        // The hold must outlive every read through the returned pointer, since the writer itself
        // may have moved to another container by then.
        const std::uint8_t* source = writer.ByteRewrite(hold);
        EXPECT_EQ(source, viewBefore);
        if (!c.otherOwns) {
            EXPECT_EQ(writer.DataContainer(), before);
            EXPECT_EQ(writer.ByteRead(), source);
            // In the private case source and target are the same memory, so a writer has to read
            // each byte before it overwrites it.
            continue;
        }
        TNZSmartBuffer* after = writer.DataContainer();
        ASSERT_NE(after, before);
        EXPECT_EQ(after->CountOwners(), 1);
        // Before the view, the layout a clone keeps (the audio format).
        EXPECT_EQ(std::vector<std::uint8_t>(after->GetRawData(), after->GetRawData() + raw.size()), raw);
        EXPECT_EQ(writer.ByteRead(), after->GetRawData() + raw.size());
        // The old bytes are read from the former container and the new ones go into the clone: the
        // fifth byte, 5, becomes 15, while the source still starts with 1.
        std::uint8_t* target = writer.ByteModify();
        EXPECT_EQ(writer.DataContainer(), after) << "private now: no second clone";
        for (std::uint32_t i = 0; i < writer.GetByteSize(); ++i)
            target[i] = static_cast<std::uint8_t>(source[i] + 10);
        // The other handle goes; the hold keeps the bytes read above.
        EXPECT_EQ(before->CountTransports(), 2) << "the other handle and the hold";
        // Now the hold alone keeps the former container alive, and the source pointer must still
        // be readable.
        other.reset();
        EXPECT_EQ(source[0], 1);
        EXPECT_EQ(writer.ByteRead()[4], 15);
    }
}

TEST(BufferHandle, AssignSharesTheContainerWithoutCopying)
{
    auto a = Bytes({1, 2, 3, 4, 5});
    auto b = Bytes({9});
    // The handle lets go of its own one-byte container and takes over the other's, size included.
    b->Assign(a);
    EXPECT_EQ(b->DataContainer(), a->DataContainer());
    EXPECT_EQ(b->GetSize(), 5u);
    EXPECT_EQ(a->DataContainer()->CountTransports(), 2);
    // Assigning itself or a handle on the same container changes no counts.
    b->Assign(b);
    b->Assign(a);
    EXPECT_EQ(a->DataContainer()->CountTransports(), 2);
    EXPECT_EQ(a->DataContainer()->CountOwners(), 2);
}

TEST(BufferHandle, ResizeRules)
{
    auto a = Bytes({1, 2, 3, 4, 5}); // block of 8
    TNZSmartBuffer* block = a->DataContainer();
    // Size 0 only changes the handle's length; the block and its bytes remain, which is why the
    // next growth finds them again.
    a->Resize(0, true);
    EXPECT_EQ(a->GetSize(), 0u);
    EXPECT_EQ(a->DataContainer(), block);
    a->Resize(5, true); // single owner with room: same block, old bytes back
    EXPECT_EQ(a->DataContainer(), block);
    EXPECT_EQ(Contents(a), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    a->Resize(8, true);
    EXPECT_EQ(a->DataContainer(), block);

    auto shared = TNZBlockBuffer::CreateEx(*a);
    // Shrinking writes nothing to the block, so it needs no private copy. Growing to 6 would fit
    // the 8 bytes as well, but it has to leave the container because another owner uses it.
    a->Resize(3, true); // shrinking keeps the shared container
    EXPECT_EQ(a->DataContainer(), block);
    a->Resize(6, true); // growing within the class on a shared container: a new one
    EXPECT_NE(a->DataContainer(), block);
    EXPECT_EQ(Contents(a).size(), 6u);
    // The fourth and fifth bytes lay outside the three-byte view, yet they come back, so growth
    // copies more than the current view. The sixth byte was given no value here and is not
    // compared.
    EXPECT_EQ((std::vector<std::uint8_t>(a->Read(), a->Read() + 5)), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(shared->DataContainer(), block);

    TNZSmartBuffer* single = a->DataContainer();
    a->Resize(7, false); // without the data any other size is a fresh container
    EXPECT_NE(a->DataContainer(), single);
    // 20 bytes no longer fit, and the new block is rounded up to 32, as 5 bytes were to 8.
    a->Resize(20, true);
    EXPECT_EQ(a->DataContainer()->AllocatedSize(), 32u);
}

TEST(BufferHandle, IsEqualComparesBytesSizesAndClass)
{
    auto a = Bytes({1, 2, 3});
    auto b = Bytes({1, 2, 3});
    auto shorter = Bytes({1, 2});
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_FALSE(a->IsEqual(shorter));
    // Made from the same buffer, this handle has equal bytes and size, so only its class can make
    // the comparison fail.
    auto generic = TNZGenericBuffer::CreateUniversal(a);
    EXPECT_FALSE(a->IsEqual(generic)); // class test
}

TEST(BufferHandle, AssignOfANonBufferIsAnInvalidCast)
{
    auto a = Bytes({1});
    // The null argument is refused before the target changes, so its one byte is still there
    // afterwards.
    EXPECT_THROW(a->Assign(nullptr), platform::EInvalidCast);
    EXPECT_EQ(a->GetSize(), 1u);
}

// Gives each test a directory of its own under the system's temporary path. The process id in the
// name keeps runs in parallel processes apart, and TearDown also removes the directory after a
// failed assertion.
class BufferFileTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("nzbuf_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string File(const char* name) { return (dir / name).string(); }
};

TEST_F(BufferFileTest, SaveAndLoadRoundTripTheRawBytes)
{
    auto a = Bytes({0, 1, 254, 255, 7});
    a->SaveToFile(File("a.bin"));
    EXPECT_EQ(std::filesystem::file_size(File("a.bin")), 5u);
    // The file holds only the bytes, with no size or header, and loading does not resize. The
    // target needs its five bytes beforehand.
    auto b = TNZBlockBuffer::CreateSize(5);
    b->LoadFromFile(File("a.bin"));
    EXPECT_EQ(Contents(b), Contents(a));
    // A longer file fills only the buffer's present size.
    auto c = TNZBlockBuffer::CreateSize(3);
    c->LoadFromFile(File("a.bin"));
    EXPECT_EQ(Contents(c), (std::vector<std::uint8_t>{0, 1, 254}));
}

TEST_F(BufferFileTest, EmptyBufferSavesAnEmptyFile)
{
    // Having nothing to write is no error: the file is still created, with length 0.
    TNZBlockBuffer::Create()->SaveToFile(File("empty.bin"));
    EXPECT_EQ(std::filesystem::file_size(File("empty.bin")), 0u);
}

TEST_F(BufferFileTest, ShortFileIsAReadErrorAndLeavesTheBufferAlone)
{
    Bytes({1, 2, 3, 4})->SaveToFile(File("short.bin"));
    auto b = Bytes({9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    // The second owner makes an early detach visible. If loading made the storage private before
    // finding that 4 bytes cannot fill 10, the container would differ afterwards even though the
    // contents matched.
    auto sharer = TNZBlockBuffer::CreateEx(*b);
    TNZSmartBuffer* before = b->DataContainer();
    try {
        b->LoadFromFile(File("short.bin"));
        ADD_FAILURE() << "no read error";
    } catch (const platform::EReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
    EXPECT_EQ(b->DataContainer(), before); // not even made unique
    EXPECT_EQ(b->GetItem(0), 9);
}

TEST_F(BufferFileTest, MissingFileAndUncreatableFile)
{
    auto b = Bytes({1});
    EXPECT_THROW(b->LoadFromFile(File("missing.bin")), platform::EFOpenError);
    // Saving does not create missing directories, so this path fails with the create error,
    // distinct from the open error of a missing source.
    EXPECT_THROW(b->SaveToFile(File("no/such/dir.bin")), platform::EFCreateError);
}

TEST(BufferHandle, SequenceStampLivesInTheContainer)
{
    auto a = Bytes({1, 2});
    auto b = TNZBlockBuffer::CreateEx(*a);
    // The stamp belongs to the container, so what is set through one handle is read through the
    // other for as long as they share it.
    a->GetSequenceStamp()->SetAvailable(true);
    a->GetSequenceStamp()->SetBufferNumber(77);
    EXPECT_TRUE(b->GetSequenceStamp()->Available());
    EXPECT_EQ(b->GetSequenceStamp()->BufferNumber(), 77);
    b->SetItem(0, 5); // the clone starts with a cleared stamp
    EXPECT_FALSE(b->GetSequenceStamp()->Available());
    EXPECT_EQ(b->GetSequenceStamp()->BufferNumber(), 0);
}

TEST(BufferHandle, InterfaceIdsAreTheSystemsOwn)
{
    // Comparing with literals makes a single changed digit fail here. The text form has braces,
    // hyphens and upper-case digits.
    EXPECT_EQ(INZData::IID.ToString(), "{B9246BCA-4961-415C-945F-257B3EA0ECFC}");
    EXPECT_EQ(INZDataBuffer::IID.ToString(), "{CA519E69-AECD-43D8-89CF-3B55E15541ED}");
    EXPECT_EQ(INZGenericBuffer::IID.ToString(), "{D4612012-7681-404F-ACCB-1086DA16207B}");
    EXPECT_EQ(INZLinearDataBuffer::IID.ToString(), "{4C550C77-77FF-4AF4-A959-C1085B1DE2F4}");
    EXPECT_EQ(INZBlockBuffer::IID.ToString(), "{1D7F6725-9466-43E9-9B6C-164FAB691FEA}");
}

} // namespace
