// Test doubles and fixtures for the shell: a scripted ShellUi that records
// every box in order, a window that records what it is asked, a sound
// recorder, the "MAIN" menu bar as the program builds it, a temporary
// folder with a level file written from text boards, and a fresh settings
// store in that folder.
#pragma once

#include "app/shell/FileDialogs.h"
#include "app/shell/GameSounds.h"
#include "app/shell/MainMenu.h"
#include "app/shell/Shell.h"
#include "app/shell/ShellUi.h"
#include "app/shell/ShellWindow.h"
#include "framework/io/ConfigFileStore.h"
#include "framework/ui/Menu.h"
#include "game/CZbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

// Everything the shell asked of the user, in order: "box:<caption>|<text>|<type>",
// "dialog:<name>", "modeless:<name>", "open:<title>", "save:<title>".
struct ScriptedUi : ZbApp::ShellUi {
    std::vector<std::string> log;
    std::deque<int> boxAnswers;                                        // message boxes, in order
    int defaultBoxAnswer = 7;                                          // IDNO
    std::map<std::string, std::deque<intptr_t>> dialogResults;         // by template
    intptr_t defaultDialogResult = -1;                                 // the box cannot be created
    std::function<void(const std::string&, ZbGame::CZbox&)> onDialog;  // runs inside a box
    std::deque<std::string> filePicks;                                 // "" cancels
    std::vector<ZbApp::FileRequest> fileRequests;
    std::vector<std::string> openModeless;
    std::vector<std::pair<std::string, int>> sentCommands;

