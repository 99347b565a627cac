// The editor's panel keeps every control in its place whatever lines it
// shows, and fits the column under the palette at every size and dpi.
#include "app/status/PanelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZbApp::Status;

namespace {

constexpr int kPaletteCells = 34;  // the editor's palette
constexpr float kUiFontPixels = 14.0f;

struct Case {
    int size, dpi;
};
const Case kCases[] = {{1, 96}, {2, 96}, {3, 96}, {1, 144}, {2, 144}, {1, 192}, {3, 192}};

bool Inside(const StatusRect& inner, const StatusRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(const StatusRect& a, const StatusRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Name(const Case& c)
{
    return "size " + std::to_string(c.size) + " at " + std::to_string(c.dpi) + " dpi";
}

struct Laid {
    ZbGame::BoardLayout board;
    StatusRect client, area;
    PanelMetrics metrics;
};

Laid LayOut(const Case& c)
{
    Laid l;
    l.board = BoardLayoutOf(c.size, c.dpi, c.dpi);
    ClientSizeOf(c.size, c.dpi, c.dpi, l.client.width, l.client.height);
    l.metrics = MetricsFor(kUiFontPixels * float(c.dpi) / 96.0f, c.dpi);
    l.area = EditorPanelArea(l.board, c.dpi, l.client.width, l.client.height, kPaletteCells);
    return l;
}

}  // namespace

// None, a status line, warnings, a long audit report: the same rectangles.
TEST(EditorPanelLayout, NoLineThatAppearsMovesAControl)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        const Laid l = LayOut(c);
        const EditorPanelLayout none =
            LayOutEditorPanel(l.board, c.dpi, l.area, l.metrics, kPaletteCells, 0);
        for (int lines : {1, 3, 12, 80}) {
            const EditorPanelLayout with =
                LayOutEditorPanel(l.board, c.dpi, l.area, l.metrics, kPaletteCells, lines);
            EXPECT_EQ(with.slots, none.slots) << lines << " lines";
            EXPECT_EQ(with.tabs, none.tabs) << lines << " lines";
            EXPECT_EQ(with.messagesScroll, lines > with.messageLinesShown);
        }
    }
}

TEST(EditorPanelLayout, EveryControlHasItsFullSizeInsideThePanel)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(Name(c));
        const Laid l = LayOut(c);
        const EditorPanelLayout p =
            LayOutEditorPanel(l.board, c.dpi, l.area, l.metrics, kPaletteCells, 80);
        EXPECT_TRUE(p.fits);
        // The panel lies in the client, right of the board, below the palette.
        EXPECT_TRUE(Inside(l.area, l.client));
        EXPECT_GE(l.area.x, l.board.boardLeft + 16 * l.board.tileWidth);
        EXPECT_GE(l.area.y, PaletteBottom(l.board, c.dpi, kPaletteCells));

        const auto slot = [&](EditorSlot s) { return p[s]; };
        for (int i = 0; i < int(EditorSlot::Count); ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const StatusRect r = slot(EditorSlot(i));
            ASSERT_FALSE(r.Empty());
            if (EditorSlot(i) == EditorSlot::Level) {
                // Beside the palette's last cells, in the column, over no cell.
                EXPECT_GE(r.x, l.area.x);
                EXPECT_LE(r.x + r.width, l.area.x + l.area.width);
                for (int cell = 0; cell < kPaletteCells; ++cell)
                    EXPECT_FALSE(Overlap(r, PaletteCell(l.board, c.dpi, cell))) << cell;
                EXPECT_GE(r.width, 5 * l.metrics.line);
            } else {
                EXPECT_TRUE(Inside(r, l.area));
            }
            for (int j = i + 1; j < int(EditorSlot::Count); ++j)
                EXPECT_FALSE(Overlap(r, slot(EditorSlot(j)))) << "and slot " << j;
        }
        for (EditorSlot s : {EditorSlot::Undo, EditorSlot::Redo, EditorSlot::TestPlay,
                             EditorSlot::Save, EditorSlot::Instructions, EditorSlot::Leave}) {
            EXPECT_GE(slot(s).height, l.metrics.row);
            EXPECT_GE(slot(s).width, 8 * l.metrics.line / 2);  // "Enregistrer" at full size
        }
        EXPECT_GE(slot(EditorSlot::Piece).height, 2 * l.metrics.line);
        EXPECT_GE(p.messageLinesShown, kMessageLinesAtLeast);
        EXPECT_TRUE(p.messagesScroll);  // 80 lines: they scroll, the rest stays

        for (int i = 0; i < int(EditorTab::Count); ++i) {
            EXPECT_TRUE(Inside(p.Tab(EditorTab(i)), slot(EditorSlot::Tabs))) << "tab " << i;
            EXPECT_GE(p.Tab(EditorTab(i)).height, l.metrics.row);
            for (int j = i + 1; j < int(EditorTab::Count); ++j)
                EXPECT_FALSE(Overlap(p.Tab(EditorTab(i)), p.Tab(EditorTab(j))));
        }
        // The tab body's grid: every cell in the body, a row tall, apart.
        for (int columns : {1, 2, 3})
            for (int row = 0; row < kBodyRows; ++row)
                for (int column = 0; column < columns; ++column) {
                    const StatusRect cell = BodyCell(p, l.metrics, row, column, columns);
                    EXPECT_TRUE(Inside(cell, slot(EditorSlot::Body)));
                    EXPECT_EQ(cell.height, l.metrics.row);
                    if (column > 0) {
                        EXPECT_FALSE(
                            Overlap(cell, BodyCell(p, l.metrics, row, column - 1, columns)));
                    }
                }
        EXPECT_TRUE(Inside(BodyCell(p, l.metrics, 0, 0, 1, kBodyRows), slot(EditorSlot::Body)));
    }
}

