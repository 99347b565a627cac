// Draws the message box and the file chooser. Sections: icons, the message
// box, the file chooser.
#include "framework/ui/Menu.h"
#include "framework/ui/UiStrings.h"
#include "framework/ui/imgui/ImGuiViews.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

namespace Orbwright {

namespace {

// Puts two ImGui windows on screen, a question box with buttons and a file picker, and records
// what the user decided. Both are redrawn from a view object on each call; the choice goes back
// into that view as answer, submit or cancelled, and whoever owns the view acts on it. With
// interactive false the same window is drawn greyed and takes no decision. Centre places the
// window and so has to run before ImGui::Begin. Keys come from the frame's own key list through
// Pressed, not from ImGui's navigation.
bool Pressed(SDL_Scancode code)
{
    return FrameKeyPressed(static_cast<int>(code));
}

// Icons ------------------------------------------------------------------------------------

void DrawIcon(MessageIcon icon, float size)
{
    // Returns before the Dummy at the end, so no icon means no reserved space either.
    if (icon == MessageIcon::None)
        return;
    // Draw lists work in screen coordinates, so the layout cursor is taken in that form.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 centre(at.x + size * 0.5f, at.y + size * 0.5f);
    // Blue with an "i" is the starting choice and stays for every icon the switch does not change.
    ImU32 fill = IM_COL32(30, 110, 210, 255);
    const char* glyph = "i";
    switch (icon) {
    case MessageIcon::Error:
        fill = IM_COL32(200, 30, 30, 255);
        glyph = "x";
        break;
    case MessageIcon::Warning:
        fill = IM_COL32(230, 170, 0, 255);
        glyph = "!";
        break;
    case MessageIcon::Question: glyph = "?"; break;
    default: break;
    }
    // The triangle has its tip at the top centre and its base on the lower edge of the square; the
    // other icons are a circle filling the same square.
    if (icon == MessageIcon::Warning)
        draw->AddTriangleFilled(ImVec2(centre.x, at.y), ImVec2(at.x + size, at.y + size),
                                ImVec2(at.x, at.y + size), fill);
    else
        draw->AddCircleFilled(centre, size * 0.5f, fill);
    const ImVec2 extent = ImGui::CalcTextSize(glyph);
    // A triangle is widest low down, so its glyph moves down by 0.12 of the size: 3.84 pixels for
    // a 32 pixel icon.
    draw->AddText(
        ImVec2(centre.x - extent.x * 0.5f,
               centre.y - extent.y * 0.5f + (icon == MessageIcon::Warning ? size * 0.12f : 0)),
        IM_COL32(255, 255, 255, 255), glyph);
    // Draw list calls do not move the layout cursor. The Dummy claims the square, so that a
    // following SameLine starts to the right of the icon.
    ImGui::Dummy(ImVec2(size, size));
}

// Centred on the window, but never over the menu bar: a box too tall for
// that goes just below it. `size` is the box's size when it is fixed; an
// auto-sized box is measured from its last frame.
void Centre(const std::string& title, ImVec2 size = ImVec2(0, 0))
{
    // The lookup goes by window name, so `title` must be the very string later given to
    // ImGui::Begin. Without a window of that name the size stays zero and the branch below
    // applies.
    if (size.x <= 0)
        if (const ImGuiWindow* shown = ImGui::FindWindowByName(title.c_str()))
            size = shown->Size;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The pivot of (0.5, 0.5) puts the window's middle, not its corner, at the middle of the
    // display, which needs no known size.
    if (size.x <= 0) {
        // Its first frame: centred on its size, whatever that turns out to be.
        ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always,
                                ImVec2(0.5f, 0.5f));
        return;
    }
    // With a display 600 high and a menu bar ending at 24, a box 500 high goes to y = 50, while
    // one 580 high would get 10 and is moved down to 24.
    const float y = std::max(BoxAreaTop(), (display.y - size.y) * 0.5f);
    ImGui::SetNextWindowPos(ImVec2((display.x - size.x) * 0.5f, y), ImGuiCond_Always);
}

}  // namespace

// The message box -----------------------------------------------------------------------------

