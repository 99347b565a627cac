// Sections: palette, overlay on the board, controls, instructions.
#include "app/EditorPanel.h"

#include "app/shell/CommandHandler.h"
#include "app/shell/FileDialogs.h"
#include "app/shell/Shell.h"
#include "app/shell/editor/EditorSession.h"
#include "framework/core/Utf.h"
#include "framework/ui/imgui/ImGuiViews.h"
#include "game/CZbox.h"
#include "game/draw/BoardPainter.h"
#include "game/editor/Palette.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace ZbGame;

namespace ZbApp {

using Editor::Field;

namespace {

constexpr ImU32 kCursorColour = IM_COL32(255, 255, 0, 255);
constexpr ImU32 kWarningColour = IM_COL32(255, 40, 40, 255);
constexpr ImU32 kSelectedColour = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kSelectedShadow = IM_COL32(0, 0, 0, 255);
constexpr ImU32 kRegionColour = IM_COL32(0, 230, 255, 255);
constexpr ImU32 kRegionFill = IM_COL32(0, 230, 255, 60);

// A field of the level. What is typed goes to the session as a draft at
// once, so nothing is lost when focus moves on: to a button drawn before
// the field (which takes focus in the same frame), another field, the board
// or a key. Losing focus commits the draft; Ctrl+S and F4 reach the session
// from a field too.
// Refuses a character the panel's font has no picture for (the game's
// panels use the same fonts), and the replacement of a malformed one.
int RefuseUndrawable(ImGuiInputTextCallbackData* data)
{
    const ImWchar c = data->EventChar;
    if (c == '\n')
        return 0;
    if (c == 0xFFFD || ImGui::GetFont()->FindGlyphNoFallback(c) == nullptr) {
        *static_cast<bool*>(data->UserData) = true;
        return 1;
    }
    return 0;
}

void TextField(EditorSession& editor, Field field, const char* label, char* buffer, size_t size,
               bool multiline, float height)
{
    // While the field is not being typed in it shows the level's text (undo
    // and redo change it too), or the draft not yet committed.
    const ImGuiID id = ImGui::GetID(label);
    if (ImGui::GetActiveID() != id)
        std::snprintf(buffer, size, "%s", editor.FieldText(field).c_str());
    bool refused = false;
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackCharFilter;
    const bool changed =
        multiline ? ImGui::InputTextMultiline(label, buffer, size, ImVec2(-1, height), flags,
                                              RefuseUndrawable, &refused)
                  : ImGui::InputText(label, buffer, size, flags, RefuseUndrawable, &refused);
    if (refused)
        editor.TellRefused();
    if (changed)
        editor.DraftField(field, buffer);
    if (ImGui::IsItemDeactivated())
        editor.Post([](EditorSession& e) { e.CommitFields(); });
    if (ImGui::IsItemActive()) {
        using Orbwright::FrameCtrlKeyPressed, Orbwright::FrameKeyPressed;
        if (FrameCtrlKeyPressed(SDL_SCANCODE_S))
            editor.Post([](EditorSession& e) { e.Save(); });
        else if (FrameKeyPressed(SDL_SCANCODE_F4))
            editor.Post([](EditorSession& e) { e.ToggleTestPlay(); });
    }
}

// One button of a pair in the controls column.
struct PanelButton {
    const std::string& label;
    bool enabled;
    std::function<void()> pressed;
};

// Two buttons side by side when both labels fit in half the column, else
// one above the other at the full width: French labels such as "Enregistrer
// sous..." do not fit half the column, and a cut label reads as another word.
void ButtonPair(const PanelButton& first, const PanelButton& second, float full)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    const float half = (full - style.ItemSpacing.x) / 2;
    const auto fits = [&](const std::string& label) {
        return ImGui::CalcTextSize(label.c_str(), nullptr, true).x + 2 * style.FramePadding.x <=
               half;
    };
    const bool sideBySide = fits(first.label) && fits(second.label);
    const auto draw = [&](const PanelButton& button) {
        ImGui::BeginDisabled(!button.enabled);
        if (ImGui::Button(button.label.c_str(), ImVec2(sideBySide ? half : full, 0)))
            button.pressed();
        ImGui::EndDisabled();
    };
    draw(first);
    if (sideBySide)
        ImGui::SameLine();
    draw(second);
}

}  // namespace

