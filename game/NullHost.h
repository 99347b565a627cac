// NullHost: a GameHost that shows nothing, plays nothing and stores
// nothing; every question fails. The game object uses it while no host is
// attached, and the level audit plays its positions on it.
#pragma once

#include "game/GameHost.h"

namespace ZbGame {

class NullHost final : public GameHost {
public:
    int ShowMessageBox(const std::u16string&, const std::u16string&, unsigned) override
    {
        return Orbwright::Win32::IDNONE;
    }
    void Beep(unsigned) override {}
    void RaiseEvent(int) override {}
    void IssueCommand(int) override {}
    void SendPlaybackDialogCommand(int) override {}
    void CheckMenuItem(int, bool) override {}
    void EnableMenuItem(int, bool) override {}
    void UpdateTitle() override {}
    bool LoadSound(int) override { return false; }
    void PlaySound(int) override {}
    bool ReadBool(std::string_view, std::string_view, bool&) override { return false; }
    bool ReadInt(std::string_view, std::string_view, int&) override { return false; }
    bool ReadString(std::string_view, std::string_view, size_t, std::string&) override
    {
        return false;
    }
    void WriteBool(std::string_view, std::string_view, bool) override {}
    void WriteInt(std::string_view, std::string_view, int) override {}
    void WriteString(std::string_view, std::string_view, std::string_view) override {}
};

}  // namespace ZbGame
