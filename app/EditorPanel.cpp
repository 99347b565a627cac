// Sections: palette, overlay on the board, controls, instructions.
#include "app/EditorPanel.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/FileDialogs.h"
#include "app/shell/Shell.h"
#include "app/shell/editor/EditorSession.h"
#include "app/PanelLook.h"
#include "app/status/PanelLayout.h"
#include "framework/core/Utf.h"
#include "framework/ui/SoftWrap.h"
#include "framework/ui/imgui/ImGuiViews.h"
#include "game/CZbox.h"
#include "game/draw/BoardPainter.h"
#include "game/editor/BoardPlaces.h"
#include "game/editor/Palette.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <optional>
#include <string>
#include <vector>

using namespace ZbGame;

namespace ZbApp {

using Editor::Field;

namespace {

// IM_COL32 takes red, green, blue and alpha, each from 0 to 255.
constexpr ImU32 kCursorColour = IM_COL32(255, 255, 0, 255);
constexpr ImU32 kWarningColour = IM_COL32(255, 40, 40, 255);
constexpr ImU32 kSelectedColour = IM_COL32(255, 255, 255, 255);
// Drawn first and wider under the coloured frames, so that they stand out on light pieces as well
// as dark ones.
constexpr ImU32 kSelectedShadow = IM_COL32(0, 0, 0, 255);
constexpr ImU32 kRegionColour = IM_COL32(0, 230, 255, 255);
// An alpha of 60 out of 255 covers about a quarter, so the pieces inside a marked region stay
// visible.
constexpr ImU32 kRegionFill = IM_COL32(0, 230, 255, 60);
constexpr ImU32 kPointerColour = IM_COL32(255, 255, 255, 200);
constexpr ImU32 kNamedCellColour = IM_COL32(255, 0, 255, 255);
constexpr ImU32 kLinkColour = IM_COL32(120, 200, 255, 255);
constexpr ImU32 kTankPlaceColour = IM_COL32(255, 255, 255, 160);

// A field of the level. What is typed goes to the session as a draft at
// once, so nothing is lost when focus moves on: to a button drawn before
// the field (which takes focus in the same frame), another field, the board
// or a key. Losing focus commits the draft; Ctrl+S and F4 reach the session
// from a field too.
// What the field's callback works with.
struct FieldState {
    // Set by the callback while the widget runs and read by TextField right after it. The state is
    // a local of that call, so a refusal is told in the frame it happens.
    bool refused = false;
    // For the hint: its wrapping and the text shown before the edit.
    Orbwright::SoftWrap* wrap = nullptr;
    // Belongs to the caller and has to outlive the frame, because Edited compares the next edit
    // with the text shown before it.
    std::string* shown = nullptr;
    float wrapWidth = 0;
};

float MeasureText(std::string_view text)
{
    // The end pointer is passed because a string_view need not end in a zero byte.
    return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

// Refuses a character the panel's font has no picture for (the game's
// panels use the same fonts), and the replacement of a malformed one; in
// the hint, wraps the lines again after each edit (the text is unchanged,
// some blanks are shown as line breaks).
int FieldCallback(ImGuiInputTextCallbackData* data)
{
    FieldState& state = *static_cast<FieldState*>(data->UserData);
    // Edit events are requested only for a field with wrapping, but the test on wrap below keeps
    // the callback usable without it.
    if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
        if (state.wrap) {
            const std::string after(data->Buf, size_t(data->BufTextLen));
            const std::string shown =
                state.wrap->Edited(*state.shown, after, state.wrapWidth, MeasureText);
            // The wrapped text is copied over the typed one without touching BufTextLen, so both
            // must have the same number of bytes. That holds as long as wrapping swaps a blank for
            // a line break and inserts nothing. BufDirty makes ImGui take the buffer over again.
            if (shown != after) {
                std::memcpy(data->Buf, shown.data(), shown.size());
                data->BufDirty = true;
            }
            *state.shown = shown;
        }
        return 0;
    }
    const ImWchar c = data->EventChar;
    // A line break has no picture in a font, so it must pass before the glyph test, which would
    // refuse it.
    if (c == '\n')
        return 0;
    // The lookup without fallback is needed: the ordinary one answers with a substitute glyph and
    // would let each character through. Returning 1 makes ImGui drop the character.
    if (c == 0xFFFD || ImGui::GetFont()->FindGlyphNoFallback(c) == nullptr) {
        state.refused = true;
        return 1;
    }
    return 0;
}

// `wrap` and `shown`: the hint's wrapping (null for one-line fields).
void TextField(EditorSession& editor, Field field, const char* label, char* buffer, size_t size,
               bool multiline, float height, float width, Orbwright::SoftWrap* wrap = nullptr,
               std::string* shown = nullptr)
{
    FieldState state;
    state.wrap = wrap;
    state.shown = shown;
    // The width left for text inside the frame: with a width of 200, a padding of 4 and a scroll
    // bar of 14 the lines wrap at 178. One-line fields pass a width of 0, which does no harm
    // because the value is used only with wrap.
    state.wrapWidth =
        width - 2 * ImGui::GetStyle().FramePadding.x - ImGui::GetStyle().ScrollbarSize;
    // While the field is not being typed in it shows the level's text (undo
    // and redo change it too), or the draft not yet committed.
    const ImGuiID id = ImGui::GetID(label);
    // The active field is left alone: filling its buffer from the session while someone types
    // would work against ImGui's own copy of the text.
    if (ImGui::GetActiveID() != id) {
        const std::string text = editor.FieldText(field);
        if (wrap)
            *shown = wrap->Show(text, state.wrapWidth, MeasureText);
        std::snprintf(buffer, size, "%s", wrap ? shown->c_str() : text.c_str());
    }
    // The character filter serves all the fields, the edit callback only the one that wraps.
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackCharFilter;
    if (wrap)
        flags |= ImGuiInputTextFlags_CallbackEdit;
    const bool changed = multiline
                             ? ImGui::InputTextMultiline(label, buffer, size, ImVec2(width, height),
                                                         flags, FieldCallback, &state)
                             : ImGui::InputText(label, buffer, size, flags, FieldCallback, &state);
    // Comes after the widget, since the callback that sets the flag runs inside the InputText
    // call.
    if (state.refused)
        editor.TellRefused();
    // The hint goes through wrap->Text, so that line breaks which are there only for show do not
    // end up in the draft.
    if (changed)
        editor.DraftField(field, wrap ? wrap->Text(buffer) : std::string(buffer));
    // True in the one frame in which the field loses focus. The draft above is stored first, so
    // the commit includes the last character typed.
    if (ImGui::IsItemDeactivated())
        editor.Post([](EditorSession& e) { e.CommitFields(); });
    // Only the field being typed in looks at these keys, so one press is not handled once per
    // field. The newest text is already in the draft when the save or the test play is posted.
    if (ImGui::IsItemActive()) {
        using Orbwright::FrameCtrlKeyPressed, Orbwright::FrameKeyPressed;
        if (FrameCtrlKeyPressed(SDL_SCANCODE_S))
            editor.Post([](EditorSession& e) { e.Save(); });
        else if (FrameKeyPressed(SDL_SCANCODE_F4))
            editor.Post([](EditorSession& e) { e.ToggleTestPlay(); });
    }
}

}  // namespace

// Palette ------------------------------------------------------------------------------------
void EditorPanel::DrawPalette(Orbwright::TwoDimensional* drawer)
{
    EditorSession& editor = shell_.Editor();
    // In test play the palette's place belongs to the panel, and the extra tank starts would be
    // confused with the tank being played.
    if (!editor.Active() || editor.TestPlaying())
        return;
    // Each tile is drawn one pixel smaller than its cell, so a cell of 24 holds a tile of 23 and
    // neighbours stay apart.
    for (const EditorSession::PaletteCell& cell : editor.PaletteCells())
        painter_.DrawCodeTile(game_, drawer, cell.code, Editor::PaletteSprite(cell.code), cell.x,
                              cell.y, cell.size - 1);
    // The game starts the tank on one start; the others are drawn too, so
    // none looks like empty ground.
    const int tw = game_.Layout().tileWidth, th = game_.Layout().tileHeight;
    // The start on which the tank stands is skipped because the game's own drawing shows the tank
    // there. A cell's corner is the board's corner plus whole tiles: with boardLeft 10 and tiles
    // of 32, x = 3 gives 106. The smaller tile side is used because DrawCodeTile takes a single
    // size.
    for (const auto& [x, y] : editor.Level().Check().tankStartCells)
        if (x != game_.board.tankX || y != game_.board.tankY)
            painter_.DrawCodeTile(game_, drawer, ObjTankStart, Editor::PaletteSprite(ObjTankStart),
                                  game_.Layout().boardLeft + x * tw,
                                  game_.Layout().boardTop + y * th, std::min(tw, th));
}

// Overlay ------------------------------------------------------------------------------------
void EditorPanel::DrawInterface(int topInset, int clientWidth, int clientHeight, int dpi)
{
    EditorSession& editor = shell_.Editor();
    if (!editor.Active())
        return;
    // The overlay is drawn before the controls, so a cell pointed at in the panel's text is marked
    // on the board one frame later, from the hoveredCell_ that the controls left behind.
    DrawOverlay(editor, topInset, dpi);
    DrawControls(shell_, editor, topInset, clientWidth, clientHeight, dpi);
    if (editor.InstructionsShown())
        DrawInstructions(editor, topInset, dpi);
}

void EditorPanel::DrawOverlay(EditorSession& editor, int topInset, int dpi)
{
    const CZbox& game = game_;
    // This list lies behind ImGui's windows, so the marks cover the board but not the panel or the
    // instructions.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float tw = float(game.Layout().tileWidth), th = float(game.Layout().tileHeight);
    // The upper left corner of a cell on the screen. The game's layout knows nothing of the space
    // above the board, so topInset is added to y: with boardLeft and boardTop 20, an inset of 24
    // and tiles of 32, cell (2, 1) lies at (84, 76).
    auto cellMin = [&](int x, int y) {
        return ImVec2(float(game.Layout().boardLeft) + x * tw,
                      float(game.Layout().boardTop + topInset) + y * th);
    };
    // Whole pixels that grow with the screen's dpi: 96 gives 2 and 144 gives 3. Below 48 the
    // division yields 0, and 1 is used so that the frames do not vanish.
    const float thick = float(2 * dpi / 96 > 0 ? 2 * dpi / 96 : 1);
    // Test play shows the board as the player sees it, so none of the marks below are drawn then.
    if (!editor.TestPlaying()) {
        // Tunnels without a partner are ringed in red on the board.
        const Editor::BoardCheck check = editor.Level().Check();
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) {
                const uint8_t c = editor.Level().CodeAt(x, y);
                // Codes up to ObjThinIce are not tunnels; TunnelId is asked only for those above
                // it.
                if (c <= ObjThinIce)
                    continue;
                const int id = Editor::TunnelId(c);
                // A tunnel is ringed when its id stands in either list: the unpaired ones, or the
                // crowded ones.
                bool warn = false;
                for (int u : check.unpairedTunnels)
                    warn = warn || u == id;
                for (int u : check.crowdedTunnels)
                    warn = warn || u == id;
                if (warn) {
                    const ImVec2 a = cellMin(x, y);
                    draw->AddRect(a, ImVec2(a.x + tw, a.y + th), kWarningColour, 0, 0, thick + 1);
                }
            }
        // The selection, and what a drag of a tool marks (a rectangle to
        // fill, a region to select, where the selection would go).
        auto region = [&](Editor::Region r, bool filled) {
            // A region can reach past the board while it is dragged, so it is cut to the 16 by 16
            // cells: x = -2 with w = 5 becomes columns 0 to 2, and x = 14 with w = 4 becomes 14
            // and 15. An empty region, or one wholly outside, draws nothing.
            const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
            const int x1 = std::min(r.x + r.w, 16), y1 = std::min(r.y + r.h, 16);
            if (x1 <= x0 || y1 <= y0)
                return;
            // x1 and y1 are one past the last cell, so the corner of that next cell is the
            // region's lower right corner.
            const ImVec2 lo = cellMin(x0, y0), hi = cellMin(x1, y1);
            if (filled)
                draw->AddRectFilled(lo, hi, kRegionFill);
            draw->AddRect(ImVec2(lo.x - 1, lo.y - 1), ImVec2(hi.x + 1, hi.y + 1), kSelectedShadow,
                          0, 0, thick + 2);
            draw->AddRect(lo, hi, kRegionColour, 0, 0, thick);
        };
        // Both may be there at once: the selection is outlined, and the region of the running drag
        // is filled as well and lies on top.
        region(editor.Selection(), false);
        region(editor.DragRegion(), true);
        // Where am I: the cell under the pointer, the cell a warning or the
        // audit names (pointed at in the panel, or clicked), and, with no
        // tank start, the cell where play puts the tank (its piece shows).
        const std::optional<Editor::Cell> p = editor.PointerCell();
        // Over a panel or an open list the pointer is not on the board, even if a cell lies
        // beneath it.
        if (p && !ImGui::GetIO().WantCaptureMouse) {
            const ImVec2 a = cellMin(p->x, p->y);
            draw->AddRect(ImVec2(a.x + 1, a.y + 1), ImVec2(a.x + tw - 1, a.y + th - 1),
                          kPointerColour, 0, 0, 1);
        }
        if (!game.TankShown()) {
            const ImVec2 a = cellMin(game.board.tankX, game.board.tankY);
            // The dashes are half a step long and run along the top and bottom edges: with a tile
            // of 32 the step is 8, which gives dashes of 4 at 0, 8, 16 and 24. The loop's
            // condition stops before a dash would stick out of the cell.
            const float step = tw / 4;
            for (float d = 0; d + step / 2 <= tw; d += step) {
                draw->AddLine(ImVec2(a.x + d, a.y + 1), ImVec2(a.x + d + step / 2, a.y + 1),
                              kTankPlaceColour, 1);
                draw->AddLine(ImVec2(a.x + d, a.y + th - 2),
                              ImVec2(a.x + d + step / 2, a.y + th - 2), kTankPlaceColour, 1);
            }
        }
        // The marked cell stays until the session changes it, while the hovered one lasts as long
        // as the pointer rests on its name. Both get the same frame, drawn outside the cell so
        // that the cursor's frame still fits within it.
        for (const std::optional<Editor::Cell>& named : {editor.MarkedCell(), hoveredCell_}) {
            if (!named)
                continue;
            const ImVec2 a = cellMin(named->x, named->y);
            draw->AddRect(ImVec2(a.x - 3, a.y - 3), ImVec2(a.x + tw + 3, a.y + th + 3),
                          kSelectedShadow, 0, 0, thick + 3);
            draw->AddRect(ImVec2(a.x - 2, a.y - 2), ImVec2(a.x + tw + 2, a.y + th + 2),
                          kNamedCellColour, 0, 0, thick + 1);
        }
        // Drawn after the other board marks, so the cursor stays visible when it shares a cell
        // with one of them.
        const ImVec2 a = cellMin(editor.CursorX(), editor.CursorY());
        draw->AddRect(ImVec2(a.x - 1, a.y - 1), ImVec2(a.x + tw + 1, a.y + th + 1), kSelectedShadow,
                      0, 0, thick + 2);
        draw->AddRect(a, ImVec2(a.x + tw, a.y + th), kCursorColour, 0, 0, thick);
        // The palette names the piece under the pointer.
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        // The right and lower edges do not belong to a cell, so a pointer between two neighbours
        // names one piece. The cells are stored without the top inset, which is added here as it
        // is for the board.
        if (!ImGui::GetIO().WantCaptureMouse)
            for (const EditorSession::PaletteCell& cell : editor.PaletteCells())
                if (mouse.x >= float(cell.x) && mouse.x < float(cell.x + cell.size) &&
                    mouse.y >= float(cell.y + topInset) &&
                    mouse.y < float(cell.y + topInset + cell.size))
                    ImGui::SetTooltip("%s", editor.PieceLabel(cell.code).c_str());
        // The piece in use gets a white frame over a black one, just outside its tile so that the
        // picture itself is not covered.
        for (const EditorSession::PaletteCell& cell : editor.PaletteCells()) {
            if (cell.code != editor.Selected())
                continue;
            const ImVec2 p(float(cell.x), float(cell.y + topInset));
            const float s = float(cell.size);
            draw->AddRect(ImVec2(p.x - 2, p.y - 2), ImVec2(p.x + s + 1, p.y + s + 1),
                          kSelectedShadow, 0, 0, 3);
            draw->AddRect(ImVec2(p.x - 1, p.y - 1), ImVec2(p.x + s, p.y + s), kSelectedColour, 0, 0,
                          2);
        }
    }
}

