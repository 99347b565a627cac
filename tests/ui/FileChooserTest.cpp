// The file chooser's rules on a real folder: filtering, the default
// extension, must-exist and overwrite questions, folders and patterns.
#include "framework/ui/FileChooser.h"
#include "framework/ui/UiHost.h"
#include "framework/ui/UiStrings.h"
#include "tests/support/ScriptedUiHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Orbwright;
using namespace Orbwright::Win32;
namespace fs = std::filesystem;

namespace {

// Each test works on its own real folder with a few small files and a scripted host that supplies
// the user's answers. No template folder is loaded, since the chooser and its questions need none
// here.
class FileChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("zb_ui_files_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name, so that listings hold
        // exactly the files made below.
        fs::remove_all(root);
        fs::create_directories(root / "Levels");
        // Each name serves a rule: an upper-case extension, two other file types, and a hidden
        // file that would match *.lvl.
        for (const char* name :
             {"Zentrobox.lvl", "Other.LVL", "notes.txt", "run_0001.zpb", ".hidden.lvl"})
            std::ofstream(root / name) << "x";
        host = std::make_unique<ScriptedUiHost>(&templates);
        SetUiHost(host.get());
    }
    void TearDown() override
    {
        // The current host is a plain pointer, so it is cleared before the fixture destroys the
        // object.
        SetUiHost(nullptr);
        fs::remove_all(root);
    }
    // A complete request that tests change in one or two fields to isolate the rule they check.
    OpenFileName LevelRequest(unsigned flags)
    {
        OpenFileName r;
        r.title = "Pick Zentrobox Level File";
        r.filters = {{"Level Files (*.lvl)", "*.lvl"}};
        r.defExt = "lvl";
        r.initialDir = root.string();
        r.file = "Zentrobox.lvl";
        r.flags = flags;
        return r;
    }
    fs::path root;
    TemplateLibrary templates;
    std::unique_ptr<ScriptedUiHost> host;
};

// Together these give 0x2081004, which the cancel test checks as a number; the save flags below
// give 0x2080006.
constexpr unsigned kOpenFlags =
    OFN_DONTADDTORECENT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
constexpr unsigned kSaveFlags =
    OFN_DONTADDTORECENT | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Reduces the entries to their names in listing order, so one comparison checks filtering and
// sorting together.
std::vector<std::string> Names(const FileChooserModel& model)
{
    std::vector<std::string> out;
    for (const auto& e : model.Entries())
        out.push_back(e.name);
    return out;
}

}  // namespace

TEST(FileFilters, ParseDoubleNullList)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded null characters; as a plain C string the text would end
    // after the first description. Entries are pairs of description and patterns, closed by an
    // empty one.
    const auto filters = ParseFilterList("Level Files (*.lvl)\0*.lvl\0All\0*.*;*\0\0"sv);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Level Files (*.lvl)");
    EXPECT_EQ(filters[0].patterns, "*.lvl");
    EXPECT_EQ(filters[1].patterns, "*.*;*");
    // A description without patterns gives no filter at all rather than half of one.
    EXPECT_TRUE(ParseFilterList("Broken\0"sv).empty());
}

TEST(FileFilters, PatternsIgnoreCase)
{
    EXPECT_TRUE(MatchesPatterns("A.LVL", "*.lvl"));
    // Patterns are separated by semicolons, and the space after one does not count.
    EXPECT_TRUE(MatchesPatterns("a.zpb", "*.lvl; *.zpb"));
    // A pattern has to cover the whole name, so an extension in the middle is not enough.
    EXPECT_FALSE(MatchesPatterns("a.lvl.bak", "*.lvl"));
    // As is usual on Windows, *.* also takes names without a dot.
    EXPECT_TRUE(MatchesPatterns("README", "*.*"));
}

