// Construction, the host fallback and the virtual operations of CZbox that
// belong to no single rule.
#include "game/CZbox.h"
#include "game/NullHost.h"

namespace ZbGame {

using namespace Orbwright::Win32;

CZbox::CZbox()
{
    // The beam points back to this object, one reason it must not be copied.
    beam.owner = this;
    keyLog.assign(static_cast<size_t>(keyLogCapacity), 0);
    undoStore.assign(static_cast<size_t>(undoCapacity), BoardState{});
    board.tankX = 7;
    board.tankY = 15;
    board.tankDir = DirUp;
}

CZbox::~CZbox() = default;

GameHost& CZbox::H()
{
    static NullHost nullHost;
    return host_ ? *host_ : nullHost;
}

void CZbox::PlayGameSound(int id)
{
    if (id < 0 || id > Snd::Count)
        return;
    // A single failed load mutes all sounds.
    if (!options.sound || fastReplay || !soundSystemAvailable || soundLoadError != 0)
        return;
    H().PlaySound(id);
}

bool CZbox::LoadGameSounds()
{
    // Loads in order and stops at the first failure: if sound 5 fails, soundCount stays 4 and the
    // error is 5. Later calls then load nothing and show the box again.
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
        H().ShowMessageBox(u"Loading Error", u"SFx Error", MB_OK);
        return false;
    }
    return true;
}

void CZbox::BuildSpriteTable()
{
    for (int n = 1; n <= 58; ++n) {
        // Ten sprites to a row, 32 pixels apart whatever the window's tile size: sprite 37 lies at
        // x 192, y 96.
        layout.spriteTable[n].x = (n - 1) % 10 * 32;
        layout.spriteTable[n].y = (n - 1) / 10 * 32;
    }
    layout.spriteTableReady = true;
}

void CZbox::TankDestroyed()
{
    // Only tells the host; ResolveDeath stops the game afterwards.
    H().RaiseEvent(GameEvent::TankDestroyed);
}

}  // namespace ZbGame
