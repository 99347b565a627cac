// Preview windows: a made-up board with most objects, and the title screen,
// composed as the game draws them, for looking at the art at each tile size.
#include "Pictures.h"
#include "Shapes.h"
#include "Sprites.h"

#include <array>
#include <string_view>

using namespace ZbGame;

namespace AssetGen {

namespace {

// One character per cell, row by row.
constexpr std::array<std::string_view, 16> kBoard = {
    "################", "#F...%%%...~~~.#",  "#....%.%...~=~.#", "#.c..%%%..v~~~.#",
    "#.g.......rrrd.#", "#/...iiiiik...d#",  "#....ittti.2..d#", "#.<..iiiii.....#",
    "#..A....b...B..#", "#.....\\..L..x..#", "#.uu..J.....Y..#", "#.u..q.4.3..Z..#",
    "#.u..........>.#", "#.^..1..l.ll.W.#",  "#..A.......B...#", "################",
};

// How one board character is drawn, from back to front: tunnel colour, floor sprite, then the
// sprite itself.
struct CellLook {
    int floor = 1;  // floor sprite drawn first (0: none)
    int sprite = 1;
    int tunnel = -1;  // tunnel id whose colour fills the tile first
};

// Characters without a case, such as '.', become plain ground. An object on a tunnel needs all
// three layers: 'q' fills the cell with colour 1, draws sprite 55 as its floor and puts sprite 14
// on top.
CellLook Look(char c)
{
    switch (c) {
    case '#': return {0, 13};
    case '%': return {0, 15};
    case 'b': return {1, 14};
    case 'k': return {56, 14};
    case 'q': return {55, 14, 1};
    case '~': return {0, 9};
    case '=': return {0, 19};
    case 'F': return {0, 6};
    case '^': return {1, 16};
    case '>': return {1, 36};
    case 'v': return {1, 39};
    case '<': return {1, 42};
    case 'x': return {1, 12};
    case 'Y': return {1, 52};
    case 'Z': return {1, 53};
    case 'W': return {1, 54};
    case '/': return {1, 20};
    case '\\': return {1, 21};
    case 'L': return {56, 22};
    case 'J': return {1, 23};
    case '1': return {0, 47};
    case '2': return {0, 48};
    case '3': return {0, 49};
    case '4': return {0, 50};
    case 'u': return {0, 24};
    case 'r': return {0, 27};
    case 'd': return {0, 30};
    case 'l': return {0, 33};
    case 'c': return {0, 45};
    case 'g': return {0, 46};
    case 'i': return {0, 56};
    case 't': return {0, 57};
    case 'A': return {0, 55, 2};
    case 'B': return {0, 55, 4};
    default: return {0, 1};
    }
}

// Indexed by CellLook::tunnel, so ids must stay within 0 to 7; 'A' has id 2 and gets blue, 'B' has
// id 4 and gets yellow.
constexpr std::array<std::uint32_t, 8> kTunnelColours = {0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF,
                                                         0xFFFF00, 0xFF00FF, 0xFFFFFF, 0x808080};

// The colour is inset by one pixel over a black box, which leaves a black rim. A bar needs more
// than 2 pixels in both directions for the colour to show.
void Bar(Canvas& c, int x1, int y1, int x2, int y2, Rgba colour)
{
    Fill(c, Box(float(x1), float(y1), float(x2), float(y2)), Hex(0x000000));
    Fill(c, Box(x1 + 1.0f, y1 + 1.0f, x2 - 1.0f, y2 - 1.0f), colour);
}

struct Layout {
    int tile, inset, boardLeft, panelLeft, width, height;
};

// Sizes other than 24 and 40 get the numbers for 32, while the callers keep stepping by the tile
// they were given, so a further size needs its own entry. At 32 the board ends at 8 + 512 = 520
// and the panel runs from 550 to 730, leaving 10 pixels at the right.
Layout LayoutFor(int tile)
{
    if (tile == 24)
        return {24, 10, 8, 419, 609, 403};
    if (tile == 40)
        return {40, 17, 8, 680, 870, 659};
    return {32, 13, 8, 550, 740, 531};
}

}  // namespace

Canvas DrawMockWindow(int tile, const Canvas& panel)
{
    const Layout l = LayoutFor(tile);
    Canvas window(l.width, l.height, Hex(0xc3c3c3));
    // boardLeft serves as the top margin too, for the panel as well as the board.
    Compose(window, panel, l.panelLeft, l.boardLeft);
    // Sprites come out of DrawSprite at 32 pixels, so that size is composed without resampling.
    auto draw = [&](int n, int px, int py) {
        Compose(window, tile == 32 ? DrawSprite(n) : ScaledSmooth(DrawSprite(n), tile, tile), px,
                py);
    };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const CellLook look = Look(kBoard[y][x]);
            const int px = l.boardLeft + x * tile, py = l.boardLeft + y * tile;
            if (look.tunnel >= 0)
                Fill(window, Box(float(px), float(py), float(px + tile), float(py + tile)),
                     Hex(kTunnelColours[look.tunnel]));
            // The floor is skipped under sprites without transparent parts, since they would cover
            // it.
            if (IsTransparentSprite(look.sprite) && look.floor)
                draw(look.floor, px, py);
            draw(look.sprite, px, py);
        }
    }
    // The tank at column 3, row 5, facing right, its beam one tile ahead.
    const int tx = l.boardLeft + 3 * tile, ty = l.boardLeft + 5 * tile;
    draw(3, tx, ty);
    // At tile 32 the tank's cell starts at (104, 168), so the beam covers x 136 to 168 and y 181
    // to 187.
    Bar(window, tx + tile, ty + l.inset, tx + 2 * tile, ty + tile - l.inset, Hex(0x00ff00));
    // An anti-tank's red beam in a mirror cell: incoming half and outgoing half.
    const int mx = l.boardLeft + 1 * tile, my = l.boardLeft + 5 * tile, half = tile / 2;
    // The first bar runs from the top edge to the middle of the cell, the second from the middle
    // to the right edge. They overlap at the centre, where the second covers the first.
    Bar(window, mx + l.inset, my, mx + tile - l.inset, my + half, Hex(0xff0000));
    Bar(window, mx + half, my + l.inset, mx + tile, my + tile - l.inset, Hex(0xff0000));
    return window;
}

Canvas DrawTitleWindow(int tile, const Canvas& title, const Canvas& panel)
{
    const Layout l = LayoutFor(tile);
    Canvas window(l.width, l.height, Hex(0xc3c3c3));
    Compose(window, panel, l.panelLeft, l.boardLeft);
    // The title is 384 pixels wide, which is 16 * 24, so at tile 24 it fits the board area
    // unscaled.
    Compose(window, tile == 24 ? title : ScaledSmooth(title, 16 * tile, 16 * tile), l.boardLeft,
            l.boardLeft);
    // The legend sprites are drawn again over the scaled title, at the real tile size. Places are
    // four tiles apart across and two down, starting at half the board height: at tile 32, i = 5
    // goes to x = 8 + 3 + 128 = 139 and y = 8 + 256 + 64 = 328.
    for (int i = 0; i < 16; ++i) {
        const int px = l.boardLeft + 3 + (i % 4) * 4 * tile,
                  py = l.boardLeft + 8 * tile + (i / 4) * 2 * tile;
        Compose(window, TileSprite(kLegendSprites[i], tile), px, py);
    }
    return window;
}

}  // namespace AssetGen