// Palette ------------------------------------------------------------------------------------
void EditorPanel::DrawPalette(Orbwright::TwoDimensional* drawer)
{
    EditorSession& editor = shell_.Editor();
    if (!editor.Active() || editor.TestPlaying())
        return;
    for (const EditorSession::PaletteCell& cell : editor.PaletteCells())
        painter_.DrawCodeTile(game_, drawer, cell.code, Editor::PaletteSprite(cell.code), cell.x,
                              cell.y, cell.size - 1);
    // The game starts the tank on one start; the others are drawn too, so
    // none looks like empty ground.
    const int tw = game_.Layout().tileWidth, th = game_.Layout().tileHeight;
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
    DrawOverlay(editor, topInset, dpi);
    DrawControls(shell_, editor, topInset, clientWidth, clientHeight, dpi);
    if (editor.InstructionsShown())
        DrawInstructions(editor, topInset, dpi);
}

void EditorPanel::DrawOverlay(EditorSession& editor, int topInset, int dpi)
{
    const CZbox& game = game_;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float tw = float(game.Layout().tileWidth), th = float(game.Layout().tileHeight);
    auto cellMin = [&](int x, int y) {
        return ImVec2(float(game.Layout().boardLeft) + x * tw,
                      float(game.Layout().boardTop + topInset) + y * th);
    };
    const float thick = float(2 * dpi / 96 > 0 ? 2 * dpi / 96 : 1);
    if (!editor.TestPlaying()) {
        // Tunnels without a partner are ringed in red on the board.
        const Editor::BoardCheck check = editor.Level().Check();
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) {
                const uint8_t c = editor.Level().CodeAt(x, y);
                if (c <= ObjThinIce)
                    continue;
                const int id = Editor::TunnelId(c);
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
            const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
            const int x1 = std::min(r.x + r.w, 16), y1 = std::min(r.y + r.h, 16);
            if (x1 <= x0 || y1 <= y0)
                return;
            const ImVec2 lo = cellMin(x0, y0), hi = cellMin(x1, y1);
            if (filled)
                draw->AddRectFilled(lo, hi, kRegionFill);
            draw->AddRect(ImVec2(lo.x - 1, lo.y - 1), ImVec2(hi.x + 1, hi.y + 1), kSelectedShadow,
                          0, 0, thick + 2);
            draw->AddRect(lo, hi, kRegionColour, 0, 0, thick);
        };
        region(editor.Selection(), false);
        region(editor.DragRegion(), true);
        const ImVec2 a = cellMin(editor.CursorX(), editor.CursorY());
        draw->AddRect(ImVec2(a.x - 1, a.y - 1), ImVec2(a.x + tw + 1, a.y + th + 1), kSelectedShadow,
                      0, 0, thick + 2);
        draw->AddRect(a, ImVec2(a.x + tw, a.y + th), kCursorColour, 0, 0, thick);
        // The palette names the piece under the pointer.
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        if (!ImGui::GetIO().WantCaptureMouse)
            for (const EditorSession::PaletteCell& cell : editor.PaletteCells())
                if (mouse.x >= float(cell.x) && mouse.x < float(cell.x + cell.size) &&
                    mouse.y >= float(cell.y + topInset) &&
                    mouse.y < float(cell.y + topInset + cell.size))
                    ImGui::SetTooltip("%s", editor.PieceName(cell.code).c_str());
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
void EditorPanel::DrawControls(Shell& shell, EditorSession& editor, int topInset, int clientWidth,
                               int clientHeight, int dpi)
{
    const CZbox& game = game_;
    const EditorTexts& t = editor.Texts();
    const float left = float(game.Layout().panelLeft);
    const float top =
        float(topInset + (editor.TestPlaying() ? game.Layout().boardTop
                                               : editor.PaletteBottom() + 4 * dpi / 96));
    ImGui::SetNextWindowPos(ImVec2(left, top));
    ImGui::SetNextWindowSize(
        ImVec2(float(clientWidth) - left, float(clientHeight + topInset) - top));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 4));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 3));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3, 2));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("##editor", nullptr, flags)) {
        const float full = ImGui::GetContentRegionAvail().x;
        auto post = [&](void (*action)(EditorSession&)) { editor.Post(action); };

        if (editor.TestPlaying()) {
            if (ImGui::Button(t.Get(EdText::StopTest).c_str(), ImVec2(full, 0)))
                post([](EditorSession& e) { e.ToggleTestPlay(); });
            ImGui::Text("M: %d  S: %d", int(game.board.moves), int(game.board.shots));
            ImGui::TextWrapped("%s", editor.Status().c_str());
            ImGui::End();
            ImGui::PopStyleVar(3);
            return;
        }

        const std::string file(FileDialogs::NamePart(editor.Set().Path()));
        if (editor.IndexIsNew())
            ImGui::Text("%s %d (%s)", t.Get(EdText::Level).c_str(), editor.Index() + 1,
                        t.Get(EdText::NewLevel).c_str());
        else
            ImGui::Text("%s %d %s %d", t.Get(EdText::Level).c_str(), editor.Index() + 1,
                        t.Get(EdText::Of).c_str(), editor.Set().Count());
        ImGui::TextDisabled("%s%s", file.c_str(), editor.Modified() ? " *" : "");
        ImGui::Text("%s: %s", t.Get(EdText::Piece).c_str(),
                    editor.PieceName(editor.Selected()).c_str());
        for (const std::string& w : editor.Warnings()) {
            ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(200, 0, 0, 255));
            ImGui::TextWrapped("%s", w.c_str());
            ImGui::PopStyleColor();
        }
        // A report about another board than the one shown is greyed.
        const bool stale = editor.AuditStale();
        if (stale)
            ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        for (const std::string& line : editor.AuditLines())
            ImGui::TextWrapped("%s", line.c_str());
        if (stale)
            ImGui::PopStyleColor();
        if (!editor.Status().empty())
            ImGui::TextWrapped("%s", editor.Status().c_str());

        if (ImGui::Button(t.Get(EdText::TestPlay).c_str(), ImVec2(full, 0)))
            post([](EditorSession& e) { e.ToggleTestPlay(); });
        ButtonPair({t.Get(EdText::Undo), editor.CanUndo(),
                    [&] { post([](EditorSession& e) { e.Undo(); }); }},
                   {t.Get(EdText::Redo), editor.CanRedo(),
                    [&] { post([](EditorSession& e) { e.Redo(); }); }},
                   full);
        ButtonPair(
            {t.Get(EdText::Save), true, [&] { post([](EditorSession& e) { e.Save(); }); }},
            {t.Get(EdText::SaveAs), true, [&] { post([](EditorSession& e) { e.SaveAs(); }); }},
            full);
        ButtonPair({t.Get(EdText::PreviousLevel), true,
                    [&] { post([](EditorSession& e) { e.GoToLevel(-1); }); }},
                   {t.Get(EdText::NextLevel), true,
                    [&] { post([](EditorSession& e) { e.GoToLevel(1); }); }},
                   full);
        ImGui::PushItemWidth(-1);
        ImGui::TextUnformatted(t.Get(EdText::Name).c_str());
        // The buffers hold more than a field: a longer text is cut on the
        // whole character and the designer told, instead of typing stopping.
        TextField(editor, Field::Name, "##name", name_, sizeof name_, false, 0);
        ImGui::TextUnformatted(t.Get(EdText::Author).c_str());
        TextField(editor, Field::Author, "##author", author_, sizeof author_, false, 0);
        ImGui::TextUnformatted(t.Get(EdText::Hint).c_str());
        TextField(editor, Field::Hint, "##hint", hint_, sizeof hint_, true,
                  ImGui::GetTextLineHeight() * 2.5f);
        static constexpr uint16_t kRatings[] = {0, 1, 2, 4, 8, 16};
        static constexpr EdText kRatingNames[] = {EdText::Unrated, EdText::Kids, EdText::Easy,
                                                  EdText::Medium,  EdText::Hard, EdText::Deadly};
        int current = 0;
        for (int i = 0; i < 6; ++i)
            if (kRatings[i] == editor.Level().Record().difficulty)
                current = i;
        ImGui::TextUnformatted(t.Get(EdText::Difficulty).c_str());
        if (ImGui::BeginCombo("##difficulty", t.Get(kRatingNames[current]).c_str())) {
            // Escape closes the list as it closes the boxes (the open list
            // takes the keys, so Escape does not leave the editor).
            if (Orbwright::FrameKeyPressed(SDL_SCANCODE_ESCAPE))
                ImGui::CloseCurrentPopup();
            for (int i = 0; i < 6; ++i)
                if (ImGui::Selectable(t.Get(kRatingNames[i]).c_str(), i == current))
                    editor.Post([r = kRatings[i]](EditorSession& e) { e.SetDifficulty(r); });
            ImGui::EndCombo();
        }
        ImGui::PopItemWidth();

        ImGui::Separator();
        ButtonPair({t.Get(EdText::InsertBefore), true,
                    [&] { post([](EditorSession& e) { e.InsertLevel(false); }); }},
                   {t.Get(EdText::InsertAfter), true,
                    [&] { post([](EditorSession& e) { e.InsertLevel(true); }); }},
                   full);
        ButtonPair({t.Get(EdText::MoveUp), !editor.IndexIsNew() && editor.Index() > 0,
                    [&] { post([](EditorSession& e) { e.MoveLevel(-1); }); }},
                   {t.Get(EdText::MoveDown),
                    !editor.IndexIsNew() && editor.Index() + 1 < editor.Set().Count(),
                    [&] { post([](EditorSession& e) { e.MoveLevel(1); }); }},
                   full);
        ButtonPair(
            {t.Get(EdText::Delete), true, [&] { post([](EditorSession& e) { e.DeleteLevel(); }); }},
            {t.Get(EdText::NewFile), true, [&] { post([](EditorSession& e) { e.NewFile(); }); }},
            full);
        ButtonPair(
            {t.Get(EdText::Audit), true, [&] { post([](EditorSession& e) { e.StartAudit(); }); }},
            {t.Get(EdText::Instructions), true,
             [&] { post([](EditorSession& e) { e.ToggleInstructions(); }); }},
            full);
        if (ImGui::Button(t.Get(EdText::Leave).c_str(), ImVec2(full, 0))) {
            Shell* s = &shell;
            editor.Post([s](EditorSession&) { s->Command(Command::Editor); });
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
}