// Controls -----------------------------------------------------------------------------------
namespace {

// Layout rectangles are counted from below the top inset while ImGui counts from the window's top.
// Rectangles pass through here once; adding the inset earlier as well would shift the control
// twice.
ImVec2 Min(const Status::StatusRect& r, int topInset)
{
    return ImVec2(float(r.x), float(r.y + topInset));
}

ImVec2 Size(const Status::StatusRect& r)
{
    return ImVec2(float(r.width), float(r.height));
}

// The scale that makes `text` fit `width` (at most 1): a label too long
// for its place is drawn smaller, whole, as the status lines do.
float FitScale(const std::string& text, float width)
{
    // The last argument leaves out a part after "##", as the button's own label does. The measure
    // follows the window's current font scale, so callers must have it back at 1 before they ask.
    const float w = ImGui::CalcTextSize(text.c_str(), nullptr, true).x;
    // A text of 100 in a width of 80 gives 0.8. A text of 200 would need 0.4 but gets 0.6, the
    // smallest scale allowed. The test for w above 0 matters when padding has made the width
    // negative and the text is empty, since it prevents a division by zero.
    return w > width && w > 0 ? std::max(0.6f, width / w) : 1.0f;
}

// The tabs' labels, in the strip's order.
constexpr EdText kTabNames[] = {EdText::TabLevel, EdText::TabHint,  EdText::TabLevels,
                                EdText::TabFile,  EdText::TabAudit, EdText::TabTools,
                                EdText::TabBoard};
// A tab added to the enumeration without a label stops the build here. The order of the labels is
// not checked and has to be kept by hand.
static_assert(std::size(kTabNames) == size_t(Status::EditorTab::Count));

bool PlacedButton(const std::string& label, const Status::StatusRect& r, int topInset,
                  bool enabled = true)
{
    // Puts a button exactly on its slot instead of where ImGui's flow would place it. A disabled
    // button is drawn greyed and does not report a press, so callers need no test of their own.
    ImGui::SetCursorScreenPos(Min(r, topInset));
    const float scale = FitScale(label, float(r.width) - 2 * ImGui::GetStyle().FramePadding.x);
    ImGui::SetWindowFontScale(scale);
    ImGui::BeginDisabled(!enabled);
    const bool pressed = ImGui::Button(label.c_str(), Size(r));
    ImGui::EndDisabled();
    // Back to 1 at once: the scale belongs to the window, and FitScale would measure the next
    // label with this one's scale.
    ImGui::SetWindowFontScale(1.0f);
    return pressed;
}

void PlacedText(const std::string& text, const Status::StatusRect& r, int topInset,
                ImU32 colour = 0)
{
    ImGui::SetCursorScreenPos(Min(r, topInset));
    ImGui::SetWindowFontScale(FitScale(text, float(r.width)));
    // A colour of 0 means the text colour in force. The same test guards the push and the pop, so
    // ImGui's colour stack stays balanced.
    if (colour)
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextUnformatted(text.c_str());
    if (colour)
        ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1.0f);
}

