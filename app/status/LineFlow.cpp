/*
 * Places text pieces in rows and shrinks the text until the rows fit a height. FlowLines has
 * FlowAt lay out everything at one size and repeats this at smaller sizes while the result is too
 * tall. The placed pieces are views into the strings of `lines`, which must outlive the returned
 * Flow.
 */
#include "app/status/LineFlow.h"

#include <algorithm>

namespace ZbApp::Status {

namespace {

Flow FlowAt(const std::vector<std::vector<std::string>>& lines, float width, float size,
            float rowGap, const MeasureAt& measure)
{
    Flow flow;
    flow.size = size;
    float y = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = 0;
        for (const std::string& item : lines[l]) {
            std::string_view piece = item;
            float pieceWidth = measure(piece, size);
            // With x > 0 required, an overlong piece at a row's start leaves no empty row above
            // it.
            if (x > 0 && x + pieceWidth > width) {
                y += size + rowGap;
                x = 0;
            }
            if (x == 0) {
                while (!piece.empty() && piece.front() == ' ')
                    piece.remove_prefix(1);
                pieceWidth = measure(piece, size);
            }
            float pieceSize = size;
            if (pieceWidth > width && pieceWidth > 0) {
                pieceSize = size * width / pieceWidth;
                pieceWidth = width;
            }
            // A shrunk piece keeps the row's bottom edge: size 20, piece size 15, starts 5 lower.
            flow.pieces.push_back({l, piece, x, y + (size - pieceSize), pieceSize});
            x += pieceWidth;
        }
        y += size + rowGap;
    }
    flow.height = lines.empty() ? 0 : y - rowGap;
    return flow;
}

}  // namespace

Flow FlowLines(const std::vector<std::vector<std::string>>& lines, float width, float height,
               float size, float smallest, float rowGap, const MeasureAt& measure)
{
    smallest = std::min(smallest, size);
    Flow flow = FlowAt(lines, width, size, rowGap, measure);
    // Each step a tenth smaller: few steps, and the text stays as large as
    // the block lets it be.
    while (flow.height > height && flow.size > smallest) {
        // The clamp lands exactly on the floor, which ends the loop even when the rows are still
        // too tall.
        const float next = std::max(smallest, flow.size * 0.9f);
        flow = FlowAt(lines, width, next, rowGap, measure);
    }
    flow.fits = flow.height <= height;
    return flow;
}

}  // namespace ZbApp::Status
