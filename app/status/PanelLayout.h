// PanelLayout: the geometry of the column right of the board, in one place.
// The window sizes, the palette of the level editor, the editor's panel
// under it and the game's status block (StatusArea.h) are all laid out
// here, in window pixels, with no drawing: the status display and the
// editor panel place what they draw on these rectangles, and the tests
// check them for every size and dpi.
//
// The editor's panel has fixed slots. Lines that come and go (the status
// line, the board's warnings, the audit's report) go into the Messages
// slot, which scrolls when they are more than it shows: no control ever
// moves because a line appeared.
#pragma once

#include "app/status/StatusArea.h"
#include "game/BoardLayout.h"

#include <array>
#include <cstddef>
#include <span>

namespace ZbApp::Status {

// The Small, Medium and Large layouts at 96 dpi: tile size, beam inset,
// the panel's left edge and the client height. The client is the panel's
// left edge plus kColumnWidth wide.
struct SizeLayout {
    int tile, inset, panel, clientHeight;
};
inline constexpr SizeLayout kSizeLayouts[3] = {
    {24, 10, 419, 403}, {32, 13, 550, 531}, {40, 17, 680, 659}};
inline constexpr int kColumnWidth = 190;
inline constexpr int kBoardCorner = 8;
// Size 1 (Small) to 3 (Large); others are clamped.
const SizeLayout& SizeLayoutOf(int size);
// The game's layout at `size` and this dpi, as the window sets it.
ZbGame::BoardLayout BoardLayoutOf(int size, int dpiX, int dpiY);
void ClientSizeOf(int size, int dpiX, int dpiY, int& width, int& height);

// The editor's palette: rows of kPaletteColumns cells from the panel's
// top-left corner.
inline constexpr int kPaletteColumns = 8;
inline constexpr int kPaletteCell = 22;
StatusRect PaletteCell(const ZbGame::BoardLayout& layout, int dpi, int index);
int PaletteBottom(const ZbGame::BoardLayout& layout, int dpi, int cells);

// Sizes the editor panel is drawn with, in pixels: a line of text, a
// button or field, the gap between rows, the padding inside the frame.
// The panel draws with exactly these (the font's pixel size and the
// spacing pushed as ImGui style), so what is tested is what is drawn.
struct PanelMetrics {
    int line = 14;
    int row = 18;
    int gap = 3;
    int pad = 4;
    int framePadX = 3;
    int framePadY = 2;
};
PanelMetrics MetricsFor(float fontPixels, int dpi);

// The slots of the editor's panel, top to bottom.
enum class EditorSlot {
    Level,  // "Level 3 of 40 *", beside the palette's last cells
    Where,  // one line: the cursor's cell and what lies there
    Piece,  // two lines: the piece chosen, with its facing
    Undo,   // Undo | Redo
    Redo,
    TestPlay,  // Test | Save
    Save,
    Tabs,          // the tab strip (two rows)
    Body,          // the tab's controls: kBodyRows rows
    Messages,      // status, warnings and the audit's report; scrolls
    Instructions,  // Instructions | Leave
    Leave,
    Count
};

// The tabs of the panel, in the strip's order. New tools go into the tab
// they belong to; a new tab is added here (the strip takes up to 8).
enum class EditorTab { Level, Hint, Levels, File, Audit, Tools, Board, Count };
inline constexpr int kTabRows = 2;
inline constexpr int kBodyRows = 4;
inline constexpr int kMessageLinesAtLeast = 2;

struct EditorPanelLayout {
    StatusRect panel;  // the whole framed block
    std::array<StatusRect, static_cast<size_t>(EditorSlot::Count)> slots{};
    std::array<StatusRect, static_cast<size_t>(EditorTab::Count)> tabs{};
    // Lines the Messages slot shows at once; it scrolls when `messageLines`
    // (given) is more.
    int messageLinesShown = 0;
    bool messagesScroll = false;
    // Every slot has its full size inside the panel.
    bool fits = false;

    const StatusRect& operator[](EditorSlot slot) const { return slots[static_cast<size_t>(slot)]; }
    const StatusRect& Tab(EditorTab tab) const { return tabs[static_cast<size_t>(tab)]; }
};

// The panel's block: the column under the palette down to the client's
// bottom (less the padding). `topInset` is not counted: window pixels of
// the client area.
StatusRect EditorPanelArea(const ZbGame::BoardLayout& layout, int dpi, int clientWidth,
                           int clientHeight, int paletteCells);

// The slots in `panel`; `messageLines` is the number of wrapped lines the
// messages take (it decides only whether they scroll); `tabLabelWidths`,
// the tabs' label widths in EditorTab order (none: equal tabs).
EditorPanelLayout LayOutEditorPanel(const ZbGame::BoardLayout& layout, int dpi,
                                    const StatusRect& panel, const PanelMetrics& metrics,
                                    int paletteCells, int messageLines,
                                    std::span<const float> tabLabelWidths = {});

// A cell of the tab body's grid: `row` of kBodyRows, column `column` of
// `columns`, `span` rows tall.
StatusRect BodyCell(const EditorPanelLayout& layout, const PanelMetrics& metrics, int row,
                    int column, int columns, int span = 1);

}  // namespace ZbApp::Status