    std::function<void(const std::string&)> onBox;  // runs while a message box is up
    int MessageBox(std::string_view text, std::string_view caption, unsigned type) override
    {
        log.push_back("box:" + std::string(caption) + "|" + std::string(text) + "|" +
                      std::to_string(type));
        if (onBox)
            onBox(log.back());
        if (boxAnswers.empty())
            return defaultBoxAnswer;
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    // Answered from boxAnswers as well: the index of the button.
    int ChooseButton(std::string_view text, std::string_view caption,
                     const std::vector<std::string>& labels) override
    {
        std::string line = "choice:" + std::string(caption) + "|" + std::string(text) + "|";
        for (const std::string& label : labels)
            line += label + ";";
        log.push_back(line);
        if (onBox)
            onBox(log.back());
        if (boxAnswers.empty())
            return -1;
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    intptr_t RunDialog(ZbGame::DialogName box, ZbGame::CZbox& game) override
    {
        const std::string name = box.templateName;
        log.push_back("dialog:" + name);
        if (onDialog)
            onDialog(name, game);
        auto it = dialogResults.find(name);
        if (it == dialogResults.end() || it->second.empty())
            return defaultDialogResult;
        const intptr_t result = it->second.front();
        it->second.pop_front();
        return result;
    }
    bool OpenModelessDialog(ZbGame::DialogName box, ZbGame::CZbox&) override
    {
        log.push_back(std::string("modeless:") + box.templateName);
        openModeless.push_back(box.templateName);
        return true;
    }
    bool SendDialogCommand(ZbGame::DialogName box, int command) override
    {
        sentCommands.emplace_back(box.templateName, command);
        return true;
    }
    // Lingering is logged as "linger:<seconds>"; onLinger sees the moment.
    std::function<void(double)> onLinger;
    bool Linger(double seconds) override
    {
        std::string text = std::to_string(seconds);
        text.erase(text.find_last_not_of('0') + 1);
        log.push_back("linger:" + text);
        if (onLinger)
            onLinger(seconds);
        return true;
    }
    unsigned lingerKey = 0;  // the key that "ends" every moment (0: its time)
    unsigned LingerEndKey() const override { return lingerKey; }
    bool ChooseFile(const ZbApp::FileRequest& request, std::string& path) override
    {
        log.push_back((request.save ? "save:" : "open:") + request.title);
        fileRequests.push_back(request);
        if (filePicks.empty() || filePicks.front().empty()) {
            if (!filePicks.empty())
                filePicks.pop_front();
            return false;
        }
        path = filePicks.front();
        filePicks.pop_front();
        return true;
    }
};

struct RecordingWindow : ZbApp::ShellWindow {
    bool quit = false;
    std::vector<int> sizes;
    int largestFitting = 3;  // sizes above it do not fit the screen
    std::string title;
    int titleUpdates = 0;
    bool menuAttached = true;
    int menuDetaches = 0;
    bool focused = true;
    float mouseX = 0, mouseY = 0;
    std::vector<std::string> pictures;

    void Quit() override { quit = true; }
    void SetSize(int size) override { sizes.push_back(size); }
    bool SizeFits(int size) const override { return size <= largestFitting; }
    void SetTitle(const std::string& utf8) override
    {
        title = utf8;
        ++titleUpdates;
    }
    std::string RenderSystemName() const override { return "GL"; }
    void AttachMenu(bool attached) override
    {
        menuAttached = attached;
        if (!attached)
            ++menuDetaches;
    }
    bool GetMousePosition(float& x, float& y) override
    {
        if (!focused)
            return false;
        x = mouseX;
        y = mouseY;
        return true;
    }
    bool picturesWork = false;  // SaveBoardPicture succeeds (and writes nothing)
    std::vector<std::string> savedPictures;
    bool SaveBoardPicture(const std::string& path, std::string& error) override
    {
        if (!picturesWork)
            return ZbApp::ShellWindow::SaveBoardPicture(path, error);
        savedPictures.push_back(path);
        return true;
    }
    bool ReplacePicture(ZbApp::LanguagePicture, const std::string& path) override
    {
        pictures.push_back(path);
        return false;
    }
};

struct RecordingSounds : ZbApp::GameSounds {
    std::vector<int> played;
    int beeps = 0;
    int missing = 0;  // Load fails for this id
    bool Load(int id) override { return id != missing; }
    void Play(int id) override { played.push_back(id); }
    void Beep() override { ++beeps; }
};

// The menu bar of resource "MAIN", with the run-time Language popup.
std::unique_ptr<Orbwright::Menu> MakeMainMenu();

// A board written in the board notation (tests/support/BoardRows.h), 16
// rows of 16 tokens (row y, column x); cells not given are ground.
struct LevelText {
    std::vector<std::string> rows;
    // Puts `token` into column x of row y.
    void Set(int x, int y, const std::string& token);
    std::string name = "Test Level";
    std::string hint;
    uint16_t difficulty = 2;
};

// A temporary folder holding "Test.lvl" and the settings file.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the level file (records in order) and points the game at it.
    void WriteLevels(const std::vector<LevelText>& levels);
    // Builds the shell (after any settings were stored) and starts it.
    void StartShell();
    // A settings store that reads what the shell wrote (a fresh load).
    std::unique_ptr<Orbwright::ConfigFileStore> ReloadedStore() const;

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    bool SettingsFileExists() const { return std::filesystem::exists(settingsPath_); }

    // Loads level n and carries out keys through the game tick.
    void PlayKeys(const std::vector<uint8_t>& keys);

    std::filesystem::path dir_;
    std::string settingsPath_;
    std::string levelPath_;
    std::unique_ptr<Orbwright::ConfigFileStore> store_;
    std::unique_ptr<Orbwright::Menu> menu_;
    ZbGame::CZbox game_;
    ScriptedUi ui_;
    RecordingWindow window_;
    RecordingSounds sounds_;
    std::unique_ptr<ZbApp::Shell> shell_;
};

// A level with the tank at (1,1) facing up and the flag far away.
LevelText OpenLevel(const std::string& name = "Open");
// A level where one step right puts the tank in the line of an anti-tank.
LevelText DeadlyLevel();

}  // namespace shelltest