// Up to two wrapped lines in the slot; what does not fit is clipped.
void PlacedWrapped(const std::string& text, const Status::StatusRect& r, int topInset)
{
    const ImVec2 min = Min(r, topInset);
    // The clip is intersected with the window's own, so a text with too many lines ends at the
    // slot's lower edge and does not run into the control below.
    ImGui::PushClipRect(min, ImVec2(min.x + float(r.width), min.y + float(r.height)), true);
    ImGui::SetCursorScreenPos(min);
    // ImGui takes the wrap position from the window's left edge, not the screen's: a slot at x =
    // 300 of width 150 in a window at 290 wraps at 160.
    ImGui::PushTextWrapPos(min.x + float(r.width) - ImGui::GetWindowPos().x);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopClipRect();
}

// The key that does what the control under the pointer does.
void KeyTip(const char* key)
{
    // Refers to the item submitted last, so the call has to follow its button directly. ImGui does
    // not count a disabled item as hovered, so a greyed button shows no tip.
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", key);
}

using BodyCellOf = std::function<Status::StatusRect(int row, int column, int columns)>;

// The board tools: the four tools (the current one lit), the clipboard,
// the border and Clear board.
void DrawToolsTab(EditorSession& editor, const BodyCellOf& cell, int topInset)
{
    using Tool = EditorSession::Tool;
    const EditorTexts& t = editor.Texts();
    struct ToolButton {
        Tool tool;
        EdText label;
        const char* key;
    };
    static constexpr ToolButton kTools[] = {{Tool::Pen, EdText::ToolPen, "P"},
                                            {Tool::Rectangle, EdText::ToolRectangle, "R"},
                                            {Tool::Flood, EdText::ToolFlood, "F"},
                                            {Tool::Select, EdText::ToolSelect, "S"}};
    // The index is turned into a grid of two columns: i = 0 and 1 fill row 0, i = 2 and 3 fill row
    // 1.
    for (int i = 0; i < 4; ++i) {
        // Read once and kept, so that the push and the pop of the colour agree even if the tool
        // changes on this click.
        const bool current = editor.CurrentTool() == kTools[i].tool;
        if (current)
            ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        // The tool is captured by value, so the posted action does not depend on the loop's
        // counter.
        if (PlacedButton(t.Get(kTools[i].label), cell(i / 2, i % 2, 2), topInset))
            editor.Post([tool = kTools[i].tool](EditorSession& e) { e.SetTool(tool); });
        KeyTip(kTools[i].key);
        if (current)
            ImGui::PopStyleColor();
    }
    // Copy and Cut need a selection. Paste depends on the session's CanPaste instead, so it can be
    // open while nothing is selected.
    const bool marked = !editor.Selection().Empty();
    if (PlacedButton(t.Get(EdText::Copy), cell(2, 0, 3), topInset, marked))
        editor.Post([](EditorSession& e) { e.CopySelection(); });
    KeyTip("Ctrl+C");
    if (PlacedButton(t.Get(EdText::Cut), cell(2, 1, 3), topInset, marked))
        editor.Post([](EditorSession& e) { e.CutSelection(); });
    KeyTip("Ctrl+X");
    if (PlacedButton(t.Get(EdText::Paste), cell(2, 2, 3), topInset, editor.CanPaste()))
        editor.Post([](EditorSession& e) { e.Paste(); });
    KeyTip("Ctrl+V");
    if (PlacedButton(t.Get(EdText::Border), cell(3, 0, 2), topInset))
        editor.Post([](EditorSession& e) { e.DrawBorder(); });
    KeyTip("Ctrl+B");
    if (PlacedButton(t.Get(EdText::ClearBoard), cell(3, 1, 2), topInset))
        editor.Post([](EditorSession& e) { e.ClearBoard(); });
}

