// A board that uses every drawing path at once: all 57 sprites, transparent
// objects over floors, tunnels of all eight colours (some under blocks), the
// crosshair and a turned beam through a lit crystal.
#pragma once

#include "game/CZbox.h"
#include "game/ObjectTables.h"
#include "tests/support/SessionDoor.h"

inline void FillBusyBoard(ZbGame::CZbox& game)
{
    SessionOf(game).levelNumber = 1;
    game.SetQuickHelp(false);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
            const int i = x * 16 + y;
            int sprite = 1 + (i % 57);
            game.Object(x, y) = 0;
            game.Floor(x, y) = 0;
            game.FloorSprite(x, y) = 1;
            if (sprite == ZbGame::kTunnelSprite || (i % 7) == 0) {
                sprite = ZbGame::kTunnelSprite;
                game.Object(x, y) = uint8_t(64 + 2 * (i % 8));
            } else if (ZbGame::IsTransparentSprite(sprite) && (i % 3) == 0) {
                // A block or gun standing on a tunnel: the fill shows under it.
                game.Floor(x, y) = uint8_t(64 + 2 * ((i / 3) % 8));
                game.FloorSprite(x, y) = ZbGame::kTunnelSprite;
            } else if (ZbGame::IsTransparentSprite(sprite) && (i % 3) == 1) {
                game.FloorSprite(x, y) = 56;  // ice
            }
            game.ObjectSprite(x, y) = uint8_t(sprite);
        }
    game.board.tankX = 7;
    game.board.tankY = 9;
    game.board.tankDir = 2;
    game.SetCrosshairCountdown(3);
    game.Object(9, 9) = 19;  // crystal block lit by the beam passing through it
    game.ObjectSprite(9, 9) = 45;
    game.beam.active = 1;
    game.beam.drawn = 1;
    game.beam.turned = 1;
    game.beam.fromTank = 1;
    game.beam.x = 9;
    game.beam.y = 9;
    game.beam.colour = ZbGame::kTankBeamColour;
    const int t = game.Layout().tileWidth, l = game.Layout().boardLeft,
              top = game.Layout().boardTop, in = game.Layout().beamInset;
    game.beam.segment1 = {l + 9 * t, top + 9 * t + in, l + 10 * t - in, top + 10 * t - in};
    game.beam.segment2 = {l + 9 * t + in, top + 9 * t + in, l + 10 * t - in, top + 10 * t};
}
