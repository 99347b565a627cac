// Draws one dialog box from its live state and turns the user's clicks and
// keys into DialogInput actions. Sections: colours and fonts, the controls,
// the keyboard, the box.
#include "framework/ui/DialogInput.h"
#include "framework/ui/Menu.h"
#include "framework/ui/imgui/ImGuiViews.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Orbwright {

using namespace Win32;

namespace {

// Colours and fonts ----------------------------------------------------------------------

ImU32 ToImColor(uint32_t argb)
{
    // The input has alpha in the top byte, while IM_COL32 takes red, green, blue, alpha.
    // 0xFF204060 becomes red 0x20, green 0x40, blue 0x60 and alpha 0xFF; a colour with a zero top
    // byte would be invisible.
    return IM_COL32((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

// The same colour as four floats from 0 to 1, the form in which the style colours are pushed here.
ImVec4 ToVec4(uint32_t argb)
{
    return ImGui::ColorConvertU32ToFloat4(ToImColor(argb));
}

// A list gets the fixed-width font either by its own style or because the whole box asks for a
// Courier face.
bool WantsMono(const DialogState& box, const ControlState& c)
{
    if (c.tmpl.style & ControlStyle::Mono)
        return true;
    return box.tmpl.fontFace.find("Courier") != std::string::npos;
}

// The face is tested before the size, so a 14 point Courier box gets the mono font and not the
// large one. For other faces 12 points and up mean large, 11 and below the normal font.
ImFont* BoxFont(const DialogState& box, const ImGuiUiHost::Fonts& fonts)
{
    if (box.tmpl.fontFace.find("Courier") != std::string::npos)
        return fonts.mono;
    return box.tmpl.fontPoints >= 12 ? fonts.large : fonts.ui;
}

// Edits keep their own buffer while the user types; a change made by the
// program (textRevision) replaces it.
struct EditBuffer {
    // What InputText edits directly. It can differ from the control's text until UserType has
    // passed the change on.
    std::string text;
    // Starts at the largest value, which differs from a control's ordinary revision, so the first
    // DrawEdit loads the control's text.
    uint64_t revision = ~uint64_t(0);
};

// One buffer for each pair of box handle and control id, kept between frames. DrawEdit holds a
// reference into the map, which stays valid when other entries are added but not when its own is
// erased.
std::map<std::pair<HDLG, int>, EditBuffer>& EditBuffers()
{
    static std::map<std::pair<HDLG, int>, EditBuffer> buffers;
    return buffers;
}

// Drops the buffers of boxes whose handle no longer resolves. Otherwise they would pile up, and a
// later box given the same handle could meet old text. It runs before any control is drawn, when
// no reference into the map is held.
void ForgetClosedBoxes()
{
    auto& buffers = EditBuffers();
    // Erase returns the following element, so the loop has no increment of its own.
    for (auto it = buffers.begin(); it != buffers.end();)
        it = LookupDialog(it->first.first) ? std::next(it) : buffers.erase(it);
}

// The controls ---------------------------------------------------------------------------------

struct Layout {
    ImVec2 origin;  // window position of the client area's top-left corner
    // Pixels per template unit, applied to positions and sizes alike.
    float scale;
    ImVec2 Pos(const DialogRect& r) const
    {
        // With an origin of (0, 20) and scale 1.5, a control at (10, 8) lands at (15, 32) in the
        // window. The origin is already in pixels and is not scaled.
        return {origin.x + r.x * scale, origin.y + r.y * scale};
    }
    ImVec2 Size(const DialogRect& r) const { return {r.width * scale, r.height * scale}; }
};

// Draws a line two pixels outside the given rectangle, into the current window's draw list.
// Callers pass the rectangle of the last ImGui item, so the call has to come right after that
// item.
void DrawFocusFrame(const ImVec2& min, const ImVec2& max)
{
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2),
                                        LookFocusFrame(), 0.0f, 0, 1.0f);
}

// Paints the text straight into the draw list and creates no ImGui item. ImGui's disabled dimming
// does not reach it, so the colour for a disabled label is chosen here.
void DrawLabel(const DialogState& box, const ControlState& c, const Layout& at)
{
    const ImVec2 pos = at.Pos(c.tmpl.rect);
    const ImVec2 size = at.Size(c.tmpl.rect);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 screen = ImGui::GetWindowPos();
    // Layout gives positions inside the window, whereas the draw list needs screen positions,
    // hence the window's own position is added.
    const ImVec2 min(screen.x + pos.x, screen.y + pos.y);
    const ImVec2 max(min.x + size.x, min.y + size.y);
    uint32_t colour = box.customColors ? box.textColor : LookLabelText(true);
    if (!c.enabled)
        colour = LookLabelText(false);
    const std::string text = c.text;
    const float wrap = size.x;
    // Measured with the same wrap width as it is drawn with, so alignment also fits text of
    // several lines. The block is moved as a whole; its lines stay left-aligned among themselves.
    ImVec2 extent = ImGui::CalcTextSize(text.c_str(), nullptr, false, wrap);
    float x = min.x;
    // Text 80 wide in a control 200 wide starts 60 in when centred and 120 in when right-aligned.
    // The max keeps overlong text at the left edge instead of starting outside it.
    if (c.tmpl.style & ControlStyle::Center)
        x = min.x + std::max(0.0f, (size.x - extent.x) * 0.5f);
    else if (c.tmpl.style & ControlStyle::Right)
        x = min.x + std::max(0.0f, size.x - extent.x);
    // Text taller than the control is cut at its edge; passing true also keeps it within the
    // window's existing clip area.
    draw->PushClipRect(min, max, true);
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(x, min.y), ToImColor(colour),
                  text.c_str(), nullptr, wrap);
    draw->PopClipRect();
}

// Draws the frame half a font height lower than the control's top, so that the line runs through
// the middle of the caption.
void DrawGroupBox(const DialogState& box, const ControlState& c, const Layout& at)
{
    const ImVec2 screen = ImGui::GetWindowPos();
    const ImVec2 pos = at.Pos(c.tmpl.rect);
    const ImVec2 size = at.Size(c.tmpl.rect);
    const float half = ImGui::GetFontSize() * 0.5f;
    const ImVec2 min(screen.x + pos.x, screen.y + pos.y + half);
    const ImVec2 max(screen.x + pos.x + size.x, screen.y + pos.y + size.y);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRect(min, max, IM_COL32(160, 160, 160, 255));
    const std::string label = MenuDisplayText(c.text);
    // Without a caption the frame stays unbroken.
    if (label.empty())
        return;
    const ImVec2 extent = ImGui::CalcTextSize(label.c_str());
    const ImVec2 textPos(min.x + 8 * at.scale, screen.y + pos.y);
    // Holds one of two formats: the box's own colour is ARGB and still needs ToImColor, while
    // ImGui's is already packed for drawing. Converting the second would swap its red and blue.
    const uint32_t back = box.customColors ? box.backColor : ImGui::GetColorU32(ImGuiCol_WindowBg);
    // Covers the frame line behind the caption with the background, two pixels wider on each side.
    // It must come after the frame and before the text.
    draw->AddRectFilled(ImVec2(textPos.x - 2, textPos.y),
                        ImVec2(textPos.x + extent.x + 2, textPos.y + extent.y),
                        box.customColors ? ToImColor(back) : back);
    draw->AddText(textPos,
                  box.customColors ? ToImColor(box.textColor) : ImGui::GetColorU32(ImGuiCol_Text),
                  label.c_str());
}

// Shows the edit from its own buffer, brings ImGui's active field in line with the box's focus,
// and sends what the user changed to UserType. Read-only text of several lines takes an early way
// out as plain wrapped text.
void DrawEdit(DialogState& box, ControlState& c, const Layout& at, bool interactive)
{
    EditBuffer& buffer = EditBuffers()[{box.handle, c.tmpl.id}];
    // Reloads only when the revision has moved on, which includes the first frame of a new buffer.
    if (buffer.revision != c.textRevision) {
        buffer.text = c.text;
        buffer.revision = c.textRevision;
    }
    ImGuiInputTextFlags flags = 0;
    // This filter also lets signs and a decimal point through, so the text read back after
    // UserType decides what stays.
    if (c.tmpl.style & ControlStyle::Number)
        flags |= ImGuiInputTextFlags_CharsDecimal;
    if (c.tmpl.style & ControlStyle::ReadOnly)
        flags |= ImGuiInputTextFlags_ReadOnly;
    // Counts the pushed colours, because both ways out of this function must pop exactly as many.
    int pushed = 0;
    if (box.customColors && (c.tmpl.style & ControlStyle::ReadOnly)) {
        ImGui::PushStyleColor(ImGuiCol_FrameBg, ToVec4(box.backColor));
        ImGui::PushStyleColor(ImGuiCol_Text, ToVec4(box.textColor));
        pushed = 2;
    }
    ImGui::SetCursorPos(at.Pos(c.tmpl.rect));
    const std::string label = "##edit" + std::to_string(c.tmpl.id);
    // Only the focused edit takes typing: ImGui's active field follows the
    // box's focus, whichever way the focus moved (Tab, a click, the program).
    const bool takesText = !(c.tmpl.style & ControlStyle::ReadOnly);
    if (interactive && takesText) {
        // Must be the identity the input widget gets below: same label, same ID stack. Pushing
        // another ID between here and the widget would break the comparison.
        const ImGuiID id = ImGui::GetID(label.c_str());
        const bool focused = box.focusId == c.tmpl.id;
        // A field that lost the box's focus is released, or it would go on taking the typing. The
        // opposite case activates the field, but waits while the left button is down so as not to
        // interfere with a click in progress.
        if (!focused && ImGui::GetActiveID() == id)
            ImGui::ClearActiveID();
        else if (focused && ImGui::GetActiveID() != id &&
                 !ImGui::IsMouseDown(ImGuiMouseButton_Left))
            ImGui::SetKeyboardFocusHere();
    }
    if ((c.tmpl.style & ControlStyle::MultiLine) && (c.tmpl.style & ControlStyle::ReadOnly)) {
        // Read-only text (the About text, a graphics set's description) is for
        // reading: it wraps at the control's edge instead of running off it.
        ImGui::PushStyleColor(ImGuiCol_ChildBg, ImGui::GetStyleColorVec4(ImGuiCol_FrameBg));
        // The child's background was taken from FrameBg after the box's colours were pushed, so a
        // box with custom colours shows through here too.
        ImGui::BeginChild(label.c_str(), at.Size(c.tmpl.rect), true);
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(buffer.text.c_str(), buffer.text.c_str() + buffer.text.size());
        ImGui::PopTextWrapPos();
        ImGui::EndChild();
        // One colour for the child's background plus those pushed at the top.
        ImGui::PopStyleColor(1 + pushed);
        return;
    }
    bool changed;
    if (c.tmpl.style & ControlStyle::MultiLine) {
        changed =
            ImGui::InputTextMultiline(label.c_str(), &buffer.text, at.Size(c.tmpl.rect), flags);
    } else {
        ImGui::SetNextItemWidth(at.Size(c.tmpl.rect).x);
        changed = ImGui::InputText(label.c_str(), &buffer.text, flags);
    }
    // Asks about the widget just drawn, so it must follow it directly. A click makes this the
    // box's focus; without that, the check above would release the field again on the next frame.
    if (ImGui::IsItemActivated())
        box.focusId = c.tmpl.id;
    ImGui::PopStyleColor(pushed);
    if (changed && !(c.tmpl.style & ControlStyle::ReadOnly)) {
        // Passes the whole text, not only the characters added.
        UserType(box.handle, c.tmpl.id, buffer.text);
        buffer.text = c.text;  // what the control kept (digits only, ...)
    }
}

// Draws each row by hand over an unlabelled Selectable, which supplies only the hit test and the
// hover tint. The clipper limits the work to rows in view, and the scroll position is written back
// to the control as topIndex.
void DrawList(DialogState& box, ControlState& c, const Layout& at, bool interactive,
              const ImGuiUiHost::Fonts& fonts)
{
    ImGui::SetCursorPos(at.Pos(c.tmpl.rect));
    ImFont* font = WantsMono(box, c) ? fonts.mono : ImGui::GetFont();
    // Pushed before any measuring, because line height and pitch depend on the font.
    ImGui::PushFont(font);
    // A line is lineHeight high; lines are `pitch` apart (the item spacing
    // lies between them). All scrolling counts in pitches.
    const float lineHeight = ImGui::GetTextLineHeightWithSpacing();
    const float pitch = lineHeight + ImGui::GetStyle().ItemSpacing.y;
    if (c.customLook)
        ImGui::PushStyleColor(ImGuiCol_ChildBg, ToVec4(c.emptyBack));
    const std::string name = "##list" + std::to_string(c.tmpl.id);
    // The content's height is known before the first frame, so a scroll asked
    // for on opening is not cut short.
    ImGui::SetNextWindowContentSize(
        ImVec2(0.0f, std::max(0.0f, static_cast<float>(c.lines.size()) * pitch -
                                        ImGui::GetStyle().ItemSpacing.y)));
    ImGui::BeginChild(name.c_str(), at.Size(c.tmpl.rect), true, ImGuiWindowFlags_NoNav);
    if (c.scrollToSelection && c.selection >= 0) {
        // The whole selected line in view, moving the view as little as possible.
        const float top = static_cast<float>(c.selection) * pitch;
        // The visible height without the padding at top and bottom.
        const float view = ImGui::GetWindowHeight() - 2.0f * ImGui::GetStyle().WindowPadding.y;
        const float scroll = ImGui::GetScrollY();
        if (top < scroll)
            ImGui::SetScrollY(top);
        else if (top + lineHeight > scroll + view)
            ImGui::SetScrollY(top + lineHeight - view);
    }
    // The request counts once, even without a selection; left set, it would pull the view back
    // whenever the user scrolled away.
    c.scrollToSelection = false;
    ImGuiListClipper clipper;
    // The pitch must equal what one row advances the cursor, the Selectable's height plus the item
    // spacing, or rows and scrollbar drift apart.
    clipper.Begin(static_cast<int>(c.lines.size()), pitch);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const ControlState::Line& line = c.lines[static_cast<size_t>(i)];
            const bool selected = i == c.selection;
            // All rows share the label "##line"; the index is what tells them apart.
            ImGui::PushID(i);
            const ImVec2 start = ImGui::GetCursorScreenPos();
            const float width = ImGui::GetContentRegionAvail().x;
            if (c.customLook) {
                const ListItemLook& look = line.look;
                // Painted before the Selectable, so that its faint hover tint lies over the row's
                // colour, and the text is drawn last.
                ImGui::GetWindowDrawList()->AddRectFilled(
                    start, ImVec2(start.x + width, start.y + lineHeight),
                    ToImColor(selected ? look.selectedBack : look.back));
                // Hover only lifts the background a little: the darkest line
                // colours must stay readable on it.
                ImGui::PushStyleColor(ImGuiCol_Header, ImVec4(0, 0, 0, 0));
                ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ImVec4(1, 1, 1, 0.05f));
                ImGui::PushStyleColor(ImGuiCol_HeaderActive, ImVec4(1, 1, 1, 0.07f));
            }
            // In a custom look the selection is already painted as background, so ImGui is not
            // told about it and adds no highlight of its own.
            const bool clicked =
                ImGui::Selectable("##line", selected && !c.customLook,
                                  ImGuiSelectableFlags_AllowDoubleClick, ImVec2(width, lineHeight));
            if (c.customLook)
                ImGui::PopStyleColor(3);
            // Limited to the text's length: a prefix of 5 on "abc" becomes 3 and leaves an empty
            // string instead of pointing past the end. Plain lists show the whole text.
            const size_t hidden = std::min(line.look.hiddenPrefix, line.text.size());
            const char* text = line.text.c_str() + (c.customLook ? hidden : 0);
            const bool framed = c.customLook && selected && line.look.selectedFrame != 0;
            // A selectedFrame of zero means no frame.
            if (framed) {
                // Four filled bars on whole pixels: a crisp frame, not a blurred outline.
                const float t = std::max(1.0f, std::floor(lineHeight / 9));
                const float x0 = std::floor(start.x), y0 = std::floor(start.y);
                const float x1 = std::floor(start.x + width), y1 = std::floor(start.y + lineHeight);
                const ImU32 frame = ToImColor(line.look.selectedFrame);
                ImDrawList* list = ImGui::GetWindowDrawList();
                // Top, bottom, left and right bar; each lies inside the row, so neighbouring rows
                // are not touched.
                list->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y0 + t), frame);
                list->AddRectFilled(ImVec2(x0, y1 - t), ImVec2(x1, y1), frame);
                list->AddRectFilled(ImVec2(x0, y0), ImVec2(x0 + t, y1), frame);
                list->AddRectFilled(ImVec2(x1 - t, y0), ImVec2(x1, y1), frame);
            }
            const uint32_t colour = c.customLook
                                        ? (selected ? line.look.selectedText : line.look.text)
                                        : LookListText(selected);
            // A plain list's selected row is filled after the Selectable and so covers ImGui's own
            // highlight; the text has to follow it.
            if (!c.customLook && selected)
                ImGui::GetWindowDrawList()->AddRectFilled(
                    start, ImVec2(start.x + width, start.y + lineHeight),
                    ToImColor(LookListSelectedBack()));
            ImGui::GetWindowDrawList()->AddText(ImVec2(start.x + (c.customLook ? 4 : 2), start.y),
                                                ToImColor(colour), text);
            if (clicked && interactive) {
                // The second click is reported as a double click in place of another selection.
                if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
                    UserDoubleClick(box.handle, c.tmpl.id, i);
                else
                    UserSelect(box.handle, c.tmpl.id, i);
            }
            ImGui::PopID();
        }
    }
    // The first row at least partly in view: a scroll of 50 with a pitch of 21 gives 2.
    c.topIndex = static_cast<int>(ImGui::GetScrollY() / pitch);
    // Also catches clicks below the last line, where no row reports anything. It must stand before
    // EndChild, since it asks about the child window.
    if (interactive && ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        UserFocus(box.handle, c.tmpl.id);
    ImGui::EndChild();
    if (c.customLook)
        ImGui::PopStyleColor();
    ImGui::PopFont();
    // After EndChild the last item is the child itself, so the frame goes round the whole list and
    // not round a row.
    if (interactive && box.focusId == c.tmpl.id)
        DrawFocusFrame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

void DrawCombo(DialogState& box, ControlState& c, const Layout& at, bool interactive)
{
    ImGui::SetCursorPos(at.Pos(c.tmpl.rect));
    ImGui::SetNextItemWidth(at.Size(c.tmpl.rect).x);
    const std::string name = "##combo" + std::to_string(c.tmpl.id);
    // Without a selection (-1) the control's own text is shown. A selection of 0 or more must be a
    // valid index into the lines.
    const std::string preview =
        c.selection >= 0 ? c.lines[static_cast<size_t>(c.selection)].text : c.text;
    // True only while the drop-down is open, and EndCombo belongs to that case alone.
    if (ImGui::BeginCombo(name.c_str(), preview.c_str())) {
        for (size_t i = 0; i < c.lines.size(); ++i) {
            // Lines with equal text would otherwise share one identity.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(c.lines[i].text.c_str(), static_cast<int>(i) == c.selection) &&
                interactive)
                UserSelect(box.handle, c.tmpl.id, static_cast<int>(i));
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
}

// Handles push buttons, check boxes and radio buttons. All report a press through UserClick and
// change no state here; the mark shown follows c.checked on a later draw.
void DrawButtonLike(DialogState& box, ControlState& c, const Layout& at, bool interactive)
{
    ImGui::SetCursorPos(at.Pos(c.tmpl.rect));
    const std::string label = MenuDisplayText(c.text) + "##c" + std::to_string(c.tmpl.id);
    bool pressed = false;
    // Tracks whether the text colour is still pushed, since the push buttons pop it early.
    int pushedColours = 0;
    if (box.customColors) {
        ImGui::PushStyleColor(ImGuiCol_Text, ToVec4(box.textColor));
        pushedColours = 1;
    }
    switch (c.tmpl.kind) {
    case ControlKind::Button:
    case ControlKind::DefButton: {
        // Push buttons have a face of their own and keep the standard text colour; the box's
        // colour is for text lying directly on its background.
        if (pushedColours) {
            ImGui::PopStyleColor(pushedColours);
            pushedColours = 0;
        }
        const bool isDefault = c.tmpl.kind == ControlKind::DefButton;
        // The thicker border marks the default button, in pixels scaled with the box.
        if (isDefault)
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f * at.scale);
        pressed = ImGui::Button(label.c_str(), at.Size(c.tmpl.rect));
        if (isDefault)
            ImGui::PopStyleVar();
        break;
    }
    case ControlKind::CheckBox: {
        // ImGui flips this copy, not the control's state, which is left to whatever UserClick
        // brings about.
        bool value = c.checked;
        pressed = ImGui::Checkbox(label.c_str(), &value);
        break;
    }
    case ControlKind::Radio: pressed = ImGui::RadioButton(label.c_str(), c.checked); break;
    default: break;
    }
    ImGui::PopStyleColor(pushedColours);
    if (pressed && interactive)
        UserClick(box.handle, c.tmpl.id);
    // Uses the rectangle of the item just drawn, so no other item may come in between.
    if (interactive && box.focusId == c.tmpl.id)
        DrawFocusFrame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// The keyboard ------------------------------------------------------------------------------------

// Every key and every piece of text of this frame goes where DialogKeys
// says; what the focused edit takes, its InputText has in ImGui's queue.
void HandleKeys(DialogState& box)
{
    // The handle is copied because a key can end the box; from here on the box is reached only
    // through a fresh lookup.
    const HDLG h = box.handle;
    for (const DialogKey& key : FrameDialogKeys()) {
        // Repeated for every key: if the first one closes the box, the remaining keys of the frame
        // are dropped and not sent to a box that has ended.
        const DialogState* live = LookupDialog(h);
        if (!live || live->ended)
            return;
        RouteDialogKey(h, key);
    }
    // Text goes after all keys of the frame, with the same check before each piece.
    for (const std::string& text : FrameText()) {
        const DialogState* live = LookupDialog(h);
        if (!live || live->ended)
            return;
        RouteDialogText(h, text);
    }
}

}  // namespace

// The box -----------------------------------------------------------------------------------------

void DrawDialogBox(DialogState& box, bool interactive, float scale, const ImGuiUiHost::Fonts& fonts)
{
    ForgetClosedBoxes();
    // Has to come before the sizes below, as the title bar's height depends on the font.
    ImGui::PushFont(BoxFont(box, fonts));
    const bool caption = (box.tmpl.style & DialogStyle::Caption) != 0;
    const float titleHeight = caption ? ImGui::GetFrameHeight() : 0.0f;
    // The rectangle describes the client area, so the title bar is added on top: a height of 200
    // at scale 1.5 with a 21 pixel title gives 321.
    const ImVec2 size(box.rect.width * scale, box.rect.height * scale + titleHeight);
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float top = BoxAreaTop();
    if (box.rect.x < 0 || box.rect.y < 0) {
        // First showing: centred on the window, in 96-dpi units (below the
        // menu bar when it is too tall for that).
        box.rect.x = static_cast<int>(std::max(0.0f, (display.x - size.x) * 0.5f) / scale);
        // Stored in unscaled units, since drawing multiplies by the scale again. Both values are
        // now zero or more, so later frames skip this and the box keeps its place.
        box.rect.y = static_cast<int>(std::max(top, (display.y - size.y) * 0.5f) / scale);
    }
    // Boxes live inside the game window here: one placed partly outside it
    // (the playback box goes below the control panel) would lose its lower
    // buttons, so it is drawn as far inside as it fits, never over the bar.
    const float x = std::max(0.0f, std::min(box.rect.x * scale, display.x - size.x));
    // A box 300 high asked to stand at y = 500 in a display of 600 is drawn at 300. One too tall
    // to fit starts at `top`, because the max is applied last. The stored rectangle is not
    // changed.
    const float y = std::max(top, std::min(box.rect.y * scale, display.y - size.y));
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    // A focus move asked for now is seen by the next frame, not lost to
    // this one: the request is taken before the keys are handled.
    const bool focusRequested = interactive && box.focusChanged;
    if (focusRequested) {
        ImGui::SetNextWindowFocus();
        // Cleared before HandleKeys runs, so a key that moves the focus can set it again for the
        // next frame.
        box.focusChanged = false;
    }
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    if (!caption)
        flags |= ImGuiWindowFlags_NoTitleBar;
    // ImGui reads the window's background and padding in Begin, so both are pushed just around
    // that call and do not reach the controls inside.
    if (box.customColors)
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ToVec4(box.backColor));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // The identity comes from the handle after "###", so the program can change the caption
    // without ImGui treating it as a new window.
    const std::string title =
        box.caption + "###box" + std::to_string(reinterpret_cast<uintptr_t>(box.handle));
    bool open = true;
    // Only boxes with the SysMenu style get a close cross; for the others Begin receives null.
    const bool closeBox = (box.tmpl.style & DialogStyle::SysMenu) != 0;
    const bool visible = ImGui::Begin(title.c_str(), closeBox ? &open : nullptr, flags);
    ImGui::PopStyleVar();
    if (box.customColors)
        ImGui::PopStyleColor();
    NoteShownSurface(box.modal ? "box" : "modeless", box.tmpl.name, box.focusId);
    if (visible) {
        // Keys first, as the desktop does: after Tab the next text belongs to
        // the control Tab moved to. ImGui's own tabbing is off; Tab is the box's.
        if (interactive &&
            (focusRequested || ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)))
            HandleKeys(box);
        // Greys out all controls and stops them reacting; it needs the matching EndDisabled after
        // the loop.
        if (!interactive)
            ImGui::BeginDisabled();
        ImGui::PushAllowKeyboardFocus(false);
        // Control positions count from below the title bar, while ImGui's cursor counts from the
        // window's top edge; with zero padding the title's height is the whole difference.
        const Layout at{ImVec2(0, titleHeight), scale};
        for (ControlState& c : box.controls) {
            if (!c.visible)
                continue;
            // Identity hangs on the control's address, so ImGui's state for it, such as the active
            // field, is lost if the controls are moved in memory.
            ImGui::PushID(&c);
            // Remembered before drawing, because a click handled in between may change c.enabled,
            // and the Begin and End calls around the control must still match.
            const bool disabled = !c.enabled;
            if (disabled && c.tmpl.kind != ControlKind::Label)
                ImGui::BeginDisabled();
            switch (c.tmpl.kind) {
            case ControlKind::Label: DrawLabel(box, c, at); break;
            case ControlKind::GroupBox: DrawGroupBox(box, c, at); break;
            case ControlKind::Edit: DrawEdit(box, c, at, interactive && !disabled); break;
            case ControlKind::ListBox: DrawList(box, c, at, interactive && !disabled, fonts); break;
            case ControlKind::ComboBox: DrawCombo(box, c, at, interactive && !disabled); break;
            // Buttons, check boxes and radio buttons come here.
            default: DrawButtonLike(box, c, at, interactive && !disabled); break;
            }
            if (disabled && c.tmpl.kind != ControlKind::Label)
                ImGui::EndDisabled();
            ImGui::PopID();
        }
        ImGui::PopAllowKeyboardFocus();
        if (!interactive)
            ImGui::EndDisabled();
    }
    // Called whether or not Begin returned true, as ImGui requires for windows.
    ImGui::End();
    ImGui::PopFont();
    // The close request comes last, after ImGui's stacks are balanced again, and nothing here uses
    // the box after it.
    if (!open && interactive)
        UserCloseBox(box.handle);
}

}  // namespace Orbwright