// The whole board: flips, quarter turns, shifts, and the selection of all.
void DrawBoardTab(EditorSession& editor, const BodyCellOf& cell, int topInset)
{
    using Editor::Turn;
    const EditorTexts& t = editor.Texts();
    struct TurnButton {
        Turn turn;
        EdText label;
        const char* key;
    };
    static constexpr TurnButton kTurns[] = {
        {Turn::FlipLeftRight, EdText::FlipLeftRight, "Ctrl+H"},
        {Turn::FlipTopBottom, EdText::FlipTopBottom, "Ctrl+U"},
        {Turn::RotateAnticlockwise, EdText::RotateLeft, "Ctrl+L"},
        {Turn::RotateClockwise, EdText::RotateRight, "Ctrl+R"}};
    // Rows 0 and 1 again, two to a row; the shifts take row 2 and Select all row 3.
    for (int i = 0; i < 4; ++i) {
        if (PlacedButton(t.Get(kTurns[i].label), cell(i / 2, i % 2, 2), topInset))
            editor.Post([turn = kTurns[i].turn](EditorSession& e) { e.TurnBoard(turn); });
        KeyTip(kTurns[i].key);
    }
    // Shift: the label, then left, up, down, right (the selection when one
    // is marked).
    PlacedText(t.Get(EdText::ShiftBoard), cell(2, 0, 3), topInset);
    struct ShiftButton {
        const char* label;
        int dx, dy;
        const char* key;
    };
    // Rows count downwards, so up is a dy of -1 and down a dy of 1.
    static constexpr ShiftButton kShifts[] = {{"<", -1, 0, "Ctrl+Left"},
                                              {"^", 0, -1, "Ctrl+Up"},
                                              {"v", 0, 1, "Ctrl+Down"},
                                              {">", 1, 0, "Ctrl+Right"}};
    for (int i = 0; i < 4; ++i) {
        // The label takes the first third; the four arrows share the rest.
        Status::StatusRect r = cell(2, 1, 3);
        const Status::StatusRect last = cell(2, 2, 3);
        // From the second third's left edge to the last third's right edge, in four parts. With
        // thirds of 60 and gaps of 6 these are x = 66 and 132, so (132 + 60 - 66) / 4 = 31: the
        // arrows start at 66, 97, 128 and 159 and are 29 wide, which leaves 2 pixels between them.
        const int width = (last.x + last.width - r.x) / 4;
        r.x += i * width;
        r.width = width - 2;
        if (PlacedButton(kShifts[i].label, r, topInset))
            editor.Post([dx = kShifts[i].dx, dy = kShifts[i].dy](EditorSession& e) {
                e.MoveSelection(dx, dy);
            });
        KeyTip(kShifts[i].key);
    }
    // The tool is switched first and the board selected after it, in one posted action, so that
    // the selection is made with the Select tool already in force.
    if (PlacedButton(t.Get(EdText::SelectAll), cell(3, 0, 1), topInset))
        editor.Post([](EditorSession& e) {
            e.SetTool(EditorSession::Tool::Select);
            e.SelectAll();
        });
    KeyTip("Ctrl+A");
}

