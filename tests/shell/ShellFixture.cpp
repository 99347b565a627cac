#include "ShellFixture.h"

#include "game/GameTypes.h"
#include "game/format/BoardNotation.h"
#include "tests/support/BoardRows.h"
#include "tests/support/SessionDoor.h"

#include <algorithm>

#include <unistd.h>

using namespace ZbGame;

using namespace ZbApp;

namespace shelltest {

using namespace Orbwright::Win32;

// The ids are the command numbers the shell works with, and the gray and check marks are the state
// before a game starts. Each popup is filled before it is appended, since the move leaves its
// pointer empty.
std::unique_ptr<Orbwright::Menu> MakeMainMenu()
{
    auto bar = std::make_unique<Orbwright::Menu>();

    auto game = std::make_unique<Orbwright::Menu>();
    game->AppendString(101, "&New\tF2");
    game->AppendString(106, "&Load Level...\tL");
    game->AppendString(107, "&Skip Level\tS");
    game->AppendString(119, "&Previous Level\tP");
    game->AppendString(118, "Last Level Playe&d\tBkSp", MF_GRAYED);
    game->AppendSeparator();
    game->AppendString(108, "&Open Data File...\tO");
    game->AppendSeparator();
    game->AppendString(113, "&View High Scores\tV");
    game->AppendString(906, "&Global High Score List\tG");
    game->AppendSeparator();
    game->AppendString(123, "&Record Game\tF5");
    game->AppendString(117, "S&ave Recording\tF6", MF_GRAYED);
    game->AppendString(125, "Resume Re&cording\tF8");
    game->AppendString(114, "Play&back Game...\tF7");
    game->AppendSeparator();
    game->AppendString(126, "Pr&int GameBoard");
    game->AppendSeparator();
    game->AppendString(103, "&Exit");
    bar->AppendPopup(std::move(game), "&Game");

    auto move = std::make_unique<Orbwright::Menu>();
    move->AppendString(105, "&ReStart\tR");
    move->AppendString(110, "&Undo Last Move/Shot\tU", MF_GRAYED);
    move->AppendString(130, "Re&do\tCtrl+Y", MF_GRAYED);
    move->AppendString(111, "&Save Position\tCtrl+C");
    move->AppendString(112, "Restore &Position\tCrtl+V", MF_GRAYED);
    move->AppendString(124, "RePla&y\tF4");
    bar->AppendPopup(std::move(move), "&Move");

    auto options = std::make_unique<Orbwright::Menu>();
    options->AppendString(104, "&Animation\tA", MF_CHECKED);
    options->AppendString(102, "Soun&d\tN", MF_CHECKED);
    options->AppendString(109, "&Remember Last Level", MF_CHECKED);
    options->AppendString(116, "S&kip Completed Levels");
    options->AppendString(115, "Au&toRecord");
    options->AppendString(127, "Disable &Warnings");
    options->AppendSeparator();
    auto size = std::make_unique<Orbwright::Menu>();
    size->AppendString(120, "&Small", MF_CHECKED);
    size->AppendString(121, "&Medium");
    size->AppendString(122, "&Large");
    options->AppendPopup(std::move(size), "&Size");
    options->AppendString(225, "Change &Difficulty...\tD");
    options->AppendString(226, "Change &Graphics ...\tCtrl+G");
    bar->AppendPopup(std::move(options), "&Options");

    bar->AppendString(201, "&Editor [F9]");

    auto help = std::make_unique<Orbwright::Menu>();
    help->AppendString(301, "&Hint\tH");
    help->AppendSeparator();
    help->AppendString(902, "&Index");
    help->AppendString(907, "&Quick Help\tF1");
    help->AppendString(904, "&Revisions (History)");
    help->AppendSeparator();
    help->AppendString(901, "&About");
    bar->AppendPopup(std::move(help), "&Help");

    // Comes last, when all popups hang on the bar; a menu loaded from the resources gets the same
    // call.
    MainMenu::Prepare(*bar);
    return bar;
}

namespace {

// Copies at most size - 1 bytes, so the field ends in a zero: a text of 25 characters in a field
// of 20 keeps 19. The size must be at least 1, because size - 1 would wrap round at 0.
void CopyText(char* field, size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

// A walled board of 16 by 16 with the tank at (1, 1) and the flag at (14, 14). The rows add up as
// 1 + 1 + 12 + 1 + 1 = 16.
LevelText OpenLevel(const std::string& name)
{
    LevelText level;
    level.name = name;
    level.rows = {
        "# # # # # # # # # # # # # # # #",
        "# @ . . . . . . . . . . . . . #",
    };
    for (int y = 2; y < 14; ++y)
        level.rows.push_back("# . . . . . . . . . . . . . . #");
    level.rows.push_back("# . . . . . . . . . . . . . F #");
    level.rows.push_back("# # # # # # # # # # # # # # # #");
    return level;
}

// Replaces one square. A y outside the board makes rows.at throw; x must be 0 or more.
void LevelText::Set(int x, int y, const std::string& token)
{
    std::vector<std::string_view> tokens = ZbGame::RowTokens(rows.at(static_cast<size_t>(y)));
    // A row that is too short grows with open ground: 3 tokens and x = 5 give 6.
    tokens.resize(std::max(tokens.size(), static_cast<size_t>(x) + 1), ".");
    tokens[static_cast<size_t>(x)] = token;
    // The tokens are views into the old row, so the new one is put together apart and stored at
    // the end.
    std::string row;
    for (std::string_view t : tokens) {
        if (!row.empty())
            row += ' ';
        row += t;
    }
    rows[static_cast<size_t>(y)] = row;
}

LevelText DeadlyLevel()
{
    // The tank starts in column 1, out of the line of fire; rows 2 to 7 of column 2 are open, so a
    // step to (2, 1) is deadly.
    LevelText level = OpenLevel("Deadly");
    // Column 2, far below the tank's row: an anti-tank looking up.
    level.Set(2, 8, "A^");
    return level;
}

void ShellTest::SetUp()
{
    // Without a stored language the desktop's decides: the tests start from
    // an English desktop whatever the machine's own is.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        unsetenv(name);
    // LANG counts only when the three variables above are not set, as they come before it.
    setenv("LANG", "C.UTF-8", 1);
    // mkdtemp writes the folder's name over the six X, so this has to be a writable array.
    char pattern[] = "/tmp/zb_shell_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    dir_ = made;
    settingsPath_ = Path("Settings.conf");
    store_ = std::make_unique<Orbwright::ConfigFileStore>(settingsPath_.c_str());
    menu_ = MakeMainMenu();
}

void ShellTest::TearDown()
{
    shell_.reset();
    // With an error code remove_all does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

// Writes the records one after the other, level 1 first, over the file of an earlier call.
void ShellTest::WriteLevels(const std::vector<LevelText>& levels)
{
    levelPath_ = Path("Test.lvl");
    std::ofstream out(levelPath_, std::ios::binary);
    for (const LevelText& text : levels) {
        LevelRecord record = LevelFromRows(text.rows);
        CopyText(record.name, sizeof record.name, text.name);
        CopyText(record.hint, sizeof record.hint, text.hint);
        CopyText(record.author, sizeof record.author, "Tester");
        record.difficulty = text.difficulty;
        out.write(reinterpret_cast<const char*>(&record), sizeof record);
    }
    // Closed before the game learns the path, so that it finds the whole file on disk.
    out.close();
    SessionOf(game_).levelFilePath = levelPath_;
    game_.DeriveFileNames();
}

void ShellTest::StartShell()
{
    shell_ = std::make_unique<Shell>(game_, *menu_, ui_, window_, store_.get(), &sounds_,
                                     std::string(ZB_SOURCE_DIR) + "/resources/languages");
    shell_->SetRootFolder(dir_.string());
    const std::string levelPath = game_.Session().levelFilePath;
    shell_->StartGame();
    shell_->ApplyStoredSizeAndLanguage();
    // Without WriteLevels the path is empty and the session keeps what StartGame chose.
    if (!levelPath_.empty()) {
        SessionOf(game_).levelFilePath = levelPath_;
        game_.DeriveFileNames();
    }
}

// Reads the file anew, so a test sees what was really saved and not what store_ holds in memory.
std::unique_ptr<Orbwright::ConfigFileStore> ShellTest::ReloadedStore() const
{
    return std::make_unique<Orbwright::ConfigFileStore>(settingsPath_.c_str());
}

// Queues the keys, then ticks until they are carried out, the game stops, or 400 ticks have
// passed. A box such as the death box opens during one of these ticks.
void ShellTest::PlayKeys(const std::vector<uint8_t>& keys)
{
    for (uint8_t key : keys)
        game_.AppendKey(key);
    for (int i = 0; i < 400 && game_.Session().running; ++i) {
        // The last key counts as carried out while its move or shot may still be under way, hence
        // AtRest as well.
        const bool idle =
            game_.board.replayPos >= static_cast<uint32_t>(game_.Session().keyLogLength) &&
            game_.AtRest();
        if (idle)
            break;
        game_.GameTick();
    }
}

}  // namespace shelltest
