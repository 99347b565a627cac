// DialogTemplate: a dialog box as data, and the text format it is read from.
//
//   # comment
//   DIALOG LOADLEV
//   CAPTION "Pick Level to Load"
//   FONT 10 "Courier New"          # points and face; optional
//   SIZE 360 260                   # width and height in 96-dpi pixels
//   STYLE CAPTION SYSMENU          # optional; these two are the default
//   CONTROL LISTBOX 801 "" 8 8 344 180 COLORED NOTIFY WANTKEYS MONO
//   CONTROL EDIT 802 "" 8 196 60 20 NUMBER
//   CONTROL DEFBUTTON 1 "&Ok" 200 230 70 24
//   END
//
// Dialog styles: CAPTION (a title bar), SYSMENU (its close box), NOCAPTION
// (neither). Control kinds: BUTTON, DEFBUTTON (the default push button),
// CHECKBOX, RADIO, GROUPBOX, LABEL, EDIT, LISTBOX, COMBOBOX. Control
// styles: LEFT, CENTER, RIGHT (labels), NUMBER, MULTILINE, READONLY, VSCROLL
// (edits), NOTIFY, WANTKEYS, SORT, COLORED (lists), GROUP (the first radio
// button of a group), DISABLED, HIDDEN, MONO (fixed-width font). Control
// ids are -1 (no id) to 65535; rectangles are x y width height in 96-dpi
// pixels inside the box's client area. A file may hold several dialogs.
// Names are looked up without regard to ASCII case, as resource names are.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

enum class ControlKind {
    Button,
    DefButton,
    CheckBox,
    Radio,
    GroupBox,
    Label,
    Edit,
    ListBox,
    ComboBox
};

namespace ControlStyle {
inline constexpr unsigned Left = 0;
inline constexpr unsigned Center = 0x0001;
inline constexpr unsigned Right = 0x0002;
inline constexpr unsigned Number = 0x0004;
inline constexpr unsigned MultiLine = 0x0008;
inline constexpr unsigned ReadOnly = 0x0010;
inline constexpr unsigned VScroll = 0x0020;
inline constexpr unsigned Notify = 0x0040;
inline constexpr unsigned WantKeys = 0x0080;
inline constexpr unsigned Sort = 0x0100;
inline constexpr unsigned Group = 0x0200;
inline constexpr unsigned Disabled = 0x0400;
inline constexpr unsigned Hidden = 0x0800;
inline constexpr unsigned Colored = 0x1000;
inline constexpr unsigned Mono = 0x2000;
}  // namespace ControlStyle

namespace DialogStyle {
inline constexpr unsigned Caption = 0x1;
inline constexpr unsigned SysMenu = 0x2;
}  // namespace DialogStyle

struct DialogRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DialogRect&) const = default;
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Label;
    int id = -1;
    std::string text;
    DialogRect rect;
    unsigned style = 0;
};

struct DialogTemplate {
    std::string name;
    std::string caption;
    std::string fontFace;  // empty: the interface font
    int fontPoints = 0;    // 0: the interface size
    int width = 300, height = 200;
    unsigned style = DialogStyle::Caption | DialogStyle::SysMenu;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Control(int id) const;
};

// Reads every dialog of a description text; on error returns false with a
// message naming the line, and `out` keeps the dialogs read before it.
bool ParseDialogTemplates(std::string_view text, std::vector<DialogTemplate>& out,
                          std::string* error);

const char* ControlKindName(ControlKind kind);

// The templates the program knows, by name.
class TemplateLibrary {
public:
    // A later template of the same name replaces the earlier one.
    void Add(DialogTemplate dialogTemplate);
    // Parses a description text and adds what it holds; false on error.
    bool AddText(std::string_view text, std::string* error);
    // Adds every "*.dlg" file of a folder; false if one fails (the others still count).
    bool AddFolder(const std::string& folder, std::string* error);

    const DialogTemplate* Find(std::string_view name) const;
    size_t Size() const { return templates_.size(); }

private:
    std::map<std::string, DialogTemplate> templates_;  // key: upper-cased name
};

}  // namespace Orbwright