// A line whose cell references "(x,y)" are links: pointing at one marks its
// cell on the board (`hovered`), a click puts the cursor there. The line
// wraps at the window's edge as TextWrapped does.
void LineWithCells(EditorSession& editor, const std::string& line,
                   std::optional<Editor::Cell>& hovered)
{
    const std::vector<Editor::CellRef> refs = Editor::FindCellRefs(line);
    // Without references ImGui's own wrapping does the work; the word by word placing below is
    // needed only because a link must be an item of its own.
    if (refs.empty()) {
        ImGui::TextWrapped("%s", line.c_str());
        return;
    }
    // Measured from the window's left edge, as GetCursorPosX is, so the two can be compared
    // directly.
    const float right = ImGui::GetContentRegionMax().x;
    bool first = true;
    // Decides where the next piece goes: directly behind the last one without a gap, or on a new
    // line if it would pass the right edge. The first piece stays where the cursor is. A piece
    // wider than the whole line is not broken up.
    const auto place = [&](const char* b, const char* e) {
        const float width = ImGui::CalcTextSize(b, e).x;
        if (!first) {
            ImGui::SameLine(0, 0);
            if (ImGui::GetCursorPosX() + width > right)
                ImGui::NewLine();
        }
        first = false;
    };
    // Prints a stretch of the line word by word, each with its trailing blank, so that the gaps
    // come from the text itself. In "Tunnel at (3,4) has" the stretch before the link gives
    // "Tunnel " and "at ", the one after it " " and "has".
    const auto words = [&](size_t from, size_t to) {
        while (from < to) {
            size_t end = line.find(' ', from);
            // The search runs over the whole line and may find a blank beyond the stretch, or
            // none; the piece then ends at `to`, so no word runs into the link.
            end = end == std::string::npos || end >= to ? to : end + 1;
            place(line.data() + from, line.data() + end);
            ImGui::TextUnformatted(line.data() + from, line.data() + end);
            from = end;
        }
    };
    size_t at = 0;
    // The references have to come in the order of the text and must not overlap, since the plain
    // stretch before each one starts where the last one ended.
    for (const Editor::CellRef& ref : refs) {
        words(at, ref.begin);
        const char* b = line.data() + ref.begin;
        const char* e = line.data() + ref.end;
        place(b, e);
        ImGui::PushStyleColor(ImGuiCol_Text, kLinkColour);
        ImGui::TextUnformatted(b, e);
        ImGui::PopStyleColor();
        // `hovered` is written only on a hit and is not cleared here. DrawControls resets it
        // before the lines are drawn, so a mark goes away when the pointer leaves.
        if (ImGui::IsItemHovered()) {
            hovered = ref.cell;
            ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
            const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
            ImGui::GetWindowDrawList()->AddLine(ImVec2(lo.x, hi.y), hi, kLinkColour);
        }
        // The cell is copied into the action, because refs is gone once this function returns.
        if (ImGui::IsItemClicked())
            editor.Post([cell = ref.cell](EditorSession& s) { s.GoToCell(cell); });
        at = ref.end;
    }
    words(at, line.size());
}

}  // namespace

void EditorPanel::DrawControls(Shell& shell, EditorSession& editor, int topInset, int clientWidth,
                               int clientHeight, int dpi)
{
    const CZbox& game = game_;
    const EditorTexts& t = editor.Texts();
    // Takes a plain function pointer, so only lambdas without captures fit. Actions that carry a
    // value call editor.Post themselves.
    auto post = [&](void (*action)(EditorSession&)) { editor.Post(action); };
    const Status::PanelMetrics m = Status::MetricsFor(ImGui::GetFontSize(), dpi);
    // With 0 cells in test play the area is laid out as if there were no palette, so the panel
    // spreads over the palette's place.
    const int paletteCells = editor.TestPlaying() ? 0 : int(editor.PaletteCells().size());
    const Status::StatusRect area =
        Status::EditorPanelArea(game.Layout(), dpi, clientWidth, clientHeight, paletteCells);
    if (area.Empty())
        return;
    // The labels depend on the language, so their widths are measured in each frame and handed to
    // the layout, which places the tab strip by them.
    std::array<float, std::size(kTabNames)> tabWidths{};
    for (size_t i = 0; i < tabWidths.size(); ++i)
        tabWidths[i] = ImGui::CalcTextSize(t.Get(kTabNames[i]).c_str()).x;
    const Status::EditorPanelLayout slots =
        Status::LayOutEditorPanel(game.Layout(), dpi, area, m, paletteCells, 0, tabWidths);
    using Status::EditorSlot;

    // The same block as the game's status lines; Classic keeps the grey
    // window.
    const bool themed = PanelLook::Themed();
    // The block goes on the background list, behind the panel's window. That window is then drawn
    // without a background of its own, or it would hide the block.
    if (themed)
        PanelLook::DrawBlock(
            ImGui::GetBackgroundDrawList(), Min(area, topInset),
            ImVec2(float(area.x + area.width), float(area.y + area.height + topInset)), dpi);
    ImGui::SetNextWindowPos(Min(area, topInset));
    ImGui::SetNextWindowSize(Size(area));
    // Pushed before Begin because a window takes its padding there. Three values are pushed, and a
    // fourth when themed; the count popped at the end must match.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(float(m.pad), float(m.pad)));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(float(m.gap), float(m.gap)));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(float(m.framePadX), float(m.framePadY)));
    // The window is a fixed surface: the layout places it, so it can be neither moved nor
    // scrolled, and its place is not stored. NoBringToFrontOnFocus keeps a click on it from
    // lifting it over the instructions.
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
        ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollbar |
        ImGuiWindowFlags_NoScrollWithMouse | (themed ? ImGuiWindowFlags_NoBackground : 0);
    if (themed)
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    hoveredCell_.reset();  // set again below while the pointer is on a cell's name
    if (ImGui::Begin("##editor", nullptr, flags)) {
        if (editor.TestPlaying()) {
            // The panel covers the palette's place too; what test play shows
            // stands on the editor's own slots, so Stop test is where Test
            // was clicked.
            const int cells = int(editor.PaletteCells().size());
            // A second layout, computed with the palette's cells as in editing, because `slots`
            // was made without them and its buttons stand elsewhere.
            const Status::EditorPanelLayout edit = Status::LayOutEditorPanel(
                game.Layout(), dpi,
                Status::EditorPanelArea(game.Layout(), dpi, clientWidth, clientHeight, cells), m,
                cells, 0, tabWidths);
            PlacedText(editor.TestPlayCount(), edit[EditorSlot::Where], topInset);
            if (PlacedButton(t.Get(EdText::StopTest), edit[EditorSlot::TestPlay], topInset))
                post([](EditorSession& e) { e.ToggleTestPlay(); });
            // An ordinary test play has no solution to walk, so it shows just the count, Stop test
            // and the status.
            if (editor.SolutionShown()) {
                // The walk of the audit's best line: back, a step, the rest,
                // where the tabs stand.
                const Status::StatusRect& strip = edit[EditorSlot::Tabs];
                // Three equal buttons with two gaps: a strip of 200 with a gap of 4 gives (200 -
                // 8) / 3 = 64, so they start at 0, 68 and 136 from its left edge.
                const int third = (strip.width - 2 * m.gap) / 3;
                const auto button = [&](int i) {
                    return Status::StatusRect{strip.x + i * (third + m.gap), strip.y, third, m.row};
                };
                if (PlacedButton(t.Get(EdText::SolutionBack), button(0), topInset))
                    post([](EditorSession& e) { e.SolutionBack(); });
                if (PlacedButton(t.Get(EdText::SolutionStep), button(1), topInset))
                    post([](EditorSession& e) { e.SolutionStep(); });
                if (PlacedButton(t.Get(EdText::SolutionRest), button(2), topInset))
                    post([](EditorSession& e) { e.SolutionPlayRest(); });
                PlacedText(editor.SolutionProgress(),
                           {strip.x, strip.y + m.row + m.gap, strip.width, m.line}, topInset);
            }
            // The tab's rows and the messages' slot are free for the status.
            const Status::StatusRect& body = edit[EditorSlot::Body];
            const Status::StatusRect& messages = edit[EditorSlot::Messages];
            // One slot from the top of the body to the bottom of the messages: with the body at
            // 300 and messages of height 100 at 420, its height is 220.
            PlacedWrapped(editor.Status(),
                          {body.x, body.y, body.width, messages.y + messages.height - body.y},
                          topInset);
        } else {
            DrawFixedSlots(shell, editor, slots, topInset);
            DrawTabs(editor, slots, m, topInset);
            DrawMessages(editor, slots, topInset);
        }
    }
    // ImGui wants End after Begin even when Begin returned false, so it stands outside the if.
    ImGui::End();
    ImGui::PopStyleVar(themed ? 4 : 3);
}

