// A game object with its fake host, level and score files in a temporary
// folder, and the scripted UI host with the program's own dialog templates.
#pragma once

#include "Fixtures.h"
#include "dialogs/DialogBoxes.h"
#include "framework/ui/UiHost.h"
#include "tests/support/ScriptedUiHost.h"
#include "game/CZbox.h"
#include "tests/support/FakeHost.h"
#include "tests/support/SessionDoor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ZbTest {

// Gives each dialog test a game, a fake host and an emptied stage of its own, and makes the
// scripted UI host the one the framework uses until the test ends. A test normally calls Levels
// first, then queues the steps for a box on ui, runs the box, and finishes with ExpectNoUiErrors.
// The members are constructed in declaration order, so game and templates outlive host and ui,
// which hold pointers to them.
class DialogBoxTest : public ::testing::Test {
protected:
    DialogBoxTest() : host(&game), ui(&templates)
    {
        std::string error;
        EXPECT_TRUE(templates.AddFolder(ZB_DIALOG_TEMPLATES, &error)) << error;
        // mkdtemp fills in the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/zb_dialogs_XXXXXX";
        folder = mkdtemp(pattern);
        Orbwright::SetUiHost(&ui);
        SessionOf(game).levelFilePath = Path("Test.lvl");
        game.DeriveFileNames();
    }
    ~DialogBoxTest() override
    {
        // The global pointer is cleared before ui is destroyed. The error_code overload keeps a
        // failed removal from throwing out of the destructor.
        Orbwright::SetUiHost(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    static void Write(const std::string& path, const Bytes& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    // Writes the level file (every level with a tank in its first cell) and
    // loads level `current` (0: none).
    void Levels(const std::vector<LevelSpec>& levels, int current = 1)
    {
        Bytes file = LevelFileBytes(levels);
        // A level takes 576 bytes and its board comes first, so the third level's first cell is
        // byte 1152.
        for (size_t i = 0; i < levels.size(); ++i)
            file[i * 576] = 1;
        Write(game.Session().levelFilePath, file);
        if (current > 0) {
            ASSERT_TRUE(game.JumpToLevel(current));
        }
        // Drops what loading recorded, so that LastWrite finds only what the box under test wrote.
        host.ClearRecords();
    }

    std::vector<std::string> Lines(Orbwright::HDLG dialog, int id = 801)
    {
        std::vector<std::string> lines;
        const int count = Orbwright::ListGetCount(dialog, id);
        for (int i = 0; i < count; ++i)
            lines.push_back(Orbwright::ListGetText(dialog, id, i));
        return lines;
    }

    void ExpectNoUiErrors()
    {
        // Steps left over count as a failure too: a box that closed early would otherwise go
        // unnoticed.
        EXPECT_TRUE(ui.Errors().empty()) << ui.ErrorText();
        EXPECT_TRUE(ui.ScriptDone()) << ui.StepsLeft() << " script steps left";
    }

    const FakeHost::SettingWrite* LastWrite(const std::string& name) const
    {
        // Searches from the newest write back, by name alone; null means the setting was not
        // written.
        for (auto it = host.settingWrites.rbegin(); it != host.settingWrites.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }

    ZbGame::CZbox game;
    FakeHost host;
    Orbwright::TemplateLibrary templates;
    Orbwright::ScriptedUiHost ui;
    std::string folder;
};

}  // namespace ZbTest
