// EditorPanel: the level editor's face in the game window. In the frame it
// draws the palette with the game's own sprites where the control panel
// stands (ClientDecoration), and in the interface frame the cell cursor,
// the warnings on the board, the panel of level fields and buttons under
// the palette, and the "Editor Instructions" box. Buttons post their
// actions to the session, which runs them between frames.
#pragma once

#include "app/status/PanelLayout.h"
#include "framework/ui/SoftWrap.h"
#include "game/editor/BoardPlaces.h"

#include <optional>
#include <string>

namespace ZbGame {
class BoardPainter;
class CZbox;
}  // namespace ZbGame

namespace Orbwright {
class TwoDimensional;
}

namespace ZbApp {

class EditorSession;
class Shell;

class EditorPanel {
public:
    EditorPanel(ZbGame::CZbox& game, ZbGame::BoardPainter& painter, Shell& shell)
        : game_(game), painter_(painter), shell_(shell)
    {
    }

    // The palette, inside the frame's drawing with the drawer open.
    void DrawPalette(Orbwright::TwoDimensional* drawer);
    // Inside a UI frame, while the editor runs.
    void DrawInterface(int topInset, int clientWidth, int clientHeight, int dpi);

private:
    void DrawOverlay(EditorSession& editor, int topInset, int dpi);
    void DrawControls(Shell& shell, EditorSession& editor, int topInset, int clientWidth,
                      int clientHeight, int dpi);
    void DrawFixedSlots(Shell& shell, EditorSession& editor, const Status::EditorPanelLayout& slots,
                        int topInset);
    void DrawTabs(EditorSession& editor, const Status::EditorPanelLayout& slots,
                  const Status::PanelMetrics& m, int topInset);
    void DrawLevelTab(EditorSession& editor, const Status::EditorPanelLayout& slots,
                      const Status::PanelMetrics& m, int topInset);
    void DrawMessages(EditorSession& editor, const Status::EditorPanelLayout& slots, int topInset);
    void DrawInstructions(EditorSession& editor, int topInset, int dpi);

    ZbGame::CZbox& game_;
    ZbGame::BoardPainter& painter_;
    Shell& shell_;
    char name_[64] = {};
    char author_[64] = {};
    char hint_[512] = {};
    // The hint wraps at the field's width; what it showed before an edit.
    Orbwright::SoftWrap hintWrap_;
    std::string hintShown_;
    // The cell whose reference the pointer is on in the panel (last frame).
    std::optional<ZbGame::Editor::Cell> hoveredCell_;
    // The tab shown: a choice of the view, kept while the editor runs.
    Status::EditorTab tab_ = Status::EditorTab::Level;
};

}  // namespace ZbApp
