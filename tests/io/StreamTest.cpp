// Memory streams, sub-streams and native files: all-or-nothing moves,
// seek origins and the three ways of opening a file.
#include "framework/io/Blob.h"
#include "framework/io/MemoryStream.h"
#include "framework/io/NativeFileSystem.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orbwright;

namespace {

// Byte i holds i modulo 256, so a value read back tells which offset it came from. With at most
// 100 bytes in use here, no value occurs twice.
std::vector<uint8_t> Bytes(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

// Leaves the position at the end of what it read and does not restore it. The string starts as
// zero bytes, so a refused read shows up as a mismatch in the caller's comparison.
std::string ReadAll(Stream* stream)
{
    std::string text(stream->GetSize(), '\0');
    stream->Seek(0, SeekBegin);
    stream->Read(text.data(), text.size());
    return text;
}

}  // namespace

TEST(MemoryStream, ReadThatDoesNotFitMovesNothing)
{
    auto bytes = Bytes(100);
    const Ref<MemoryStream> stream(new MemoryStream(bytes.data(), bytes.size()));
    ASSERT_TRUE(stream->Seek(95, SeekBegin));
    // Zeroed so that an untouched buffer can be told from one that received byte 95.
    uint8_t buffer[10] = {};
    // 95 + 10 = 105 passes the end at 100, so the result is 0 and not the 5 bytes that remain.
    EXPECT_EQ(stream->Read(buffer, 10), 0u);
    EXPECT_EQ(stream->Tell(), 95u);
    EXPECT_EQ(buffer[0], 0);
    // A read that ends exactly at the end still fits.
    EXPECT_EQ(stream->Read(buffer, 5), 5u);
    EXPECT_EQ(buffer[0], 95);
    EXPECT_EQ(stream->Tell(), 100u);
}

TEST(MemoryStream, SeekOrigins)
{
    auto bytes = Bytes(100);
    const Ref<MemoryStream> stream(new MemoryStream(bytes.data(), bytes.size()));
    // The offset is added to the size: 100 - 5 = 95.
    ASSERT_TRUE(stream->Seek(-5, SeekEnd));
    EXPECT_EQ(stream->Tell(), 95u);
    uint8_t buffer[6];
    // Six bytes from 95 would end at 101. The refused read leaves the position at 95, which the
    // next relative seek starts from.
    EXPECT_EQ(stream->Read(buffer, 6), 0u);
    ASSERT_TRUE(stream->Seek(-10, SeekCurrent));
    EXPECT_EQ(stream->Tell(), 85u);
    // 3 names none of the origins, so the seek fails and must not move the position.
    EXPECT_FALSE(stream->Seek(0, 3));
    EXPECT_EQ(stream->Tell(), 85u);
}

TEST(MemoryStream, PositionsFarOutsideNeverReach)
{
    auto bytes = Bytes(16);
    const Ref<MemoryStream> stream(
        new MemoryStream(bytes.data(), bytes.size(), MemoryStream::AccessReadWrite));
    uint8_t buffer[4] = {};
    // Seek accepts these offsets, and Read and Write do the range check. Comparing only position +
    // 4 with the size would let -4 through, since it ends at 0, and INT64_MAX + 4 overflows a
    // signed sum. 17 lies just past the end.
    for (int64_t offset : {int64_t{-1}, int64_t{-4}, INT64_MAX, INT64_MIN, int64_t{17}}) {
        ASSERT_TRUE(stream->Seek(offset, SeekBegin));
        EXPECT_EQ(stream->Read(buffer, 4), 0u) << offset;
        EXPECT_EQ(stream->Write(buffer, 4), 0u) << offset;
    }
}

TEST(MemoryStream, AccessBitsAndNoGrowth)
{
    auto bytes = Bytes(8);
    auto* readOnly = new MemoryStream(bytes.data(), bytes.size(), MemoryStream::AccessRead);
    EXPECT_EQ(readOnly->Write("x", 1), 0u);
    EXPECT_EQ(bytes[0], 0);
    readOnly->Release();

    // The stream works directly on the caller's block, which is why the test can look for its
    // writes in bytes.
    const Ref<MemoryStream> writeOnly(
        new MemoryStream(bytes.data(), bytes.size(), MemoryStream::AccessWrite));
    uint8_t b;
    EXPECT_EQ(writeOnly->Read(&b, 1), 0u);
    ASSERT_TRUE(writeOnly->Seek(6, SeekBegin));
    // 6 + 3 = 9 passes the 8-byte block, so nothing is written and the position stays at 6. The
    // next two bytes then fill the block to its end.
    EXPECT_EQ(writeOnly->Write("abc", 3), 0u);
    EXPECT_EQ(writeOnly->Write("ab", 2), 2u);
    EXPECT_EQ(bytes[6], 'a');
    // Shrinking works, growing beyond the block the stream was made over does not.
    EXPECT_TRUE(writeOnly->SetSize(4));
    EXPECT_EQ(writeOnly->GetSize(), 4u);
    // Going back to 8 after shrinking to 4 works because the limit is the original block, not the
    // current size.
    EXPECT_TRUE(writeOnly->SetSize(8));
    EXPECT_FALSE(writeOnly->SetSize(9));
}

TEST(MemoryStream, KeepsItsOwnerAlive)
{
    Blob* blob = Blob::Allocate(4);
    ASSERT_NE(blob, nullptr);
    auto* stream = MemoryStream::OverBlob(blob);
    // One reference is the caller's, the other the stream's. After the release below, only the
    // stream keeps the bytes in memory.
    EXPECT_EQ(blob->GetRefCount(), 2u);
    blob->Release();
    EXPECT_EQ(stream->Write("abcd", 4), 4u);
    // The write left the position at 4, where a read of 4 would not fit.
    stream->Seek(0, SeekBegin);
    // The fifth byte stays zero and ends the text for the string comparison.
    char text[5] = {};
    EXPECT_EQ(stream->Read(text, 4), 4u);
    EXPECT_STREQ(text, "abcd");
    stream->Release();
}

// The steps build on each other through one path: each stream is released before the file is
// opened again, so the next one finds finished contents.
TEST(NativeFileSystem, OpenModes)
{
    TempDir dir;
    NativeFileSystem fs;
    const std::string path = dir / "scores.hs";

    EXPECT_EQ(fs.Open(path.c_str(), false), nullptr);  // reading needs the file

    Stream* created = fs.Create(path.c_str());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Write("0123456789", 10), 10u);
    created->Release();

