// Replacing files whole: a full disk, a read-only folder or a writer that
// stops halfway never touches the old file, and leaves no temporary behind.
// Special files at a data path are refused at once.
#include "framework/io/AtomicFile.h"
#include "framework/io/NativeFileSystem.h"
#include "framework/io/WholeFile.h"

#include "SmallDisk.h"
#include "FileContents.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Orbwright;

namespace {

// The errno of replacing path with bytes (0: replaced).
int Replace(const std::string& path, const std::string& bytes)
{
    // Starts at -1 so that a success which forgets to set the code fails the check below.
    int code = -1;
    std::string error;
    const bool ok = WriteFileAtomically(path, bytes, &error, &code);
    EXPECT_EQ(ok, code == 0);
    if (!ok) {
        // A failure has to name the file in its message, since that text is what tells a user
        // which file was not written.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    return code;
}

// Keeps hidden names, leaving out just the two folder entries, so a temporary would show up
// whatever its name. The order is that of readdir, which is unspecified; callers compare a single
// name or the count.
std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

}  // namespace

TEST(AtomicFileWriter, FullDiskKeepsTheOldFileWholeAndSaysSo)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const std::string path = disk / "old.zpb";
    // The old file stays in place while its replacement is written, so the disk must hold both for
    // a while: 20000 and 200000 bytes together do not fit, 20000 and 30000 do.
    const std::string old(20000, 'o');
    Put(path, old);

    const std::string bigger(200000, 'n');
    EXPECT_EQ(Replace(path, bigger), ENOSPC);
    EXPECT_EQ(Contents(path), old);
    // The half-written temporary must be gone after the failure, or it would show here and go on
    // taking up space.
    EXPECT_EQ(FolderNames(disk.Path()), std::vector<std::string>{"old.zpb"});

    // With the space there, the same call goes through.
    const std::string fits(30000, 'f');
    EXPECT_EQ(Replace(path, fits), 0);
    EXPECT_EQ(Contents(path), fits);
}

TEST(AtomicFileWriter, ReadOnlyFolderKeepsTheOldFileAndSaysSo)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const std::string path = disk / "Zentrobox.hs";
    Put(path, "old");
    // The old file has to be put there first, as nothing can be created once the disk is
    // read-only.
    ASSERT_TRUE(disk.MakeReadOnly());
    EXPECT_EQ(Replace(path, "new"), EROFS);
    EXPECT_EQ(Contents(path), "old");
}

TEST(AtomicFileWriter, UncommittedWriterLeavesTheTargetAlone)
{
    TempDir dir;
    const std::string path = dir / "level.lvl";
    Put(path, "old");
    {
        // The inner block destroys the writer without a Commit, which must drop the temporary and
        // leave the target as it was.
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Begin(path, nullptr));
        ASSERT_TRUE(writer.Append("half", nullptr));
        EXPECT_EQ(FolderNames(dir.Path()).size(), 2u);  // the target and the live temporary
    }
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"level.lvl"});
}

TEST(AtomicFileWriter, ReplacementKeepsPermissionsAndLinks)
{
    TempDir dir;
    const std::string real = dir / "real.conf";
    const std::string link = dir / "link.conf";
    Put(real, "old");
    // 0640 differs from the 0644 or 0600 a fresh file usually gets, so the check below passes when
    // the mode is carried over from the old file.
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);

    AtomicFileWriter writer;
    // Begin is given the link, not the file. A rename over the link's own name would turn the link
    // into a plain file and leave real.conf with its old text.
    ASSERT_TRUE(writer.Begin(link, nullptr));
    // Two pieces, "ne" and "w", show that Append adds to what is there.
    ASSERT_TRUE(writer.Append("ne", nullptr));
    ASSERT_TRUE(writer.Append("w", nullptr));
    ASSERT_TRUE(writer.Commit(nullptr));

    struct stat info;
    // lstat looks at the link itself, while the stat below follows it to the real file.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(stat(real.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Contents(real), "new");
}

TEST(AtomicFileWriter, MissingFolderIsReported)
{
    TempDir dir;
    // The writer does not create missing folders; the caller gets ENOENT.
    EXPECT_EQ(Replace(dir / "no/such/file", "x"), ENOENT);
    NativeFileSystem native;
    EXPECT_FALSE(WriteWholeFile(&native, (dir / "no/such/file").c_str(), "x", 1));
}

TEST(AtomicFileWriter, StaleTemporariesAreOnlyOurOwn)
{
    TempDir dir;
    // A stale temporary is the target's full name, then ".tmp-", then exactly six letters or
    // digits. Each row marked false breaks one part of that pattern and must survive.
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"Settings.conf.tmp-a1B2c3", true},
        {"Settings.conf.tmp-ZZZZZZ", true},
        {"Settings.conf", false},
        {"Settings.conf.bad", false},
        {"Settings.conf.tmp-abc", false},     // not six characters
        {"Settings.conf.tmp-abc-de", false},  // not the random alphabet
        {"Settings.conf.backup", false},
        {"Other.conf.tmp-a1B2c3", false},  // another target's
        {"xSettings.conf.tmp-a1B2c3", false},
    };
    for (const auto& c : cases)
        Put(dir / c.name, "x");
    // The result is the number of files removed, here the first two rows.
    EXPECT_EQ(AtomicFileWriter::RemoveStaleTemporaries(dir / "Settings.conf"), 2);
    for (const auto& c : cases) {
        struct stat info;
        // A failing stat means the file is gone, which must agree with the row's flag.
        EXPECT_EQ(stat((dir / c.name).c_str(), &info) != 0, c.removed) << c.name;
    }
}

TEST(NativeFileSystem, SpecialFilesAreRefusedWithoutWaiting)
{
    TempDir dir;
    const std::string fifo = dir / "Zentrobox.lvl";
    const std::string zero = dir / "zero.lvl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to a device whose data never ends, so reading it whole would not finish. It
    // also shows that the check applies to what a link points to.
    ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);

    NativeFileSystem native;
    // Without a non-blocking open the FIFO would wait here for a writer forever.
    for (const std::string& path : {fifo, zero}) {
        // Cleared so that the EINVAL below comes from this Open and not from an earlier call.
        errno = 0;
        EXPECT_EQ(native.Open(path.c_str(), false), nullptr) << path;
        EXPECT_EQ(errno, EINVAL) << path;
        EXPECT_EQ(native.OpenReadWrite(path.c_str()), nullptr) << path;
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(ReadWholeFile(&native, path.c_str(), &bytes)) << path;
    }
    errno = 0;
    // A folder is refused too, but with its own code, EISDIR instead of EINVAL.
    EXPECT_EQ(native.Open(dir.Path().c_str(), false), nullptr);
    EXPECT_EQ(errno, EISDIR);
}