void DrawMessageBox(MessageBoxView& view, bool interactive, float scale,
                    const ImGuiUiHost::Fonts& fonts)
{
    const MessageBoxRequest& r = view.request;
    // A negative focus means that no button has been chosen yet. With three buttons a default of 5
    // becomes 2; with none the inner max keeps the upper bound at 0, so the clamp range stays
    // valid.
    if (view.focus < 0)
        view.focus =
            std::clamp(r.defaultButton, 0, std::max(0, static_cast<int>(r.buttons.size()) - 1));
    if (interactive)
        ImGui::SetNextWindowFocus();
    // Height has no limit here. The width limit of nine tenths of the display keeps the x that
    // Centre computes from going negative.
    ImGui::SetNextWindowSizeConstraints(ImVec2(260 * scale, 0),
                                        ImVec2(ImGui::GetIO().DisplaySize.x * 0.9f, FLT_MAX));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // ImGui takes the window's identity from the part after "###" alone. Two boxes with equal
    // titles stay apart, and the view must keep its address while it is shown, or ImGui sees a new
    // window.
    const std::string title =
        r.title + "###message" + std::to_string(reinterpret_cast<uintptr_t>(&view));
    Centre(title);
    bool open = true;
    // A null pointer leaves out the title bar's close cross, so a box without an escape result has
    // to be answered in another way.
    const bool shown = ImGui::Begin(title.c_str(), r.escapeResult ? &open : nullptr, flags);
    NoteShownSurface("message", r.title);
    if (shown) {
        if (!interactive)
            ImGui::BeginDisabled();
        const float iconSize = 32 * scale;
        if (r.icon != MessageIcon::None) {
            DrawIcon(r.icon, iconSize);
            ImGui::SameLine(0, 12 * scale);
        }
        // The group makes heading and text one block beside the icon; without it the second line
        // would start under the icon.
        ImGui::BeginGroup();
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 420 * scale);
        if (!r.heading.empty()) {
            ImGui::PushFont(fonts.large);
            // The heading goes through "%s" because TextColored takes a format string, and a
            // percent sign in the heading must not be read as one.
            ImGui::TextColored(ImVec4(0.1f, 0.2f, 0.6f, 1.0f), "%s", r.heading.c_str());
            ImGui::PopFont();
            ImGui::Spacing();
        }
        ImGui::TextUnformatted(r.text.c_str());
        ImGui::PopTextWrapPos();
        ImGui::EndGroup();
        ImGui::Spacing();
        ImGui::Separator();
        ImGui::Spacing();

        const float buttonWidth = 84 * scale;
        const float spacing = ImGui::GetStyle().ItemSpacing.x;
        // Three buttons at scale 1 with a spacing of 8 take 3 * 84 + 2 * 8 = 268 pixels.
        const float total = buttonWidth * r.buttons.size() + spacing * (r.buttons.size() - 1);
        const float avail = ImGui::GetContentRegionAvail().x;
        // Pushes the row to the right edge. When the row is wider than the room left, it starts at
        // the left instead.
        if (avail > total)
            ImGui::SetCursorPosX(ImGui::GetCursorPosX() + avail - total);
        for (size_t i = 0; i < r.buttons.size(); ++i) {
            if (i > 0)
                ImGui::SameLine();
            // The focus is view.focus and not ImGui's own, so the thicker border is what shows the
            // user which button Enter or Space is sent with.
            const bool focused = static_cast<int>(i) == view.focus;
            if (focused)
                ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f * scale);
            // The part after "##" is not displayed; it keeps two buttons with the same label from
            // sharing one ImGui identity.
            const std::string label =
                MenuDisplayText(r.buttons[i].label) + "##b" + std::to_string(i);
            // Button comes first in the condition because the call also draws it; testing
            // `interactive` first would make the buttons vanish from an inactive box.
            if (ImGui::Button(label.c_str(), ImVec2(buttonWidth, 0)) && interactive)
                view.answer = r.buttons[i].result;
            if (focused)
                ImGui::PopStyleVar();
        }
        // A button clicked in this frame has already answered, and keys of the same frame must not
        // replace that.
        if (interactive && !view.answer) {
            const ImGuiIO& io = ImGui::GetIO();
            std::optional<int> key;
            // One key at most is taken from this chain per frame, Enter before the others. An
            // empty result means the key did not answer the box.
            if (Pressed(SDL_SCANCODE_RETURN) || Pressed(SDL_SCANCODE_KP_ENTER))
                key = MessageBoxKey(r, view.focus, BoxKey::Enter);
            else if (Pressed(SDL_SCANCODE_SPACE))
                key = MessageBoxKey(r, view.focus, BoxKey::Space);
            else if (Pressed(SDL_SCANCODE_ESCAPE))
                key = MessageBoxKey(r, view.focus, BoxKey::Escape);
            else if (Pressed(SDL_SCANCODE_TAB))
                key = MessageBoxKey(r, view.focus, io.KeyShift ? BoxKey::BackTab : BoxKey::Tab);
            else if (Pressed(SDL_SCANCODE_RIGHT))
                key = MessageBoxKey(r, view.focus, BoxKey::Right);
            else if (Pressed(SDL_SCANCODE_LEFT))
                key = MessageBoxKey(r, view.focus, BoxKey::Left);
            // The first result wins, so characters count only while `key` is empty. The limit of
            // 0x80 keeps the cast to char within ASCII.
            for (ImWchar ch : io.InputQueueCharacters)
                if (!key && ch < 0x80)
                    key = MessageBoxKey(r, view.focus, BoxKey::Character, static_cast<char>(ch));
            // Alt+letter presses the button of that letter too.
            for (const DialogKey& press : FrameDialogKeys())
                if (!key && press.alt && press.virtualKey >= 'A' && press.virtualKey <= 'Z')
                    key = MessageBoxKey(r, view.focus, BoxKey::Character,
                                        static_cast<char>(press.virtualKey - 'A' + 'a'));
            // Stays untouched for a key that gives no result, and the box remains open.
            if (key)
                view.answer = key;
        }
        if (!interactive)
            ImGui::EndDisabled();
    }
    ImGui::End();
    // ImGui clears `open` when the cross is clicked; this turns the click into the escape result.
    if (!open && interactive && r.escapeResult)
        view.answer = r.escapeResult;
}

