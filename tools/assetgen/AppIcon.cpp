// The application icon: the tank firing its beam, on a dark rounded square.
#include "Pictures.h"
#include "Shapes.h"
#include "Sprites.h"

using namespace ZbGame;

namespace AssetGen {

Canvas DrawAppIcon(int size)
{
    Canvas icon(size, size, {}, size / 32.0f);
    Fill(icon, RoundBox(0.5f, 0.5f, 31.5f, 31.5f, 6),
         VerticalGradient(Hex(0x23406e), 0, Hex(0x0e1a30), 32));
    Fill(icon,
         Subtract(RoundBox(0.5f, 0.5f, 31.5f, 31.5f, 6), RoundBox(1.7f, 1.7f, 30.3f, 30.3f, 5)),
         Hex(0xf2c35a));
    // The tank, a little smaller than the icon, at the bottom.
    const int tankSize = size * 26 / 32;
    Canvas tank = DrawSprite(2, tankSize);
    const int tx = (size - tankSize) / 2, ty = size - tankSize - size / 32;
    // The beam leaves the barrel and runs out of the top.
    const float barrelTop = (ty + tankSize * 2.0f / 32) / icon.Scale();
    Fill(icon, Box(13.6f, 1.8f, 18.4f, barrelTop + 1), Hex(0x000000, 200));
    Fill(icon, Box(14.4f, 1.8f, 17.6f, barrelTop + 1), Hex(0x34ff4a));
    Fill(icon, Box(15.4f, 1.8f, 16.6f, barrelTop + 1), Hex(0xd8ffd8));
    Compose(icon, tank, tx, ty);
    return icon;
}

}  // namespace AssetGen
