/*
 * Supplies the editor's wording: English defaults compiled into one table, which a plain text file
 * of "key = value" lines can replace one by one. Construction fills the texts from the table. A
 * language change goes through LoadBeside, which derives the file's path from the language file's
 * folder, and then Load, which returns to English before it reads, so a missing or partial
 * translation leaves English rather than the previous language. FillIn is separate from loading:
 * it puts numbers into a text already fetched, at the places the wording gives them.
 */
#include "app/shell/editor/EditorTexts.h"

#include <fstream>

namespace ZbApp {

namespace {

// One text in its three roles: id gives its slot in texts_, key is the name a translation file
// uses for it, and english stands until a translation replaces it.
struct Entry {
    EdText id;
    const char* key;
    const char* english;
};

// Each row carries its own id, so the order of rows does not matter to the lookup. The keys are a
// file format: renaming one makes lines written with the old name go unmatched, and the text falls
// back to English. Where a text holds %1, %2 or %3, the digit selects the number passed to FillIn,
// so a translation may put them in another order but should keep the same digits. The
// tunnel_colours row is a single text with eight names separated by commas.
constexpr Entry kEntries[] = {
    {EdText::Level, "level", "Level"},
    {EdText::Of, "of", "of"},
    {EdText::NewLevel, "new_level", "new"},
    {EdText::File, "file", "File"},
    {EdText::Piece, "piece", "Piece"},
    {EdText::Cursor, "cursor", "Cursor"},
    {EdText::Name, "name", "Name"},
    {EdText::Author, "author", "Author"},
    {EdText::Hint, "hint", "Hint"},
    {EdText::Difficulty, "difficulty", "Difficulty"},
    {EdText::Unrated, "unrated", "Unrated"},
    {EdText::Kids, "kids", "Kids"},
    {EdText::Easy, "easy", "Easy"},
    {EdText::Medium, "medium", "Medium"},
    {EdText::Hard, "hard", "Hard"},
    {EdText::Deadly, "deadly", "Deadly"},
    {EdText::TestPlay, "test_play", "Test (F4)"},
    {EdText::StopTest, "stop_test", "Stop test (F4)"},
    {EdText::Undo, "undo", "Undo"},
    {EdText::Redo, "redo", "Redo"},
    {EdText::Save, "save", "Save"},
    {EdText::SaveAs, "save_as", "Save As..."},
    {EdText::NewFile, "new_file", "New file..."},
    {EdText::InsertBefore, "insert_before", "Insert before"},
    {EdText::InsertAfter, "insert_after", "Insert after"},
    {EdText::Delete, "delete", "Delete level"},
    {EdText::MoveUp, "move_up", "Move up"},
    {EdText::MoveDown, "move_down", "Move down"},
    {EdText::PreviousLevel, "previous_level", "<< Level"},
    {EdText::NextLevel, "next_level", "Level >>"},
    {EdText::Instructions, "instructions", "Instructions"},
    {EdText::Leave, "leave", "Leave (F9)"},
    {EdText::TabLevel, "tab_level", "Level"},
    {EdText::TabHint, "tab_hint", "Hint"},
    {EdText::TabLevels, "tab_levels", "Levels"},
    {EdText::TabFile, "tab_file", "File"},
    {EdText::TabAudit, "tab_audit", "Audit"},
    {EdText::TabTools, "tab_tools", "Tools"},
    {EdText::TabBoard, "tab_board", "Board"},
    {EdText::SelectAll, "select_all", "Select all"},
    {EdText::FacingUp, "facing_up", "facing up"},
    {EdText::FacingRight, "facing_right", "facing right"},
    {EdText::FacingDown, "facing_down", "facing down"},
    {EdText::FacingLeft, "facing_left", "facing left"},
    {EdText::FacingUpLeft, "facing_up_left", "facing up-left"},
    {EdText::FacingUpRight, "facing_up_right", "facing up-right"},
    {EdText::FacingDownRight, "facing_down_right", "facing down-right"},
    {EdText::FacingDownLeft, "facing_down_left", "facing down-left"},
    {EdText::Audit, "audit", "Audit"},
    {EdText::AuditRunning, "audit_running", "Auditing: %1 positions. Audit again cancels."},
    {EdText::AuditCancelled, "audit_cancelled", "Audit cancelled."},
    {EdText::AuditStale, "audit_stale",
     "The board changed since this audit: run Audit again for the board shown."},
    {EdText::AuditCapped, "audit_capped",
     "Too many positions to look at all: the figures are what was found."},
    {EdText::AuditUnsolvable, "audit_unsolvable", "Not solvable: no way to the flag."},
    {EdText::AuditBest, "audit_best", "Solvable. Best score: %1 moves, %2 shots."},
    {EdText::AuditKeys, "audit_keys", "Best keys:"},
    {EdText::AuditDeadEnds, "audit_dead_ends", "Dead ends: %1 of %2 positions (%3%)."},
    {EdText::AuditTankCanDie, "audit_tank_can_die", "The tank can be destroyed."},
    {EdText::AuditBand, "audit_band", "Suggested difficulty:"},
    {EdText::AuditNoDecorations, "audit_no_decorations", "Every piece plays a part."},
    {EdText::AuditDecorations, "audit_decorations", "Decorations (no part in the best solution):"},
    {EdText::Saved, "saved", "Saved"},
    {EdText::SaveFailed, "save_failed", "The level file was not saved:"},
    {EdText::NoTankStart, "no_tank_start", "No tank start: the tank starts at the bottom middle."},
    {EdText::SeveralTankStarts, "several_tank_starts",
     "Several tank starts, the game takes the last:"},
    {EdText::NoFlag, "no_flag", "No flag: the level cannot be won."},
    {EdText::UnpairedTunnel, "unpaired_tunnel",
     "Tunnel without a partner (the tank that enters it is destroyed):"},
    {EdText::CrowdedTunnel, "crowded_tunnel", "More than two tunnels of one colour:"},
    {EdText::TankStartKept, "tank_start_kept",
     "The tank start stays: place the tank elsewhere to move it."},
    {EdText::TextCut, "text_cut", "The text was cut to fit the level."},
    {EdText::TestWon, "test_won", "Test won in %1 moves, %2 shots."},
    {EdText::TestStarted, "test_started", "Test play: F4 or Escape returns to the editor."},
    {EdText::NewFileTitle, "new_file_title", "New Zentrobox level file"},
    {EdText::SaveAsTitle, "save_as_title", "Save the level file as"},
    {EdText::LevelDeleted, "level_deleted",
     "Level deleted. Undo brings it back; the file changes when you save it."},
    {EdText::CharRefused, "char_refused",
     "That character cannot be shown by the game's fonts (Latin, Greek and Cyrillic letters "
     "can): it was left out."},
    {EdText::SaveWithFaults, "save_with_faults", "This level cannot be played as it stands:"},
    {EdText::SaveAnyway, "save_anyway", "Save it all the same?"},
    {EdText::DeleteAsk, "delete_ask", "Delete this level from the level file?"},
    {EdText::TunnelColours, "tunnel_colours", "red,green,blue,cyan,yellow,magenta,white,grey"},
    {EdText::LegendTank, "legend_tank", "Tank"},
    {EdText::LegendFlag, "legend_flag", "Flag"},
    {EdText::LegendGround, "legend_ground", "Ground"},
    {EdText::LegendWater, "legend_water", "Water"},
    {EdText::LegendIce, "legend_ice", "Ice"},
    {EdText::LegendThinIce, "legend_thin_ice", "Thin ice"},
    {EdText::LegendTankMover, "legend_tank_mover", "Tank mover"},
    {EdText::LegendBridge, "legend_bridge", "Bridge"},
    {EdText::LegendAntiTank, "legend_anti_tank", "Anti-tank"},
    {EdText::LegendSolid, "legend_solid", "Solid block"},
    {EdText::LegendMovable, "legend_movable", "Movable block"},
    {EdText::LegendCrystal, "legend_crystal", "Crystal block"},
    {EdText::LegendBricks, "legend_bricks", "Bricks"},
    {EdText::LegendTunnel, "legend_tunnel", "Tunnel"},
    {EdText::LegendMirror, "legend_mirror", "Mirror"},
    {EdText::LegendRotary, "legend_rotary", "Rotary mirror"},
    {EdText::KeyArrows, "key_arrows", "Arrows: move the cursor"},
    {EdText::KeySpace, "key_space", "Space: place the piece"},
    {EdText::KeyDelete, "key_delete", "Delete: ground under the cursor"},
    {EdText::KeyPage, "key_page", "Page Down / Page Up: next / previous piece"},
    {EdText::KeyTab, "key_tab",
     "Tab: turn the piece under the cursor (the chosen piece when that one has no facing)"},
    {EdText::KeyReturn, "key_return", "Return: pick up the piece under the cursor"},
    {EdText::KeyMouse, "key_mouse", "Left click or drag: place the piece"},
    {EdText::KeyRightMouse, "key_right_mouse", "Right click: pick up the piece"},
    {EdText::KeyUndo, "key_undo", "Ctrl+Z / Ctrl+Y: undo / redo"},
    {EdText::KeySave, "key_save",
     "Ctrl+S: save the level file (a level with no flag, no or two tank starts or a lone tunnel "
     "asks first)"},
    {EdText::KeyTest, "key_test", "F4: test play, F4 or Escape: back"},
    {EdText::KeyLeave, "key_leave", "F9 or Escape: leave the editor"},
    {EdText::KeyF1, "key_f1", "F1: show or hide these instructions"},
    {EdText::ManualMissing, "manual_missing", "The manual (doc/index.html) is not installed."},
    {EdText::ManualNotOpened, "manual_not_opened",
     "No program could open the manual. You can open it yourself:"},
    {EdText::PictureTitle, "picture_title", "Save the board as a picture"},
    {EdText::PictureFilter, "picture_filter", "PNG pictures (*.png)"},
    {EdText::PictureFailed, "picture_failed", "The picture was not saved:"},
    {EdText::FileUnreadable, "file_unreadable",
     "The level file cannot be read, so the editor leaves it alone:"},
    {EdText::ChangedOnDisk, "changed_on_disk",
     "The level file or its score file was changed on disk (by another editor, a program or a "
     "game that stored a result) since the editor read it. Saving over it drops those "
     "changes."},
    {EdText::ReloadFile, "reload_file", "&Reload it"},
    {EdText::OverwriteFile, "overwrite_file", "&Overwrite it"},
    {EdText::SaveElsewhere, "save_elsewhere", "Save &As..."},
    {EdText::CancelSave, "cancel_save", "&Cancel"},
    {EdText::Reloaded, "reloaded", "Read again from the disk"},
    {EdText::ToolPen, "tool_pen", "Pen"},
    {EdText::ToolRectangle, "tool_rectangle", "Rectangle"},
    {EdText::ToolFlood, "tool_flood", "Flood fill"},
    {EdText::ToolSelect, "tool_select", "Select"},
    {EdText::Copy, "copy", "Copy"},
    {EdText::Cut, "cut", "Cut"},
    {EdText::Paste, "paste", "Paste"},
    {EdText::ClearBoard, "clear_board", "Clear board"},
    {EdText::Border, "border", "Border"},
    {EdText::FlipLeftRight, "flip_left_right", "Flip left-right"},
    {EdText::FlipTopBottom, "flip_top_bottom", "Flip upside down"},
    {EdText::RotateLeft, "rotate_left", "Rotate left"},
    {EdText::RotateRight, "rotate_right", "Rotate right"},
    {EdText::ShiftBoard, "shift_board", "Shift:"},
    {EdText::Copied, "copied", "Copied %1 x %2 cells: Ctrl+V pastes them at the cursor."},
    {EdText::CutDone, "cut_done", "Cut %1 x %2 cells: Ctrl+V pastes them at the cursor."},
    {EdText::PasteClipped, "paste_clipped",
     "Pasted up to the board's edge: %1 cells beyond it were left out (the clipboard keeps "
     "them)."},
    {EdText::NothingToPaste, "nothing_to_paste",
     "Nothing to paste yet: select a region, then copy or cut it."},
    {EdText::NothingSelected, "nothing_selected",
     "Nothing is selected: choose Select (S) and drag over the board."},
    {EdText::ToolStartRefused, "tool_start_refused",
     "The tank start goes on one cell: place it with the pen."},
    {EdText::MoveOffBoard, "move_off_board", "The selection cannot move past the board's edge."},
    {EdText::FlipRotaryNote, "flip_rotary_note",
     "Rotary mirrors still turn clockwise when shot: a flipped level with them can play "
     "differently."},
    {EdText::KeyTools, "key_tools", "P, R, F, S: pen, rectangle fill, flood fill, select"},
    {EdText::KeyClipboard, "key_clipboard",
     "Ctrl+C / Ctrl+X / Ctrl+V: copy, cut, paste at the cursor (into any level or file while "
     "the game runs)"},
    {EdText::KeySelection, "key_selection",
     "Select: drag to mark, drag inside to move, Ctrl+arrows move it, Delete clears it, Escape "
     "drops it, Ctrl+A marks the board"},
    {EdText::KeyBoardTools, "key_board_tools",
     "Ctrl+B: border of the piece; Ctrl+H / Ctrl+U: flip; Ctrl+L / Ctrl+R: rotate; Ctrl+arrows "
     "with nothing marked: shift the board"},
    {EdText::Pointer, "pointer", "Pointer"},
    {EdText::ShowSolution, "show_solution", "Show solution"},
    {EdText::SolutionStep, "solution_step", "Step >"},
    {EdText::SolutionBack, "solution_back", "< Back"},
    {EdText::SolutionRest, "solution_rest", "Play the rest"},
    {EdText::SolutionStarted, "solution_started",
     "The audit's best line: Page Down steps on, Page Up goes back, Return plays the rest. A "
     "key of yours plays on from the position shown; F4 or Escape returns to the editor."},
    {EdText::SolutionProgress, "solution_progress", "Best line: key %1 of %2."},
    {EdText::SolutionLeft, "solution_left",
     "You play on from here: F4 or Escape returns to the editor."},
    {EdText::SolutionWon, "solution_won",
     "The best line reaches the flag in %1 moves, %2 shots. Page Up goes back a step."},
    {EdText::SolutionUnknown, "solution_unknown",
     "Run Audit on the board shown first: the solution comes from its report."},
    {EdText::Open, "open", "Open..."},
    {EdText::Recent, "recent", "Recent files"},
    {EdText::NoRecent, "no_recent", "(none yet)"},
    {EdText::OpenTitle, "open_title", "Open a Zentrobox level file"},
    {EdText::Opened, "opened", "Opened"},
    {EdText::FileGone, "file_gone",
     "That level file is no longer there; it was taken off the recent files:"},
    {EdText::FileCutShort, "file_cut_short",
     "This level file ends in the middle of a level: %1 bytes after level %2 make no whole level "
     "(the file may have been cut short). The editor keeps them at the end of the file when it "
     "saves, so nothing is lost."},
    {EdText::KeyOpen, "key_open", "Ctrl+O: open another level file (Recent files lists the last)"},
    {EdText::KeySolution, "key_solution",
     "Show solution (after Audit): Page Down / Page Up step on / back, Return plays the rest, "
     "your own key plays on from there"},
    {EdText::KeyCellRefs, "key_cell_refs",
     "A cell named in a warning or the audit, such as (2,2): click it to put the cursor there"},
};
// A new EdText value without a row stops the build here instead of leaving a text with no English
// wording. Only the count is compared: an id listed twice while another is left out would still
// pass.
static_assert(std::size(kEntries) == static_cast<size_t>(EdText::Count));

// Strips spaces, tabs and carriage returns from both ends and keeps those inside. The carriage
// return matters for files with Windows line ends, where std::getline can leave it at the end of
// the line. For two spaces, "Save", a space and a carriage return, b is 2 and e is 5, so four
// characters are kept.
std::string Trim(std::string s)
{
    const size_t b = s.find_first_not_of(" \t\r");
    // A string of nothing but blanks has no first character to keep. Returning here also
    // guarantees that the search from the end finds something.
    if (b == std::string::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A translation takes one line of the file, so a line break inside it is written as a backslash
// and the letter n. No other escape exists: a backslash before a different character, or at the
// very end, is copied as it is.
std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            // Skips the letter n, which would otherwise be copied after the line break.
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

// Replaces %1 to %9 with the numbers in the order given, in a single pass, so inserted digits are
// never read as placeholders. With 5, 20 and 25, "%1 of %2 positions (%3%)" becomes "5 of 20
// positions (25%)": the last percent sign has no digit after it and is copied. Only one digit is
// read, so %12 means the first number followed by a 2.
std::string FillIn(const std::string& text, std::initializer_list<unsigned long long> numbers)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t n = size_t(text[i + 1] - '1');
            // A placeholder beyond the numbers passed stays visible in the text, since control
            // falls through to the plain copy below. A translation with a stray %4 therefore shows
            // it and reads nothing out of range.
            if (n < numbers.size()) {
                out += std::to_string(*(numbers.begin() + n));
                // Steps over the digit here, and the loop's own increment steps over the percent
                // sign.
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Gives each text its English wording, so an object is usable without loading a file. Load and
// LoadBeside also assign a fresh object to return to this state.
EditorTexts::EditorTexts()
{
    for (const Entry& e : kEntries)
        texts_[static_cast<int>(e.id)] = e.english;
}

// Swaps the file name for Editor.txt in the same folder: "lang/French.txt" leads to
// "lang/Editor.txt". The result is false when no translation could be opened, and the texts are
// then English.
bool EditorTexts::LoadBeside(const std::string& languageFile)
{
    const size_t slash = languageFile.rfind('/');
    // Without a slash there is no folder to look in. The texts are still reset, so those of the
    // language used before do not linger.
    if (languageFile.empty() || slash == std::string::npos) {
        *this = EditorTexts();
        return false;
    }
    return Load(languageFile.substr(0, slash) + "/Editor.txt");
}

// True means that the file could be opened, not that it translated anything: a file with no known
// key also gives true and leaves the texts in English.
bool EditorTexts::Load(const std::string& path)
{
    *this = EditorTexts();
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    // A text file of a few kilobytes; a larger one is not ours.
    for (int count = 0; count < 1000 && std::getline(in, line); ++count) {
        // A remark needs its # in the first column. A blank line with a carriage return is not
        // empty here, but it has no equals sign and is skipped below.
        if (line.empty() || line[0] == '#')
            continue;
        // The line is split at the first equals sign, so the value may contain more of them.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, eq));
        // Blanks round the value are dropped, so "save = Sichern" and "save=Sichern" give the same
        // text.
        const std::string value = Unescape(Trim(line.substr(eq + 1)));
        // A key with nothing after the equals sign keeps its current text, so an untranslated line
        // can stay in the file without blanking a label. The limit of 300 is in bytes after
        // unescaping; in UTF-8 a Greek or Cyrillic letter takes two, which leaves room for about
        // 150 of them.
        if (value.empty() || value.size() > 300)
            continue;
        // Keys must match exactly, including case, and an unknown key is ignored without notice.
        // When a key appears twice in the file, the later valid line wins.
        for (const Entry& e : kEntries)
            if (key == e.key)
                texts_[static_cast<int>(e.id)] = value;
    }
    return true;
}

}  // namespace ZbApp
