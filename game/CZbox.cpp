// Construction, the host fallback and the virtual operations of CZbox that
// belong to no single rule.
#include "game/CZbox.h"

namespace {

// Used while no host is attached: every question fails, nothing is shown.
class NullHost final : public GameHost {
public:
    int ShowMessageBox(const std::u16string&, const std::u16string&, unsigned) override {
        return BoxResult::Error;
    }
    void Beep(unsigned) override {}
    void RaiseEvent(int) override {}
    void IssueCommand(int) override {}
    void SendPlaybackDialogCommand(int) override {}
    void CheckMenuItem(int, bool) override {}
    void EnableMenuItem(int, bool) override {}
    unsigned GetMenuState(int) override { return 0; }
    void UpdateTitle() override {}
    bool LoadSound(int) override { return false; }
    void PlaySound(int) override {}
    bool ReadBool(std::string_view, std::string_view, bool&) override { return false; }
    bool ReadInt(std::string_view, std::string_view, int&) override { return false; }
    bool ReadString(std::string_view, std::string_view, size_t, std::string&) override {
        return false;
    }
    void WriteBool(std::string_view, std::string_view, bool) override {}
    void WriteInt(std::string_view, std::string_view, int) override {}
    void WriteString(std::string_view, std::string_view, std::string_view) override {}
};

}  // namespace

CZbox::CZbox() {
    beam.owner = this;
    keyLog.assign(static_cast<size_t>(keyLogCapacity), 0);
    undoStore.assign(static_cast<size_t>(undoCapacity), BoardState{});
    board.tankX = 7;
    board.tankY = 15;
    board.tankDir = DirUp;
}

CZbox::~CZbox() = default;

GameHost& CZbox::H() {
    static NullHost nullHost;
    return host_ ? *host_ : nullHost;
}

void CZbox::PlayGameSound(int id) {
    if (id < 0 || id > Snd::Count) return;
    if (!sound || fastReplay || !soundSystemAvailable || soundLoadError != 0) return;
    H().PlaySound(id);
}

bool CZbox::LoadGameSounds() {
    if (soundLoadError == 0 && soundCount < Snd::Count) {
        for (int id = soundCount + 1; id <= Snd::Count; ++id) {
            if (!H().LoadSound(id)) {
                soundLoadError = soundCount + 1;
                break;
            }
            ++soundCount;
            soundLoaded[soundCount] = true;
        }
    }
    if (soundLoadError != 0) {
        H().ShowMessageBox(u"Loading Error", u"SFx Error", BoxType::Ok);
        return false;
    }
    return true;
}

void CZbox::BuildSpriteTable() {
    for (int n = 1; n <= 58; ++n) {
        spriteTable[n].x = (n - 1) % 10 * 32;
        spriteTable[n].y = (n - 1) / 10 * 32;
    }
    spriteTableReady = true;
}

void CZbox::TankDestroyed() { H().RaiseEvent(GameEvent::TankDestroyed); }
