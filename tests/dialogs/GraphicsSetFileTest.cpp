/*
 * Checks how the header of a graphics set is built and read back. A set is 324 header bytes (40
 * for the name, 30 for the author, 250 for the description, 4 for the mask offset), then the
 * sheet, then the mask. Texts too long for their field are cut when written, and reading must stop
 * at the field's end.
 */
#include "BitmapFixture.h"
#include "Fixtures.h"
#include "game/format/GraphicsSetFile.h"

#include <gtest/gtest.h>

using namespace ZbGame;

using namespace ZbGame;
using namespace ZbTest;

TEST(ZbgFile, BuiltHeaderReadsBack)
{
    const Bytes sheet(100, 7), mask(30, 9);
    const Bytes file = BuildZbg("Moonlight", "Zentrobox team", "Night colours", sheet, mask);
    // The mask starts at 324 + 100 = 424, so byte 423 is the sheet's last.
    ASSERT_EQ(file.size(), 324u + 130u);
    StreamOver stream(file);
    ZbgHeader header;
    ASSERT_TRUE(ReadZbgHeader(*stream, header));
    EXPECT_EQ(header.name, "Moonlight");
    EXPECT_EQ(header.author, "Zentrobox team");
    EXPECT_EQ(header.description, "Night colours");
    EXPECT_EQ(header.maskOffset, 424u);
    EXPECT_EQ(file[424], 9);
    EXPECT_EQ(file[423], 7);
}

TEST(ZbgFile, LongTextsKeepTheirTerminator)
{
    const Bytes file = BuildZbg(std::string(60, 'n'), std::string(29, 'a') + "\xC3\xA9",
                                std::string(300, 'd'), {}, {});
    EXPECT_EQ(file[39], 0);
    EXPECT_EQ(file[69], 0);
    EXPECT_EQ(file[319], 0);
    const ZbgHeader header = ParseZbgHeader(file.data());
    EXPECT_EQ(header.name, std::string(39, 'n'));
    EXPECT_EQ(header.author, std::string(29, 'a'));  // no half character
    EXPECT_EQ(header.description.size(), 249u);
}

TEST(ZbgFile, UnterminatedHeaderStringsStayInTheirFields)
{
    Bytes header(324, 'x');
    const ZbgHeader parsed = ParseZbgHeader(header.data());
    EXPECT_EQ(parsed.name, std::string(40, 'x'));
    EXPECT_EQ(parsed.author, std::string(30, 'x'));
    EXPECT_EQ(parsed.description, std::string(250, 'x'));
}

TEST(ZbgFile, ShortFileHasNoHeader)
{
    // One byte less than a header needs.
    const Bytes file(323, 0);
    StreamOver stream(file);
    ZbgHeader header;
    EXPECT_FALSE(ReadZbgHeader(*stream, header));
}