void EditorPanel::DrawFixedSlots(Shell& shell, EditorSession& editor,
                                 const Status::EditorPanelLayout& slots, int topInset)
{
    using Status::EditorSlot;
    const EditorTexts& t = editor.Texts();
    auto post = [&](void (*action)(EditorSession&)) { editor.Post(action); };
    // A longer text in some language is cut at 159 bytes by snprintf and does not overrun the
    // buffer.
    char level[160];
    // Index() counts from 0 and the text from 1: index 4 of 20 levels reads as level 5 of 20, with
    // a star once it is modified. A new level is not yet part of the count, so it is shown without
    // one and with the star in any case.
    if (editor.IndexIsNew())
        std::snprintf(level, sizeof level, "%s %d (%s) *", t.Get(EdText::Level).c_str(),
                      editor.Index() + 1, t.Get(EdText::NewLevel).c_str());
    else
        std::snprintf(level, sizeof level, "%s %d %s %d%s", t.Get(EdText::Level).c_str(),
                      editor.Index() + 1, t.Get(EdText::Of).c_str(), editor.Set().Count(),
                      editor.Modified() ? " *" : "");
    // Beside the palette, outside the panel's window: drawn on the
    // background list, clipped to its slot.
    {
        const Status::StatusRect& r = slots[EditorSlot::Level];
        const ImVec2 min = Min(r, topInset);
        // The draw list does not follow the window's font scale, so the scale that fits the slot
        // is multiplied into the font size by hand.
        const float scale = FitScale(level, float(r.width));
        ImDrawList* draw = ImGui::GetBackgroundDrawList();
        draw->PushClipRect(min, ImVec2(min.x + float(r.width), min.y + float(r.height)), true);
        draw->AddText(ImGui::GetFont(), ImGui::GetFontSize() * scale, min,
                      PanelLook::TextColourOnGrey(Status::StatusRole::LevelNumber), level);
        draw->PopClipRect();
    }
    // The argument says whether the pointer is free for the board; over a panel WhereLine is told
    // that it is not.
    PlacedText(editor.WhereLine(!ImGui::GetIO().WantCaptureMouse), slots[EditorSlot::Where],
               topInset);
    PlacedWrapped(t.Get(EdText::Piece) + ": " + editor.PieceLabel(editor.Selected()),
                  slots[EditorSlot::Piece], topInset);

    if (PlacedButton(t.Get(EdText::Undo), slots[EditorSlot::Undo], topInset, editor.CanUndo()))
        post([](EditorSession& e) { e.Undo(); });
    if (PlacedButton(t.Get(EdText::Redo), slots[EditorSlot::Redo], topInset, editor.CanRedo()))
        post([](EditorSession& e) { e.Redo(); });
    if (PlacedButton(t.Get(EdText::TestPlay), slots[EditorSlot::TestPlay], topInset))
        post([](EditorSession& e) { e.ToggleTestPlay(); });
    if (PlacedButton(t.Get(EdText::Save), slots[EditorSlot::Save], topInset))
        post([](EditorSession& e) { e.Save(); });
    if (PlacedButton(t.Get(EdText::Instructions), slots[EditorSlot::Instructions], topInset))
        post([](EditorSession& e) { e.ToggleInstructions(); });
    if (PlacedButton(t.Get(EdText::Leave), slots[EditorSlot::Leave], topInset)) {
        // Leaving goes through the shell's own editor command, not straight to the session. The
        // action captures the shell's pointer, so it is posted directly; `post` would not take a
        // lambda with a capture.
        Shell* s = &shell;
        editor.Post([s](EditorSession&) { s->Command(Command::Editor); });
    }
}