TEST_F(FileChooser, ListsFoldersThenMatchingFiles)
{
    FileChooserModel model(LevelRequest(kOpenFlags), false);
    EXPECT_EQ(model.Folder(), root.string());
    EXPECT_EQ(model.Name(), "Zentrobox.lvl");
    // The parent entry and the folders come first and are not filtered. "Other.LVL" matches
    // despite its case, while ".hidden.lvl" is left out although its extension fits.
    const std::vector<std::string> expected = {"..", "Levels", "Other.LVL", "Zentrobox.lvl"};
    EXPECT_EQ(Names(model), expected);
}

TEST_F(FileChooser, OpenAddsTheDefaultExtensionAndReturnsTheFullPath)
{
    // The typed name has no extension, so "lvl" is added before the file is looked up, and the
    // caller gets the full path back.
    host->AnswerFile("Zentrobox");
    OpenFileName r = LevelRequest(kOpenFlags);
    r.file.clear();
    ASSERT_TRUE(GetOpenFileName(r));
    EXPECT_EQ(r.file, (root / "Zentrobox.lvl").string());
    EXPECT_TRUE(host->Errors().empty()) << host->ErrorText();
}

TEST_F(FileChooser, MissingFileIsRefusedThenAnotherNameIsTaken)
{
    // The answers are used in this order: the refusal shows a message, OK closes it, and the same
    // chooser call then takes the second name.
    host->AnswerFile("Nothing.lvl").AnswerMessage(IDOK).AnswerFile("Zentrobox.lvl");
    OpenFileName r = LevelRequest(kOpenFlags);
    ASSERT_TRUE(GetOpenFileName(r));
    EXPECT_EQ(r.file, (root / "Zentrobox.lvl").string());
    ASSERT_EQ(host->Messages().size(), 1u);
    EXPECT_EQ(host->Messages()[0].request.text,
              "Nothing.lvl\nFile not found.\nCheck the file name and try again.");
    EXPECT_TRUE(host->Errors().empty()) << host->ErrorText();
}

TEST_F(FileChooser, FrenchChosenSpeaksFrench)
{
    SetUiLanguage(UiLanguage::French);
    host->AnswerFile("Rien.lvl").AnswerMessage(IDOK).CancelFile();
    OpenFileName r = LevelRequest(kOpenFlags);
    // Without a filter and a title of its own, the request gets the chooser's built-in texts,
    // which follow the language.
    r.filters.clear();
    r.title.clear();
    EXPECT_FALSE(GetOpenFileName(r));
    // Built while French is still chosen, as the texts checked below depend on it. The second
    // argument true makes it a save chooser.
    const FileChooserModel model(r, true);
    // The language is shared by the whole program. It is set back before the ASSERT below, which
    // could leave the test early and hand French to the next one.
    SetUiLanguage(UiLanguage::English);
    ASSERT_EQ(host->Messages().size(), 1u);
    EXPECT_EQ(host->Messages()[0].request.text,
              "Rien.lvl\nFichier introuvable.\nV\xC3\xA9rifiez le nom du fichier et r\xC3\xA9"
              "essayez.");
    EXPECT_EQ(host->Messages()[0].request.buttons[0].label, "&OK");
    EXPECT_EQ(model.Title(), "Enregistrer sous");
    EXPECT_EQ(model.Filters()[0].description, "Tous les fichiers (*.*)");
    EXPECT_TRUE(host->Errors().empty()) << host->ErrorText();
}

TEST_F(FileChooser, CancelReturnsFalseAndKeepsTheName)
{
    host->CancelFile();
    OpenFileName r = LevelRequest(kOpenFlags);
    EXPECT_FALSE(GetOpenFileName(r));
    // A cancelled chooser leaves the caller's proposed name as it was, without turning it into a
    // full path.
    EXPECT_EQ(r.file, "Zentrobox.lvl");
    ASSERT_EQ(host->Files().size(), 1u);
    EXPECT_EQ(host->Files()[0].request.title, "Pick Zentrobox Level File");
    EXPECT_EQ(host->Files()[0].request.flags, 0x2081004u);
}

