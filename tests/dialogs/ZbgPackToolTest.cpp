// The packer as the build runs it.
#include "BitmapFixture.h"
#include "Fixtures.h"
#include "game/format/GraphicsSetFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace ZbGame;

using namespace ZbGame;
using namespace ZbTest;

namespace {

class ZbgPackTest : public ::testing::Test {
protected:
    ZbgPackTest()
    {
        // This is an array and not a pointer to a literal because mkdtemp writes the final name
        // over the X's. The result is copied into folder, which outlives the array.
        char pattern[] = "/tmp/zb_zbgpack_XXXXXX";
        folder = mkdtemp(pattern);
    }
    ~ZbgPackTest() override
    {
        // With an error_code a failed removal does not throw, which from a destructor would end
        // the test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    static void Write(const std::string& path, const std::string& text)
    {
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the packer starts.
        std::ofstream(path, std::ios::binary) << text;
    }
    static Bytes Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    int Run(const std::string& arguments)
    {
        // A shell reads this line, so callers have to quote values with spaces, such as 'Evening
        // light'.
        const std::string command =
            std::string("'") + ZB_ZBGPACK + "' " + arguments + " 2>/dev/null";
        // Compare the result with 0 only: it is a wait status, in which exit code 1 arrives as 256
        // on Linux.
        return std::system(command.c_str());
    }
    std::string folder;
};

TEST_F(ZbgPackTest, PacksTwoBitmapsWithTheTexts)
{
    // The pixel value changes with x and y, (10,3) being 73, so a shifted row or a swap with the
    // white mask would show.
    const Bytes sheet =
        Bmp24(320, 192, [](int x, int y) { return static_cast<uint32_t>(x * 7 + y); });
    const Bytes mask = Bmp24(320, 192, [](int, int) { return 0xFFFFFFu; });
    Write(Path("s.bmp"), std::string(sheet.begin(), sheet.end()));
    Write(Path("m.bmp"), std::string(mask.begin(), mask.end()));
    ASSERT_EQ(Run("--sheet " + Path("s.bmp") + " --mask " + Path("m.bmp") +
                  " --name Dusk --author 'Zentrobox team' --description 'Evening light' --out " +
                  Path("x.zbg")),
              0);
    EXPECT_EQ(Read(Path("x.zbg")),
              BuildZbg("Dusk", "Zentrobox team", "Evening light", sheet, mask));
}

TEST_F(ZbgPackTest, RefusesBadInput)
{
    Write(Path("set.zbgset"), "name = X\nauthor = Y\ndescription = Z\nstyle = nosuchstyle\n");
    Write(Path("bad.png"), "not a picture");
    EXPECT_NE(Run("--out " + Path("a.zbg")), 0);  // nothing to pack
    // All texts are given here, so the missing bitmaps are the reason for the refusal.
    EXPECT_NE(Run("--sheet " + Path("missing.bmp") + " --mask " + Path("missing.bmp") +
                  " --name N --author A --description D --out " + Path("b.zbg")),
              0);
    EXPECT_NE(Run("--set " + Path("set.zbgset") + " --png " + Path("bad.png") + " --out " +
                  Path("c.zbg")),
              0);
    EXPECT_NE(Run("--set " + Path("missing.zbgset") + " --png " + Path("bad.png") + " --out " +
                  Path("d.zbg")),
              0);
    // A refused run must leave no output file behind either.
    EXPECT_FALSE(std::filesystem::exists(Path("c.zbg")));
}

}  // namespace