// The tab strip is shared out by the labels: a longer label, a wider tab;
// each row fills the strip; no tab leaves it or covers another.
TEST(EditorPanelLayout, TabsAreAsWideAsTheirLabelsAsk)
{
    // Label widths of the French tabs at 14 px, and of much longer ones.
    const std::vector<std::vector<float>> labelSets = {{42, 37, 48, 42, 46, 38, 42},
                                                       {120, 20, 20, 20, 20, 20, 200}};
    for (const Case& c : kCases)
        for (const std::vector<float>& labels : labelSets) {
            SCOPED_TRACE(Name(c));
            std::vector<float> scaled;
            for (size_t i = 0; i < size_t(EditorTab::Count); ++i)
                scaled.push_back(labels[i % labels.size()] * float(c.dpi) / 96.0f);
            const Laid l = LayOut(c);
            const EditorPanelLayout p =
                LayOutEditorPanel(l.board, c.dpi, l.area, l.metrics, kPaletteCells, 0, scaled);
            const StatusRect strip = p[EditorSlot::Tabs];
            int rowsFilled = 0;
            for (int i = 0; i < int(EditorTab::Count); ++i) {
                const StatusRect tab = p.Tab(EditorTab(i));
                EXPECT_TRUE(Inside(tab, strip)) << i;
                if (tab.x + tab.width == strip.x + strip.width)
                    ++rowsFilled;
                for (int j = i + 1; j < int(EditorTab::Count); ++j) {
                    const StatusRect other = p.Tab(EditorTab(j));
                    EXPECT_FALSE(Overlap(tab, other)) << i << " " << j;
                    if (other.y == tab.y && scaled[size_t(i)] < scaled[size_t(j)]) {
                        EXPECT_LE(tab.width, other.width) << i << " " << j;
                    }
                }
            }
            EXPECT_EQ(rowsFilled, kTabRows);
        }
}

// The window's sizes and the game's layout come from here: the figures the
// window has always had.
TEST(EditorPanelLayout, TheSizesAreTheWindowsOwn)
{
    int w = 0, h = 0;
    ClientSizeOf(1, 96, 96, w, h);
    EXPECT_EQ(w, 609);
    EXPECT_EQ(h, 403);
    ClientSizeOf(3, 192, 192, w, h);
    EXPECT_EQ(w, 1740);
    EXPECT_EQ(h, 1318);
    const ZbGame::BoardLayout medium = BoardLayoutOf(2, 96, 96);
    EXPECT_EQ(medium.tileWidth, 32);
    EXPECT_EQ(medium.panelLeft, 550);
    EXPECT_EQ(medium.boardTop, 8);
    const StatusRect firstCell = PaletteCell(medium, 96, 0);
    EXPECT_EQ(firstCell, (StatusRect{554, 8, 22, 22}));
    EXPECT_EQ(PaletteBottom(medium, 96, kPaletteCells), 8 + 5 * 22);
}