void EditorPanel::DrawTabs(EditorSession& editor, const Status::EditorPanelLayout& slots,
                           const Status::PanelMetrics& m, int topInset)
{
    using Status::EditorTab;
    const EditorTexts& t = editor.Texts();
    for (int i = 0; i < int(EditorTab::Count); ++i) {
        // Kept in a local because the button below may change tab_; a second comparison after it
        // would then unbalance the push and the pop.
        const bool current = tab_ == EditorTab(i);
        const ImVec4 active = ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive);
        if (current)
            ImGui::PushStyleColor(ImGuiCol_Button, active);
        // A tab's label may be a button's too ("Audit"): its own ID, so a
        // click on the button is no click on the tab.
        ImGui::PushID("tab");
        if (PlacedButton(t.Get(kTabNames[i]), slots.Tab(EditorTab(i)), topInset))
            tab_ = EditorTab(i);
        ImGui::PopID();
        if (current)
            ImGui::PopStyleColor();
    }
    // The span has a default so that this lambda also fits BodyCellOf, which passes three
    // arguments, when it is handed to the tools and board tabs.
    const auto cell = [&](int row, int column, int columns, int span = 1) {
        return Status::BodyCell(slots, m, row, column, columns, span);
    };
    auto post = [&](void (*action)(EditorSession&)) { editor.Post(action); };
    // Comes after the strip, so a click on a tab shows that tab's body in the same frame.
    switch (tab_) {
    case EditorTab::Level: DrawLevelTab(editor, slots, m, topInset); break;
    case EditorTab::Hint: {
        // One cell that spans all the body's rows: the hint is the sole field with several lines
        // and takes the tab for itself.
        const Status::StatusRect r = cell(0, 0, 1, Status::kBodyRows);
        ImGui::SetCursorScreenPos(Min(r, topInset));
        TextField(editor, Field::Hint, "##hint", hint_, sizeof hint_, true, float(r.height),
                  float(r.width), &hintWrap_, &hintShown_);
        break;
    }
    case EditorTab::Levels:
        if (PlacedButton(t.Get(EdText::PreviousLevel), cell(0, 0, 2), topInset))
            post([](EditorSession& e) { e.GoToLevel(-1); });
        if (PlacedButton(t.Get(EdText::NextLevel), cell(0, 1, 2), topInset))
            post([](EditorSession& e) { e.GoToLevel(1); });
        if (PlacedButton(t.Get(EdText::InsertBefore), cell(1, 0, 2), topInset))
            post([](EditorSession& e) { e.InsertLevel(false); });
        if (PlacedButton(t.Get(EdText::InsertAfter), cell(1, 1, 2), topInset))
            post([](EditorSession& e) { e.InsertLevel(true); });
        // A new level has no place in the set yet and the first has none above it, so neither can
        // move up. Down is closed in the same way for the last: with 20 levels, index 19 fails 19
        // + 1 < 20.
        if (PlacedButton(t.Get(EdText::MoveUp), cell(2, 0, 2), topInset,
                         !editor.IndexIsNew() && editor.Index() > 0))
            post([](EditorSession& e) { e.MoveLevel(-1); });
        if (PlacedButton(t.Get(EdText::MoveDown), cell(2, 1, 2), topInset,
                         !editor.IndexIsNew() && editor.Index() + 1 < editor.Set().Count()))
            post([](EditorSession& e) { e.MoveLevel(1); });
        // The whole row: "Supprimer le niveau" does not fit half of it.
        if (PlacedButton(t.Get(EdText::Delete), cell(3, 0, 1), topInset))
            post([](EditorSession& e) { e.DeleteLevel(); });
        break;
    case EditorTab::File: {
        const std::string file(FileDialogs::NamePart(editor.Set().Path()));
        // The star has the same meaning as in the level line, and the greyed colour sets the name
        // apart from the buttons below.
        PlacedText(file + (editor.Modified() ? " *" : ""), cell(0, 0, 1), topInset,
                   ImGui::GetColorU32(ImGuiCol_TextDisabled));
        if (PlacedButton(t.Get(EdText::SaveAs), cell(1, 0, 1), topInset))
            post([](EditorSession& e) { e.SaveAs(); });
        if (PlacedButton(t.Get(EdText::NewFile), cell(2, 0, 2), topInset))
            post([](EditorSession& e) { e.NewFile(); });
        if (PlacedButton(t.Get(EdText::Open), cell(2, 1, 2), topInset))
            post([](EditorSession& e) { e.OpenFile(); });
        // The recent files by name; pointing at one shows its whole path.
        const Status::StatusRect recent = cell(3, 0, 1);
        ImGui::SetCursorScreenPos(Min(recent, topInset));
        ImGui::SetNextItemWidth(float(recent.width));
        // EndCombo belongs inside the if: ImGui wants it only when BeginCombo returned true,
        // unlike End and EndChild.
        if (ImGui::BeginCombo("##recent", t.Get(EdText::Recent).c_str())) {
            if (Orbwright::FrameKeyPressed(SDL_SCANCODE_ESCAPE))
                ImGui::CloseCurrentPopup();
            if (editor.RecentFiles().empty())
                ImGui::TextDisabled("%s", t.Get(EdText::NoRecent).c_str());
            int i = 0;
            for (const std::string& path : editor.RecentFiles()) {
                // Two recent files in different folders can share a name, and the name is the
                // Selectable's label. The number keeps their IDs apart.
                ImGui::PushID(i++);
                const std::string name(FileDialogs::NamePart(path));
                // The current file is found by its whole path, not by the name shown. The action
                // gets its own copy of the path, because opening a file may change the list it
                // comes from.
                if (ImGui::Selectable(name.c_str(), path == editor.Set().Path()))
                    editor.Post([path](EditorSession& e) { e.OpenRecent(path); });
                if (ImGui::IsItemHovered())
                    ImGui::SetTooltip("%s", path.c_str());
                ImGui::PopID();
            }
            ImGui::EndCombo();
        }
        break;
    }
    case EditorTab::Audit:
        if (PlacedButton(t.Get(EdText::Audit), cell(0, 0, 2), topInset))
            post([](EditorSession& e) { e.StartAudit(); });
        // The best line of a report about the board shown, walked on it.
        if (PlacedButton(t.Get(EdText::ShowSolution), cell(0, 1, 2), topInset,
                         editor.SolutionKnown()))
            post([](EditorSession& e) { e.ShowSolution(); });
        break;
    case EditorTab::Tools: DrawToolsTab(editor, cell, topInset); break;
    case EditorTab::Board: DrawBoardTab(editor, cell, topInset); break;
    case EditorTab::Count: break;
    }
}

void EditorPanel::DrawLevelTab(EditorSession& editor, const Status::EditorPanelLayout& slots,
                               const Status::PanelMetrics& m, int topInset)
{
    const EditorTexts& t = editor.Texts();
    const Status::StatusRect& body = slots[Status::EditorSlot::Body];
    // Labels on the left, fields on the right of one column line.
    const int labelWidth = body.width * 2 / 5;
    // The text is moved down by the frame padding, so that it stands level with the text inside
    // the field beside it. In a cell 250 wide the label column takes 100: with a gap of 4 the
    // label is 96 wide, and the field starts at 100 and is 150 wide.
    const auto label = [&](int row) {
        Status::StatusRect r = Status::BodyCell(slots, m, row, 0, 1);
        r.width = labelWidth - m.gap;
        r.y += m.framePadY;
        return r;
    };
    const auto field = [&](int row) {
        Status::StatusRect r = Status::BodyCell(slots, m, row, 0, 1);
        r.x += labelWidth;
        r.width -= labelWidth;
        return r;
    };
    // The width set here holds for the next widget alone, so place has to be called directly
    // before each field.
    const auto place = [&](const Status::StatusRect& r) {
        ImGui::SetCursorScreenPos(Min(r, topInset));
        ImGui::SetNextItemWidth(float(r.width));
    };
    PlacedText(t.Get(EdText::Name), label(0), topInset);
    // The field's width comes from place; the two zeros passed to TextField are used only by a
    // field with several lines.
    place(field(0));
    // The buffers hold more than a field: a longer text is cut on the
    // whole character and the designer told, instead of typing stopping.
    TextField(editor, Field::Name, "##name", name_, sizeof name_, false, 0, 0);
    PlacedText(t.Get(EdText::Author), label(1), topInset);
    place(field(1));
    TextField(editor, Field::Author, "##author", author_, sizeof author_, false, 0, 0);

    // The level's record stores these values, not positions. The two arrays run in parallel, so a
    // change to one needs the same change in the other.
    static constexpr uint16_t kRatings[] = {0, 1, 2, 4, 8, 16};
    static constexpr EdText kRatingNames[] = {EdText::Unrated, EdText::Kids, EdText::Easy,
                                              EdText::Medium,  EdText::Hard, EdText::Deadly};
    // A stored 4 is found at position 3 and shown as Medium. A value that is not in the table,
    // such as 3, leaves this at 0 and is shown as Unrated; the record changes only when an entry
    // is picked.
    int current = 0;
    for (int i = 0; i < 6; ++i)
        if (kRatings[i] == editor.Level().Record().difficulty)
            current = i;
    PlacedText(t.Get(EdText::Difficulty), label(2), topInset);
    place(field(2));
    if (ImGui::BeginCombo("##difficulty", t.Get(kRatingNames[current]).c_str())) {
        // Escape closes the list as it closes the boxes (the open list
        // takes the keys, so Escape does not leave the editor).
        if (Orbwright::FrameKeyPressed(SDL_SCANCODE_ESCAPE))
            ImGui::CloseCurrentPopup();
        // The value is captured by copy and sent, not the position: picking the fifth entry posts
        // 8.
        for (int i = 0; i < 6; ++i)
            if (ImGui::Selectable(t.Get(kRatingNames[i]).c_str(), i == current))
                editor.Post([r = kRatings[i]](EditorSession& e) { e.SetDifficulty(r); });
        ImGui::EndCombo();
    }
}

