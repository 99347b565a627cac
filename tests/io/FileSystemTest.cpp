// Sub-stream windows, directory mounts and the virtual file system's
// dispatch by mount name.
#include "framework/core/Crc32.h"
#include "framework/io/DirectoryMount.h"
#include "framework/io/MemoryStream.h"
#include "framework/io/NativeFileSystem.h"
#include "framework/io/SubStream.h"
#include "framework/io/VirtualFileSystem.h"
#include "framework/io/WholeFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace Orbwright;

namespace {

// Remembers every call and answers with a marker stream for paths it knows.
class RecordingFileSystem : public FileSystem {
public:
    // The calls list is borrowed and shared by several mounts, so one log shows the order in which
    // they were asked. The test must keep it alive as long as the mounts.
    explicit RecordingFileSystem(std::vector<std::string>* calls, std::string tag,
                                 std::string knows = "")
        : calls_(calls), tag_(std::move(tag)), knows_(std::move(knows))
    {
    }
    Stream* Open(const char* path, bool) override { return Answer("open", path); }
    Stream* Create(const char* path) override { return Answer("create", path); }
    Stream* OpenReadWrite(const char* path) override { return Answer("update", path); }
    // The two flags are dropped here, as the flag of Open is, so the log proves which mount got
    // which path but not which flags came with it.
    bool Exists(const char* path, bool, bool) override
    {
        calls_->push_back(tag_ + " exists " + path);
        return knows_ == path;
    }

private:
    // The call is logged before the path is compared, so a mount that answers null still leaves
    // its entry. The tests rely on that to see which mounts were tried and passed over.
    Stream* Answer(const char* what, const char* path)
    {
        calls_->push_back(tag_ + " " + what + " " + path);
        if (knows_ != path)
            return nullptr;
        // The stream's content is the mount's tag, so whoever reads it learns which mount
        // answered. The caller owns the new stream and has to release it.
        return new MemoryStream(tag_.data(), tag_.size());
    }

    std::vector<std::string>* calls_;
    std::string tag_;
    std::string knows_;
};

// Reads from the start wherever the stream stands, and leaves releasing it to the caller. The
// string gets its full size first, because Read fills existing bytes and does not grow it.
std::string Contents(Stream* stream)
{
    std::string text(stream->GetSize(), '\0');
    stream->Seek(0, SeekBegin);
    stream->Read(text.data(), text.size());
    return text;
}

}  // namespace

TEST(Crc32, KnownValues)
{
    EXPECT_EQ(Crc32(""), 0u);
    // This is the usual check value for CRC-32, so a different polynomial, bit order or final
    // inversion would show here.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    // Continuing over a second piece gives the CRC of the whole.
    EXPECT_EQ(Crc32("6789", 4, Crc32("12345")), 0xCBF43926u);
}

TEST(SubStream, WindowOfItsParent)
{
    // The window covers bytes 4 to 11 of these 16, which are "456789ab". Bytes on both sides of it
    // make a read that strays outside visible.
    std::string bytes = "0123456789abcdef";
    auto* parent = new MemoryStream(bytes.data(), bytes.size(), MemoryStream::AccessReadWrite);
    const Ref<SubStream> window(new SubStream(parent, 4, 8));
    parent->Release();  // the window keeps it alive

    // Eight bytes for the window and one that stays zero, which ends the string for EXPECT_STREQ.
    char buffer[9] = {};
    EXPECT_EQ(window->GetSize(), 8u);
    // A read is all or nothing: asking for 9 of 8 bytes returns 0 and leaves the position alone,
    // so the full read after it still starts at 0.
    EXPECT_EQ(window->Read(buffer, 9), 0u);  // more than the window holds
    EXPECT_EQ(window->Tell(), 0u);
    EXPECT_EQ(window->Read(buffer, 8), 8u);
    EXPECT_STREQ(buffer, "456789ab");
    // Three before the end is position 5 of the window and byte 9 of the parent. A read of 4 would
    // need byte 12, which the parent has but the window does not.
    ASSERT_TRUE(window->Seek(-3, SeekEnd));
    EXPECT_EQ(window->Read(buffer, 4), 0u);
    EXPECT_EQ(window->Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "9ab");

    ASSERT_TRUE(window->Seek(1, SeekBegin));
    // Position 1 of the window is byte 5 of the parent, so "56" becomes "XY" in the caller's own
    // memory.
    EXPECT_EQ(window->Write("XY", 2), 2u);
    EXPECT_EQ(bytes, "01234XY789abcdef");

    EXPECT_FALSE(window->SetSize(9));  // cannot grow
    EXPECT_TRUE(window->SetSize(2));
    // The write left the position at 3, past the new end of 2. Going back to 0 makes the next read
    // fail for its length alone: 3 bytes from a window of 2.
    ASSERT_TRUE(window->Seek(0, SeekBegin));
    EXPECT_EQ(window->Read(buffer, 3), 0u);
}

