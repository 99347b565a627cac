// The level editor's own texts: labels, buttons, warnings and the lines of
// the instructions panel, and the texts of the help and picture commands.
// English is built in; a language folder may hold "Editor.txt" with
// "key = text" lines (UTF-8, "#" starts a comment, "\n" is a line break)
// that replace them. Keys are the names in the table of EditorTexts.cpp.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace ZbApp {

enum class EdText : int {
    Level,
    Of,
    NewLevel,
    File,
    Piece,
    Cursor,
    Name,
    Author,
    Hint,
    Difficulty,
    Unrated,
    Kids,
    Easy,
    Medium,
    Hard,
    Deadly,
    TestPlay,
    StopTest,
    Undo,
    Redo,
    Save,
    SaveAs,
    NewFile,
    InsertBefore,
    InsertAfter,
    Delete,
    MoveUp,
    MoveDown,
    PreviousLevel,
    NextLevel,
    Instructions,
    Leave,
    Audit,
    AuditRunning,
    AuditCancelled,
    AuditStale,
    AuditCapped,
    AuditUnsolvable,
    AuditBest,
    AuditKeys,
    AuditDeadEnds,
    AuditTankCanDie,
    AuditBand,
    AuditNoDecorations,
    AuditDecorations,
    Saved,
    SaveFailed,
    NoTankStart,
    SeveralTankStarts,
    NoFlag,
    UnpairedTunnel,
    CrowdedTunnel,
    TankStartKept,
    TextCut,
    TestWon,
    TestStarted,
    NewFileTitle,
    SaveAsTitle,
    LevelDeleted,
    CharRefused,
    SaveWithFaults,
    SaveAnyway,
    DeleteAsk,
    TunnelColours,
    LegendTank,
    LegendFlag,
    LegendGround,
    LegendWater,
    LegendIce,
    LegendThinIce,
    LegendTankMover,
    LegendBridge,
    LegendAntiTank,
    LegendSolid,
    LegendMovable,
    LegendCrystal,
    LegendBricks,
    LegendTunnel,
    LegendMirror,
    LegendRotary,
    KeyArrows,
    KeySpace,
    KeyDelete,
    KeyPage,
    KeyTab,
    KeyReturn,
    KeyMouse,
    KeyRightMouse,
    KeyUndo,
    KeySave,
    KeyTest,
    KeyLeave,
    KeyF1,
    ManualMissing,
    ManualNotOpened,
    PictureTitle,
    PictureFilter,
    PictureFailed,
    FileUnreadable,
    ChangedOnDisk,
    ReloadFile,
    OverwriteFile,
    SaveElsewhere,
    CancelSave,
    Reloaded,
    ToolPen,
    ToolRectangle,
    ToolFlood,
    ToolSelect,
    Copy,
    Cut,
    Paste,
    ClearBoard,
    Border,
    FlipLeftRight,
    FlipTopBottom,
    RotateLeft,
    RotateRight,
    ShiftBoard,
    Copied,
    CutDone,
    PasteClipped,
    NothingToPaste,
    NothingSelected,
    ToolStartRefused,
    MoveOffBoard,
    KeyTools,
    KeyClipboard,
    KeySelection,
    KeyBoardTools,
    Count
};

// The text with %1, %2 ... replaced by the numbers (texts come from
// language files, so they are never used as printf formats).
std::string FillIn(const std::string& text, std::initializer_list<unsigned long long> numbers);

class EditorTexts {
public:
    EditorTexts();  // the built-in English texts
    // Back to English, then the file's texts; false when the file cannot
    // be read (English stays).
    bool Load(const std::string& path);
    // Load of "Editor.txt" in the folder of the language file `languageFile`.
    bool LoadBeside(const std::string& languageFile);
    const std::string& Get(EdText which) const { return texts_[static_cast<int>(which)]; }

private:
    std::string texts_[static_cast<int>(EdText::Count)];
};

}  // namespace ZbApp