// Instructions -------------------------------------------------------------------------------
void EditorPanel::DrawInstructions(EditorSession& editor, int topInset, int dpi)
{
    const CZbox& game = game_;
    const EditorTexts& t = editor.Texts();
    ImGui::SetNextWindowPos(ImVec2(float(game.Layout().boardLeft + 8 * dpi / 96),
                                   float(game.Layout().boardTop + topInset + 8 * dpi / 96)),
                            ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(0, 0), ImVec2(float(16 * game.Layout().tileWidth - 16 * dpi / 96),
                             float(16 * game.Layout().tileHeight - 16 * dpi / 96)));
    const std::string title = Orbwright::Utf16ToUtf8(game.messages.Get(Msg::EditorInstructions)) +
                              "###editorInstructions";
    bool open = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(title.c_str(), &open, flags)) {
        static constexpr EdText kLines[] = {
            EdText::KeyMouse,  EdText::KeyRightMouse, EdText::KeyArrows,    EdText::KeySpace,
            EdText::KeyDelete, EdText::KeyPage,       EdText::KeyTab,       EdText::KeyReturn,
            EdText::KeyTools,  EdText::KeyClipboard,  EdText::KeySelection, EdText::KeyBoardTools,
            EdText::KeyUndo,   EdText::KeySave,       EdText::KeyTest,      EdText::KeyLeave,
            EdText::KeyF1};
        // Long lines wrap inside the board's width instead of running off it.
        const float wrap = float(16 * game.Layout().tileWidth - 16 * dpi / 96) -
                           2 * ImGui::GetStyle().WindowPadding.x;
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
            if (e.InstructionsShown())
                e.ToggleInstructions();
        });
}

}  // namespace ZbApp