TEST(SubStream, WindowsOfOneParentReadFromSeveralThreads)
{
    // Four blocks of 1024 bytes, each filled with its own number, so a byte read through the wrong
    // window gives itself away.
    std::vector<uint8_t> bytes(4096);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i / 1024);
    auto* parent = new MemoryStream(bytes.data(), bytes.size());
    std::vector<std::thread> threads;
    // Each thread counts only in its own element, so no lock is needed, and the totals are
    // compared after the joins.
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t) {
        // The loop counter is captured by value because it moves on while the thread runs. The
        // rest is captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            // Each thread makes and releases its own window, so the parent's reference count is
            // changed from several threads as well as its data being read.
            auto* window = new SubStream(parent, static_cast<uint64_t>(t) * 1024, 1024);
            for (int round = 0; round < 200; ++round) {
                uint8_t chunk[64];
                // Offsets step by 64 and wrap after 16 rounds, so the highest is 960 and a read of
                // 64 bytes always fits. If windows shared one position, another thread could move
                // it between this seek and the read.
                window->Seek((round * 64) % 1024, SeekBegin);
                if (window->Read(chunk, 64) != 64)
                    ++bad[t];
                for (uint8_t b : chunk)
                    bad[t] += b != t;
            }
            window->Release();
        });
    }
    for (auto& thread : threads)
        thread.join();
    // The creator's reference is held until all threads are done, so the parent exists whenever
    // one of them builds its window.
    parent->Release();
    EXPECT_EQ(bad, std::vector<int>(4, 0));
}

TEST(VirtualFileSystem, DispatchesByFirstComponent)
{
    // Declared before the file system so that it is destroyed after it, and the mounts never hold
    // a pointer to a dead log.
    std::vector<std::string> calls;
    VirtualFileSystem vfs;
    // Two mounts may share "/". They are asked in the order they were mounted until one returns a
    // stream.
    vfs.Mount(new RecordingFileSystem(&calls, "root1"), "/");
    vfs.Mount(new RecordingFileSystem(&calls, "root2", "/levels/a.lvl"), "/");
    vfs.Mount(new RecordingFileSystem(&calls, "user", "/Settings.conf"), "/User");

    Stream* settings = vfs.Open("/User/Settings.conf", false);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Contents(settings), "user");
    settings->Release();
    // One entry only: the named mount gets the path without its own name, and the roots are not
    // asked.
    EXPECT_EQ(calls, std::vector<std::string>{"user open /Settings.conf"});

    calls.clear();
    Stream* level = vfs.Open("/levels/a.lvl", false);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Contents(level), "root2");
    level->Release();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"root1 open /levels/a.lvl", "root2 open /levels/a.lvl"}));

    calls.clear();
    Stream* created = vfs.Create("levels/a.lvl");  // no leading "/": one is added for the roots
    ASSERT_NE(created, nullptr);
    created->Release();
    EXPECT_EQ(calls, (std::vector<std::string>{"root1 create /levels/a.lvl",
                                               "root2 create /levels/a.lvl"}));

    calls.clear();
    EXPECT_FALSE(vfs.Exists("/User/missing", true, true));
    EXPECT_EQ(calls,
              std::vector<std::string>{"user exists /missing"});  // no fall-back to the roots
    calls.clear();
    // Nothing follows the mount name here, so the mount is handed an empty path and the log entry
    // ends in a blank.
    EXPECT_EQ(vfs.OpenReadWrite("/User"), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"user update "});
}