void EditorPanel::DrawMessages(EditorSession& editor, const Status::EditorPanelLayout& slots,
                               int topInset)
{
    // Status, warnings and the audit's report: lines that come and go, in
    // a slot of their own that scrolls, so no control moves. They take the
    // status block's colours, and the interface font even at Medium and
    // Large: the column is as narrow there, and a report wants its lines.
    using Status::StatusRole;
    const Status::StatusRect& r = slots[Status::EditorSlot::Messages];
    ImGui::SetCursorScreenPos(Min(r, topInset));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 1));
    // EndChild must follow even when this returns false, so it stands after the if, together with
    // the pop of the two style values.
    if (ImGui::BeginChild("##messages", Size(r), false, ImGuiWindowFlags_NoBackground)) {
        // The text goes through "%s", since a percent sign in it would otherwise be read as a
        // format. It holds no links, unlike the warnings and the report.
        const auto line = [](const std::string& text, ImU32 colour) {
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            ImGui::TextWrapped("%s", text.c_str());
            ImGui::PopStyleColor();
        };
        if (!editor.Status().empty())
            line(editor.Status(), PanelLook::TextColour(StatusRole::Notice));
        // A reference pointed at here fills hoveredCell_, which the overlay reads in the next
        // frame.
        for (const std::string& w : editor.Warnings()) {
            ImGui::PushStyleColor(ImGuiCol_Text, PanelLook::TextColour(StatusRole::Warning));
            LineWithCells(editor, w, hoveredCell_);
            ImGui::PopStyleColor();
        }
        // A report about another board than the one shown is greyed.
        const ImU32 report = editor.AuditStale() ? PanelLook::TextColour(StatusRole::Author)
                                                 : PanelLook::TextColour(StatusRole::LevelName);
        // One colour for the whole report. LineWithCells pushes its link colour on top of it, so
        // the references stay recognisable in a stale report too.
        ImGui::PushStyleColor(ImGuiCol_Text, report);
        for (const std::string& text : editor.AuditLines())
            LineWithCells(editor, text, hoveredCell_);
        ImGui::PopStyleColor();
    }
    ImGui::EndChild();
    ImGui::PopStyleVar(2);
}

// Instructions -------------------------------------------------------------------------------
void EditorPanel::DrawInstructions(EditorSession& editor, int topInset, int dpi)
{
    const CZbox& game = game_;
    const EditorTexts& t = editor.Texts();
    // Set in each frame, so the window follows a change of board size or dpi. The distance from
    // the board's corner is 8 pixels at 96 dpi and 12 at 144.
    ImGui::SetNextWindowPos(ImVec2(float(game.Layout().boardLeft + 8 * dpi / 96),
                                   float(game.Layout().boardTop + topInset + 8 * dpi / 96)),
                            ImGuiCond_Always);
    // The window fits itself to its text but may not outgrow the board less a margin on both
    // sides: with tiles of 32 at 96 dpi that is 512 - 16 = 496 each way.
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(0, 0), ImVec2(float(16 * game.Layout().tileWidth - 16 * dpi / 96),
                             float(16 * game.Layout().tileHeight - 16 * dpi / 96)));
    // ImGui builds the window's ID from "###" onwards, so it stays the same window when the title
    // changes with the language.
    const std::string title = Orbwright::Utf16ToUtf8(game.Messages().Get(Msg::EditorInstructions)) +
                              "###editorInstructions";
    // ImGui sets this to false when the title bar's close button is clicked. It starts as true in
    // each frame, because whether the window shows at all is the session's decision.
    bool open = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(title.c_str(), &open, flags)) {
        static constexpr EdText kLines[] = {
            EdText::KeyMouse,    EdText::KeyRightMouse, EdText::KeyArrows,    EdText::KeySpace,
            EdText::KeyDelete,   EdText::KeyPage,       EdText::KeyTab,       EdText::KeyReturn,
            EdText::KeyTools,    EdText::KeyClipboard,  EdText::KeySelection, EdText::KeyBoardTools,
            EdText::KeyUndo,     EdText::KeySave,       EdText::KeyOpen,      EdText::KeyTest,
            EdText::KeySolution, EdText::KeyCellRefs,   EdText::KeyLeave,     EdText::KeyF1};
        // Long lines wrap inside the board's width instead of running off it.
        const float wrap = float(16 * game.Layout().tileWidth - 16 * dpi / 96) -
                           2 * ImGui::GetStyle().WindowPadding.x;
        // The wrap position is pushed for each line and starts from the window's left edge, so the
        // bullet's width counts as part of the line.
        for (EdText line : kLines) {
            ImGui::Bullet();
            ImGui::SameLine();
            ImGui::PushTextWrapPos(wrap);
            ImGui::TextUnformatted(t.Get(line).c_str());
            ImGui::PopTextWrapPos();
        }
    }
    ImGui::End();
    if (!open)
        editor.Post([](EditorSession& e) {
            // Looked at again when the action runs: if the instructions have been closed in
            // another way by then, a bare toggle would open them again.
            if (e.InstructionsShown())
                e.ToggleInstructions();
        });
}

}  // namespace ZbApp
