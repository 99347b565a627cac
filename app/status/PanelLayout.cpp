/*
 * Computes the window's rectangles from 96-dpi constants, the dpi and the font size, without
 * drawing. The size table gives a BoardLayout, whose panel edge and board top place the palette;
 * EditorPanelArea then takes the space below the palette, and LayOutEditorPanel divides it into
 * slots from the top down, with the last row fixed to the bottom. BodyCell subdivides the
 * resulting Body slot. Calls for one panel need the same layout, dpi, metrics and palette cell
 * count, or the rectangles no longer line up.
 */
#include "app/status/PanelLayout.h"

#include <algorithm>
#include <cmath>

using namespace ZbGame;

namespace ZbApp::Status {

namespace {

// Converts 96-dpi units to pixels, rounding toward zero: 22 at 120 dpi is 27.5, so 27. A dpi of
// zero or less counts as 96, and the product is formed in 64 bits so that it cannot overflow.
int Scaled(int k, int dpi)
{
    return static_cast<int>(static_cast<long long>(k) * (dpi > 0 ? dpi : 96) / 96);
}

// Negative sizes become 0, so callers may pass the plain difference of two edges when space runs
// out.
StatusRect Rect(int x, int y, int width, int height)
{
    StatusRect r;
    r.x = x;
    r.y = y;
    r.width = std::max(0, width);
    r.height = std::max(0, height);
    return r;
}

bool Inside(const StatusRect& inner, const StatusRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

const SizeLayout& SizeLayoutOf(int size)
{
    return kSizeLayouts[std::clamp(size, 1, 3) - 1];
}

BoardLayout BoardLayoutOf(int size, int dpiX, int dpiY)
{
    const SizeLayout& l = SizeLayoutOf(size);
    BoardLayout layout;
    layout.boardLeft = layout.boardTop = Scaled(kBoardCorner, dpiX);
    layout.tileWidth = Scaled(l.tile, dpiX);
    layout.tileHeight = Scaled(l.tile, dpiY);
    layout.beamInset = Scaled(l.inset, dpiX);
    layout.panelLeft = Scaled(l.panel, dpiX);
    return layout;
}

void ClientSizeOf(int size, int dpiX, int dpiY, int& width, int& height)
{
    const SizeLayout& l = SizeLayoutOf(size);
    // The two parts are scaled separately so that the column starts at BoardLayoutOf's panelLeft.
    // Small at 120 dpi gives 523 + 237 = 760, while scaling the sum 609 would give 761.
    width = Scaled(l.panel, dpiX) + Scaled(kColumnWidth, dpiX);
    height = Scaled(l.clientHeight, dpiY);
}

StatusRect PaletteCell(const BoardLayout& layout, int dpi, int index)
{
    // The cell size is rounded once and then multiplied, so neighbouring cells meet without gaps
    // or overlaps.
    const int size = Scaled(kPaletteCell, dpi);
    const int left = layout.panelLeft + Scaled(4, dpi);
    return Rect(left + (index % kPaletteColumns) * size,
                layout.boardTop + (index / kPaletteColumns) * size, size, size);
}

int PaletteBottom(const BoardLayout& layout, int dpi, int cells)
{
    if (cells <= 0)
        return layout.boardTop;
    // The last cell's row decides the bottom, even when that row is only partly filled.
    const StatusRect last = PaletteCell(layout, dpi, cells - 1);
    return last.y + last.height;
}

PanelMetrics MetricsFor(float fontPixels, int dpi)
{
    PanelMetrics m;
    // Rounded up so that a line slot is never shorter than the font's pixel size.
    m.line = static_cast<int>(std::ceil(fontPixels));
    m.framePadX = Scaled(3, dpi);
    m.framePadY = Scaled(2, dpi);
    m.row = m.line + 2 * m.framePadY;
    m.gap = Scaled(3, dpi);
    m.pad = Scaled(4, dpi);
    return m;
}

StatusRect EditorPanelArea(const BoardLayout& layout, int dpi, int clientWidth, int clientHeight,
                           int paletteCells)
{
    const int left = std::max(layout.panelLeft, 0);
    const int right = std::min(layout.panelLeft + Scaled(kPanelWidth, dpi), clientWidth);
    const int top = PaletteBottom(layout, dpi, paletteCells) + Scaled(4, dpi);
    const int bottom = clientHeight - Scaled(4, dpi);
    return Rect(left, top, right - left, bottom - top);
}

EditorPanelLayout LayOutEditorPanel(const BoardLayout& layout, int dpi, const StatusRect& panel,
                                    const PanelMetrics& m, int paletteCells, int messageLines,
                                    std::span<const float> tabLabelWidths)
{
    EditorPanelLayout out;
    out.panel = panel;
    auto slot = [&](EditorSlot s) -> StatusRect& { return out.slots[static_cast<size_t>(s)]; };
    const int left = panel.x + m.pad;
    const int width = panel.width - 2 * m.pad;
    const int half = (width - m.gap) / 2;
    int y = panel.y + m.pad;

    // The level's line sits beside the palette's last cells when they leave
    // room for it, else it takes the panel's first line.
    const int lastRow = paletteCells % kPaletteColumns;
    // With 8 columns, a last row of 1 to 4 cells leaves room: 20 cells leave 4. The Level slot
    // then lies above the panel and y stays put, so the other slots start one line higher. A full
    // last row gives 0 and takes the other branch.
    if (paletteCells > 0 && lastRow > 0 && lastRow <= kPaletteColumns / 2) {
        const StatusRect cell = PaletteCell(layout, dpi, paletteCells - 1);
        const int x = cell.x + cell.width + m.pad;
        slot(EditorSlot::Level) =
            Rect(x, cell.y + (cell.height - m.line) / 2, panel.x + panel.width - m.pad - x, m.line);
    } else {
        slot(EditorSlot::Level) = Rect(left, y, width, m.line);
        y += m.line + m.gap;
    }
    slot(EditorSlot::Where) = Rect(left, y, width, m.line);
    y += m.line + m.gap;
    slot(EditorSlot::Piece) = Rect(left, y, width, 2 * m.line);
    y += 2 * m.line + m.gap;
    auto pair = [&](EditorSlot a, EditorSlot b) {
        slot(a) = Rect(left, y, half, m.row);
        // Measured from the right edge, so an odd pixel widens the gap between the two buttons
        // instead of leaving the right one short.
        slot(b) = Rect(left + width - half, y, half, m.row);
        y += m.row + m.gap;
    };
    pair(EditorSlot::Undo, EditorSlot::Redo);
    pair(EditorSlot::TestPlay, EditorSlot::Save);

    // The tab strip: kTabRows rows, the tabs spread over them in order,
    // the first rows taking the odd one. Each row is shared out by the
    // labels' widths (when given): every tab gets its label plus an equal
    // share of what is left, or a share in proportion when they are too wide.
    constexpr int tabs = static_cast<int>(EditorTab::Count);
    // Rounds up: 7 tabs in 2 rows give 4, then 3.
    const int perRow = (tabs + kTabRows - 1) / kTabRows;
    slot(EditorSlot::Tabs) = Rect(left, y, width, kTabRows * m.row);
    for (int first = 0, row = 0; first < tabs; first += perRow, ++row) {
        const int count = std::min(perRow, tabs - first);
        std::array<int, static_cast<size_t>(EditorTab::Count)> want{};
        int total = 0;
        for (int i = 0; i < count; ++i) {
            const size_t t = static_cast<size_t>(first + i);
            const float label = t < tabLabelWidths.size() ? tabLabelWidths[t] : 0.0f;
            want[size_t(i)] = static_cast<int>(std::ceil(label)) + 2 * m.framePadX;
            total += want[size_t(i)];
        }
        int x = left;
        for (int i = 0; i < count; ++i) {
            // Labels wanting 30, 40, 50 and 40 of 180 pixels leave 20, so each tab gains 5. If
            // they wanted 200 in total, each would get 180/200 of its wish.
            int w = total <= width ? want[size_t(i)] + (width - total) / count
                                   : static_cast<int>(static_cast<long long>(want[size_t(i)]) *
                                                      width / std::max(total, 1));
            // The last tab absorbs the pixels lost to integer division.
            if (i == count - 1)
                w = left + width - x;  // the row ends at the strip's edge
            out.tabs[static_cast<size_t>(first + i)] = Rect(x, y + row * m.row, w, m.row);
            x += w;
        }
    }
    y += kTabRows * m.row + m.gap;

    const int bodyHeight = kBodyRows * m.row + (kBodyRows - 1) * m.gap;
    slot(EditorSlot::Body) = Rect(left, y, width, bodyHeight);
    y += bodyHeight + m.gap;

    // The last row is at the bottom; the messages take what is left between.
    const int bottom = panel.y + panel.height - m.pad;
    const int lastTop = bottom - m.row;
    slot(EditorSlot::Instructions) = Rect(left, lastTop, half, m.row);
    slot(EditorSlot::Leave) = Rect(left + width - half, lastTop, half, m.row);
    // This can be negative in a short panel. Rect then makes the slot empty, but the raw value is
    // kept for the fit test below.
    const int messagesHeight = lastTop - m.gap - y;
    slot(EditorSlot::Messages) = Rect(left, y, width, messagesHeight);
    out.messageLinesShown = m.line > 0 ? std::max(0, messagesHeight) / m.line : 0;
    out.messagesScroll = messageLines > out.messageLinesShown;

    out.fits =
        panel.width > 0 && panel.height > 0 && messagesHeight >= kMessageLinesAtLeast * m.line;
    // Slot 0, Level, is exempt from the Inside test because it may sit beside the palette, above
    // the panel; it must still not be empty.
    for (const StatusRect& r : out.slots)
        out.fits = out.fits && !r.Empty() && (&r == &out.slots[0] || Inside(r, panel));
    return out;
}

StatusRect BodyCell(const EditorPanelLayout& layout, const PanelMetrics& m, int row, int column,
                    int columns, int span)
{
    const StatusRect& body = layout[EditorSlot::Body];
    columns = std::max(columns, 1);
    // Row is clamped first because the span's limit depends on it: row 3 of 4 allows a span of 1.
    // The column is not clamped, so the caller must keep it below `columns`.
    row = std::clamp(row, 0, kBodyRows - 1);
    span = std::clamp(span, 1, kBodyRows - row);
    // Adding one gap to the width before dividing lets each column own the gap after it, so
    // neighbours stay exactly one gap apart and the last ends at the body's edge. For width 182,
    // gap 3 and 2 columns, the cells cover 0 to 89 and 92 to 182.
    const int x0 = body.x + column * (body.width + m.gap) / columns;
    const int x1 = body.x + (column + 1) * (body.width + m.gap) / columns - m.gap;
    const int y = body.y + row * (m.row + m.gap);
    return Rect(x0, y, x1 - x0, span * m.row + (span - 1) * m.gap);
}

}  // namespace ZbApp::Status