TEST(VirtualFileSystem, NamesWithEqualKeysShareAMount)
{
    // Mounts are found by the CRC of their name alone.
    EXPECT_EQ(VirtualFileSystem::MountKey("User"), ~Crc32("User"));
    std::vector<std::string> calls;
    VirtualFileSystem vfs;
    vfs.Mount(new RecordingFileSystem(&calls, "docs"), "Documents");  // leading "/" optional
    // This mount was given no path to know, so it answers null and there is no stream to release.
    vfs.Open("/Documents/x", false);
    EXPECT_EQ(calls, std::vector<std::string>{"docs open /x"});
}

TEST(DirectoryMount, CreateMakesTheFoldersOnTheWay)
{
    TempDir dir;
    NativeFileSystem native;
    DirectoryMount mount(&native, dir.Path().c_str());
    Stream* stream = mount.Create("/a/b/c.txt");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Write("hello", 5), 5u);
    stream->Release();
    // The folders are checked through the native file system with full paths, so the mount's own
    // path mapping is not used to prove itself.
    EXPECT_TRUE(native.Exists((dir / "a").c_str(), false, true));
    EXPECT_TRUE(native.Exists((dir / "a/b").c_str(), false, true));
    EXPECT_TRUE(mount.Exists("/a/b/c.txt", true, false));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(&mount, "/a/b/c.txt", &bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
    // Open does not make folders.
    EXPECT_EQ(mount.Open("/x/y.txt", true), nullptr);
}

TEST(DirectoryMount, VirtualFileSystemOverRealFolders)
{
    TempDir dir;
    NativeFileSystem native;
    // The folders behind both mounts are made first, so the writes below depend only on the
    // dispatch.
    NativeFileSystem::CreateDirectories((dir / "work").c_str());
    NativeFileSystem::CreateDirectories((dir / "user").c_str());
    VirtualFileSystem vfs;
    vfs.Mount(new DirectoryMount(&native, (dir / "work").c_str()), "/");
    vfs.Mount(new DirectoryMount(&native, (dir / "user").c_str()), "/User");

    ASSERT_TRUE(WriteWholeFile(&vfs, "/User/Settings.conf", "u", 1));
    // No mount is called "Zentrobox.lvl", so the whole path goes to the root mount and the file
    // lands in "work".
    ASSERT_TRUE(WriteWholeFile(&vfs, "/Zentrobox.lvl", "w", 1));
    EXPECT_TRUE(native.Exists((dir / "user/Settings.conf").c_str(), true, false));
    EXPECT_TRUE(native.Exists((dir / "work/Zentrobox.lvl").c_str(), true, false));
    // The bare mount name counts as a folder: the mount answers for the directory it stands on.
    EXPECT_TRUE(vfs.Exists("/User", false, true));
    EXPECT_FALSE(vfs.Exists("/Documents", false, true));  // no such mount, no such folder
}

TEST(WholeFile, RefusesFilesAboveTheLimit)
{
    TempDir dir;
    NativeFileSystem native;
    const std::string path = dir / "f";
    ASSERT_TRUE(WriteWholeFile(&native, path.c_str(), "0123456789", 10));
    std::vector<uint8_t> bytes;
    // The limit is inclusive: a file of 10 bytes is refused at 9 and read at 10.
    EXPECT_FALSE(ReadWholeFile(&native, path.c_str(), &bytes, 9));
    EXPECT_TRUE(ReadWholeFile(&native, path.c_str(), &bytes, 10));
    EXPECT_FALSE(ReadWholeFile(&native, (dir / "missing").c_str(), &bytes));
}