TEST_F(FileChooser, SaveOverAnExistingFileAsksFirst)
{
    OpenFileName r;
    r.filters = {{"Playback Files (*.zpb)", "*.zpb"}};
    r.defExt = "zpb";
    r.initialDir = root.string();
    r.file = "run_0001.zpb";
    r.flags = kSaveFlags;
    EXPECT_EQ(r.flags, 0x2080006u);
    // Answering No returns to the chooser instead of cancelling it. The second name gets its
    // extension first, so "run_0001" meets the same existing file and is asked about again.
    host->AnswerFile("run_0001.zpb")
        .AnswerMessage(IDNO)
        .AnswerFile("run_0001")
        .AnswerMessage(IDYES);
    ASSERT_TRUE(GetSaveFileName(r));
    EXPECT_EQ(r.file, (root / "run_0001.zpb").string());
    ASSERT_EQ(host->Messages().size(), 2u);
    EXPECT_EQ(host->Messages()[0].request.text,
              "run_0001.zpb already exists.\nDo you want to replace it?");
    // Buttons count from 0, so a careless Enter does not overwrite the file.
    EXPECT_EQ(host->Messages()[0].request.defaultButton, 1);  // No
    EXPECT_TRUE(host->Errors().empty()) << host->ErrorText();
}

TEST_F(FileChooser, SaveOfANewNameNeedsNoQuestion)
{
    OpenFileName r;
    r.defExt = "zpb";
    r.initialDir = root.string();
    r.flags = kSaveFlags;
    // A typed folder is taken relative to the current one, and the extension is added to the last
    // part. The overwrite flag is set, but no such file exists, so nothing is asked.
    host->AnswerFile("Levels/new");
    ASSERT_TRUE(GetSaveFileName(r));
    EXPECT_EQ(r.file, (root / "Levels" / "new.zpb").string());
    EXPECT_TRUE(host->Messages().empty());
}

TEST_F(FileChooser, FolderNamesAndPatternsKeepTheChooserOpen)
{
    FileChooserModel model(LevelRequest(kOpenFlags), false);
    // A name with wildcards replaces the file filter and chooses nothing; the folders stay in the
    // list.
    EXPECT_EQ(model.Submit("*.txt").outcome, FileChooserModel::Outcome::NewPattern);
    EXPECT_EQ(Names(model), (std::vector<std::string>{"..", "Levels", "notes.txt"}));
    EXPECT_EQ(model.Submit("Levels").outcome, FileChooserModel::Outcome::EnterFolder);
    EXPECT_EQ(model.Folder(), (root / "Levels").string());
    EXPECT_EQ(model.Submit("..").outcome, FileChooserModel::Outcome::EnterFolder);
    EXPECT_EQ(model.Folder(), root.string());
    // A name of blanks alone is neither a choice nor an error.
    EXPECT_EQ(model.Submit("   ").outcome, FileChooserModel::Outcome::Nothing);
    // The folder part is checked as well, and the refusal carries the message to be shown.
    const auto missingFolder = model.Submit("nowhere/x.lvl");
    EXPECT_EQ(missingFolder.outcome, FileChooserModel::Outcome::Refuse);
    EXPECT_NE(missingFolder.question.text.find("Path does not exist"), std::string::npos);
}

TEST_F(FileChooser, ProposedPathWithAFolderStartsThere)
{
    OpenFileName r = LevelRequest(kOpenFlags);
    r.initialDir.clear();
    // With no initial folder, the path is split: its folder becomes the starting one and only
    // "x.lvl" is proposed. That file need not exist.
    r.file = (root / "Levels" / "x.lvl").string();
    FileChooserModel model(r, false);
    EXPECT_EQ(model.Folder(), (root / "Levels").string());
    EXPECT_EQ(model.Name(), "x.lvl");
}
