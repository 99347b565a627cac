// The 180 x 245 control panel beside the board: the name and the main keys.
#include "Pictures.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

using namespace ZbGame;

namespace AssetGen {

Canvas DrawControlPanel(const Fonts& fonts, const PictureTexts& texts)
{
    const int w = 180, h = 245;
    // The grey shows only outside the rounded corners of the blue plate; DrawMockWindow fills its
    // window with the same grey, so the corners blend in there.
    Canvas panel(w, h, Hex(0xc3c3c3));
    Fill(panel, RoundBox(0, 0, float(w), float(h), 8),
         VerticalGradient(Hex(0x1b2b48), 0, Hex(0x0c1526), float(h)));
    // The frame is what remains of the outer box once the inner one is cut out, a band 2 pixels
    // wide. The radii 8, 7 and 5 shrink with the insets 0, 1 and 3, so the corner arcs share the
    // centre (8, 8).
    Fill(panel,
         Subtract(RoundBox(1, 1, w - 1.0f, h - 1.0f, 7), RoundBox(3, 3, w - 3.0f, h - 3.0f, 5)),
         VerticalGradient(Hex(0xf2cf72), 0, Hex(0x9a6f22), float(h)));

    // Name.
    Canvas name = TextLayer(fonts.bold, "Zentrobox", 28, Hex(0xffffff), 3);
    Tint(name, VerticalGradient(Hex(0xfff0b0), 6, Hex(0xe08a1e), 32));
    AddOutline(name, Hex(0x2a1506), 1);
    Compose(panel, ShadowOf(name, 2, 2, 0.6f), (w - name.Width()) / 2, 6);
    Compose(panel, name, (w - name.Width()) / 2, 6);
    Fill(panel, Box(16, 46, w - 16.0f, 47.5f), Hex(0xc89b3c));

    // Key list: a key cap and what it does.
    const float rowHeight = 16, firstRow = 54;
    // Ten keys fit: the last row starts at 54 + 9 * 16 = 198 and its cap ends at 213, above the
    // footer at 220.
    for (std::size_t i = 0; i < texts.keys.size(); ++i) {
        const KeyLine& key = texts.keys[i];
        const float y = firstRow + rowHeight * i;
        const float capText = fonts.condensedBold.Measure(key.cap, 10.5f);
        // A text 25.3 wide gives 26 + 8 = 34. A cap wider than 54 would run into the action text
        // at x = 66.
        const float capWidth = std::max(20.0f, std::ceil(capText) + 8);
        const float cx = 12;
        Fill(panel, RoundBox(cx, y + 1, cx + capWidth, y + 15, 3), Hex(0x05080e));
        Fill(panel, RoundBox(cx, y, cx + capWidth, y + 14, 3),
             VerticalGradient(Hex(0xf2f4f7), y, Hex(0xaab2bd), y + 14));
        fonts.condensedBold.Draw(panel, cx + (capWidth - capText) / 2, y + 10.8f, 10.5f,
                                 Hex(0x1a2330), key.cap);
        fonts.condensed.Draw(panel, 66, y + 11, 12, Hex(0xe6edf7), key.action);
    }

    Canvas footer = TextLayer(fonts.condensedBold, texts.panelFooter, 12, Hex(0xf6c85a), 1);
    Compose(panel, footer, (w - footer.Width()) / 2, h - 25);
    return panel;
}

}  // namespace AssetGen