// The file chooser -------------------------------------------------------------------------------

void DrawFileChooser(FileChooserView& view, bool interactive, float scale)
{
    FileChooserModel& model = view.model;
    // As large as it is meant to be, as far as the client area has room.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // At scale 1.5 the wish is 810 by 600. A display of 800 by 600 whose menu bar ends at 24 gives
    // 800 by 576.
    const ImVec2 size(std::min(540 * scale, display.x),
                      std::min(400 * scale, display.y - BoxAreaTop()));
    const std::string title =
        model.Title() + "###files" + std::to_string(reinterpret_cast<uintptr_t>(&view));
    // The size is fixed, so Centre gets it directly and needs no earlier frame to measure.
    Centre(title, size);
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    if (interactive)
        ImGui::SetNextWindowFocus();
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoResize;
    // Belongs to the window's close cross. The optional `open` declared further down hides it
    // inside the block; the test after End reads this one again.
    bool open = true;
    const bool shown = ImGui::Begin(title.c_str(), &open, flags);
    NoteShownSurface("file", model.Title());
    if (shown) {
        if (!interactive)
            ImGui::BeginDisabled();
        ImGui::TextUnformatted(UiString(UiText::LookIn));
        ImGui::SameLine();
        ImGui::TextUnformatted(model.Folder().c_str());
        const float upWidth =
            std::max(60 * scale, ImGui::CalcTextSize(UiString(UiText::Up)).x + 16 * scale);
        // An offset counted back from the content's right edge keeps the button there however long
        // the folder's path is.
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - upWidth);
        if (ImGui::Button(UiString(UiText::Up), ImVec2(upWidth, 0))) {
            model.GoUp();
            // The selection is an index into the old folder's entries and means nothing in the new
            // one.
            view.selected = -1;
        }

        // Room kept below the list for the rows that follow it. The negative child height tells
        // ImGui to leave that much free.
        const float bottom = ImGui::GetFrameHeightWithSpacing() * 3 + 8 * scale;
        // NoNav keeps ImGui from moving through the list by itself, since the arrow keys are
        // handled at the end of this function.
        ImGui::BeginChild("##entries", ImVec2(0, -bottom), true, ImGuiWindowFlags_NoNav);
        const auto& entries = model.Entries();
        // Only noted during the loop and acted on after it, because changing folder changes the
        // entries being walked.
        std::optional<size_t> open;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Folders appear in square brackets. The index after "##" is not shown and keeps
            // entries with equal text apart.
            const std::string label =
                (entries[i].folder ? "[" + entries[i].name + "]" : entries[i].name) + "##" +
                std::to_string(i);
            if (ImGui::Selectable(label.c_str(), static_cast<int>(i) == view.selected,
                                  ImGuiSelectableFlags_AllowDoubleClick)) {
                view.selected = static_cast<int>(i);
                // Clicking a folder leaves the name field alone, so a name typed for saving
                // survives browsing.
                if (!entries[i].folder)
                    model.Name() = entries[i].name;
                if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
                    open = i;
            }
        }
        ImGui::EndChild();
        if (open) {
            // A copy, so the name stays usable while the model moves to another folder.
            const auto entry = entries[*open];
            if (entry.folder) {
                // Otherwise the name is joined to the current path. The root already ends in a
                // slash: "/" and "docs" give "/docs", while "/home" and "docs" give "/home/docs".
                if (entry.name == "..")
                    model.GoUp();
                else
                    model.SetFolder(model.Folder() + (model.Folder() == "/" ? "" : "/") +
                                    entry.name);
                view.selected = -1;
            } else {
                view.submit = entry.name;
            }
        }

        // The labels' column is as wide as the longer label in this language.
        const float labelColumn =
            std::max(110 * scale,
                     10 * scale + std::max(ImGui::CalcTextSize(UiString(UiText::FileName)).x,
                                           ImGui::CalcTextSize(UiString(UiText::FilesOfType)).x));
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(UiString(UiText::FileName));
        ImGui::SameLine(labelColumn);
        // A negative width means up to that distance from the right edge, which leaves room for
        // the button on the same row.
        ImGui::SetNextItemWidth(
            -std::max(100 * scale, ImGui::CalcTextSize(UiString(UiText::Save)).x + 24 * scale));
        // The request is used up once. SetKeyboardFocusHere acts on the next widget, so nothing
        // may come between it and the InputText.
        if (view.focusName && interactive) {
            ImGui::SetKeyboardFocusHere();
            view.focusName = false;
        }
        // Edits the model's name in place; the return value is true only when Enter was pressed in
        // the field.
        const bool entered =
            ImGui::InputText("##name", &model.Name(), ImGuiInputTextFlags_EnterReturnsTrue);
        ImGui::SameLine();
        const bool confirm =
            ImGui::Button(UiString(model.IsSave() ? UiText::Save : UiText::Open), ImVec2(-1, 0));

        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(UiString(UiText::FilesOfType));
        ImGui::SameLine(labelColumn);
        ImGui::SetNextItemWidth(
            -std::max(100 * scale, ImGui::CalcTextSize(UiString(UiText::Save)).x + 24 * scale));
        const auto& filters = model.Filters();
        // Indexes without a check, so the model must hold at least one filter and a valid index.
        if (ImGui::BeginCombo(
                "##type", filters[static_cast<size_t>(model.FilterIndex())].description.c_str())) {
            for (size_t i = 0; i < filters.size(); ++i)
                if (ImGui::Selectable(filters[i].description.c_str(),
                                      static_cast<int>(i) == model.FilterIndex()))
                    model.SetFilterIndex(static_cast<int>(i));
            ImGui::EndCombo();
        }
        ImGui::SameLine();
        const bool cancel = ImGui::Button(UiString(UiText::Cancel), ImVec2(-1, 0));

        if (interactive) {
            // Enter counts even when the name field lacks the keyboard. A name already submitted
            // by a double click is kept and not replaced by the field's text.
            if (entered || confirm ||
                ((Pressed(SDL_SCANCODE_RETURN) || Pressed(SDL_SCANCODE_KP_ENTER)) &&
                 !view.submit)) {
                if (!view.submit)
                    view.submit = model.Name();
            }
            if (cancel || Pressed(SDL_SCANCODE_ESCAPE))
                view.cancelled = true;
            // Up and down walk the list and put a file's name in the field.
            const int count = static_cast<int>(entries.size());
            int move = Pressed(SDL_SCANCODE_DOWN) ? 1 : Pressed(SDL_SCANCODE_UP) ? -1 : 0;
            // With nothing selected (-1), Down gives 0 and Up gives -2, clamped to 0. At either
            // end the selection stays where it is instead of wrapping round.
            if (move && count > 0) {
                view.selected = std::clamp(view.selected + move, 0, count - 1);
                if (!entries[static_cast<size_t>(view.selected)].folder)
                    model.Name() = entries[static_cast<size_t>(view.selected)].name;
                else
                    model.Name() = entries[static_cast<size_t>(view.selected)].name;
                // The field has already been drawn in this frame, so the keyboard goes back to it
                // on the next one.
                view.focusName = true;
            }
        }
        if (!interactive)
            ImGui::EndDisabled();
    }
    ImGui::End();
    if (!open && interactive)
        view.cancelled = true;
}

}  // namespace Orbwright