    // Read-write keeps the contents and writes in place.
    Stream* update = fs.OpenReadWrite(path.c_str());
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->GetSize(), 10u);
    ASSERT_TRUE(update->Seek(4, SeekBegin));
    EXPECT_EQ(update->Write("ab", 2), 2u);
    // The two bytes at offset 4 replace "45", and the length stays 10.
    EXPECT_EQ(ReadAll(update), "0123ab6789");
    update->Release();

    // Read-write creates a missing file.
    const std::string fresh = dir / "fresh.hs";
    Stream* made = fs.OpenReadWrite(fresh.c_str());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSize(), 0u);
    made->Release();
    // The flags ask for files and for directories, in that order.
    EXPECT_TRUE(fs.Exists(fresh.c_str(), true, false));

    // Opening for writing empties the file.
    Stream* write = fs.Open(path.c_str(), true);
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->GetSize(), 0u);
    write->Release();

    const Ref<Stream> read(fs.Open(path.c_str(), false));
    ASSERT_NE(read.get(), nullptr);
    EXPECT_EQ(read->Write("x", 1), 0u);
}

TEST(NativeFileSystem, ExistsDistinguishesFilesAndDirectories)
{
    TempDir dir;
    NativeFileSystem fs;
    const std::string file = dir / "f";
    fs.Create(file.c_str())->Release();
    // Path returns a reference to the string inside dir, so this pointer holds as long as dir
    // does.
    const char* d = dir.Path().c_str();
    EXPECT_TRUE(fs.Exists(file.c_str(), true, false));
    EXPECT_FALSE(fs.Exists(file.c_str(), false, true));
    EXPECT_TRUE(fs.Exists(d, false, true));
    EXPECT_FALSE(fs.Exists(d, true, false));
    EXPECT_TRUE(fs.Exists(d, true, true));
    EXPECT_FALSE(fs.Exists((dir / "missing").c_str(), true, true));
    EXPECT_EQ(fs.Open(d, false), nullptr);  // a directory is no stream
}

TEST(FileStream, TruncateAndSetSize)
{
    TempDir dir;
    NativeFileSystem fs;
    // Declared after dir and so destroyed before it: the file is closed by the time the folder is
    // removed.
    const Ref<Stream> stream(fs.Create((dir / "t").c_str()));
    ASSERT_NE(stream.get(), nullptr);
    stream->Write("0123456789", 10);
    ASSERT_TRUE(stream->Seek(6, SeekBegin));
    // The cut is made at the current position, so 6 leaves "012345".
    EXPECT_TRUE(stream->Truncate());
    EXPECT_EQ(stream->GetSize(), 6u);
    stream->Seek(2, SeekBegin);
    EXPECT_TRUE(stream->SetSize(4));  // the default: seek, truncate, seek back
    // A position of 4 here would mean that the seek back was left out.
    EXPECT_EQ(stream->Tell(), 2u);
    EXPECT_EQ(ReadAll(stream.get()), "0123");
}
