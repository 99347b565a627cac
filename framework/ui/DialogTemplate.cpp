/*
 * Turns dialog description text into DialogTemplate records and keeps them in a library searched
 * by name. Text from AddFolder passes through AddText to ParseDialogTemplates, which walks it line
 * by line with two pieces of state: whether a dialog is open, and the dialog being filled. A
 * dialog reaches the output only at its END line, so an error loses the open dialog but not the
 * finished ones. AddText stores those finished dialogs even when the parse fails. Add and Find
 * fold names the same way, which is what makes the lookup ignore ASCII case.
 */
#include "framework/ui/DialogTemplate.h"

#include "framework/ui/DescriptionText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Orbwright {

namespace {

// Changes only a to z, whatever the locale; other bytes, such as those of UTF-8 letters, pass
// through and must match exactly.
std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

struct KindName {
    const char* name;
    ControlKind kind;
};
// Read in both directions: the parser goes from word to kind, ControlKindName from kind to word. A
// kind without a row here cannot be written in a description and is named "?".
constexpr KindName kKinds[] = {
    {"BUTTON", ControlKind::Button},     {"DEFBUTTON", ControlKind::DefButton},
    {"CHECKBOX", ControlKind::CheckBox}, {"RADIO", ControlKind::Radio},
    {"GROUPBOX", ControlKind::GroupBox}, {"LABEL", ControlKind::Label},
    {"EDIT", ControlKind::Edit},         {"LISTBOX", ControlKind::ListBox},
    {"COMBOBOX", ControlKind::ComboBox},
};

struct StyleName {
    const char* name;
    unsigned bit;
};
// LEFT has no bit of its own, so the word is accepted but sets nothing. The parser does not check
// whether a style suits the control's kind.
constexpr StyleName kStyles[] = {
    {"LEFT", ControlStyle::Left},           {"CENTER", ControlStyle::Center},
    {"RIGHT", ControlStyle::Right},         {"NUMBER", ControlStyle::Number},
    {"MULTILINE", ControlStyle::MultiLine}, {"READONLY", ControlStyle::ReadOnly},
    {"VSCROLL", ControlStyle::VScroll},     {"NOTIFY", ControlStyle::Notify},
    {"WANTKEYS", ControlStyle::WantKeys},   {"SORT", ControlStyle::Sort},
    {"GROUP", ControlStyle::Group},         {"DISABLED", ControlStyle::Disabled},
    {"HIDDEN", ControlStyle::Hidden},       {"COLORED", ControlStyle::Colored},
    {"MONO", ControlStyle::Mono},
};

// Bounds SIZE and control rectangles alike, so the casts from long to int in the parser cannot
// lose anything.
constexpr long kMaxExtent = 10000;

}  // namespace

// Returns the first match in file order. The pointer leads into the controls vector, so adding
// controls can invalidate it. Asking for -1 finds the first control without an id, not a
// particular one.
const ControlTemplate* DialogTemplate::Control(int id) const
{
    for (const ControlTemplate& control : controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

const char* ControlKindName(ControlKind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return k.name;
    return "?";
}

bool ParseDialogTemplates(std::string_view text, std::vector<DialogTemplate>& out,
                          std::string* errorOut)
{
    std::vector<DescriptionToken> t;
    std::string error;
    bool inDialog = false;
    DialogTemplate current;

    // The handler returns true to go on and false on an error. It checks the token count before it
    // indexes, because a line may hold any number of tokens.
    const bool ok = ForEachDescriptionLine(text, [&](int number, std::string_view line) {
        // Records the message with its line number and returns false, so that a caller can report
        // and stop in one return statement.
        auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(number) + ": " + message;
            return false;
        };
        std::string tokenError;
        if (!TokenizeDescriptionLine(line, t, tokenError))
            return fail(tokenError);
        if (t.empty())
            return true;
        if (t[0].quoted)
            return fail("a line starts with a keyword, not a string");
        const std::string& keyword = t[0].text;

        if (keyword == "DIALOG") {
            if (inDialog)
                return fail("DIALOG inside a dialog (END missing)");
            if (t.size() != 2 || t[1].text.empty())
                return fail("DIALOG takes one name");
            // Starts again from the defaults, such as 300 by 200. This is needed because END has
            // moved the previous dialog's contents away.
            current = DialogTemplate();
            current.name = t[1].text;
            inDialog = true;
            return true;
        }
        if (!inDialog)
            return fail(keyword + " outside a dialog");
        if (keyword == "END") {
            if (t.size() != 1)
                return fail("END takes nothing");
            out.push_back(std::move(current));
            inDialog = false;
            return true;
        }
        if (keyword == "CAPTION") {
            if (t.size() != 2 || !t[1].quoted)
                return fail("CAPTION takes one string");
            current.caption = t[1].text;
            return true;
        }
        if (keyword == "FONT") {
            // The count is tested first, so t[1] is read only when it exists. With a wrong count
            // points stays empty, and the test below then stops before it reaches t[2].
            const auto points =
                t.size() == 3 ? ParseDescriptionNumber(t[1].text, 1, 72) : std::nullopt;
            if (!points || !t[2].quoted)
                return fail("FONT takes a size of 1 to 72 points and a face in quotes");
            current.fontPoints = static_cast<int>(*points);
            current.fontFace = t[2].text;
            return true;
        }
        if (keyword == "SIZE") {
            const auto w =
                t.size() == 3 ? ParseDescriptionNumber(t[1].text, 1, kMaxExtent) : std::nullopt;
            const auto h =
                t.size() == 3 ? ParseDescriptionNumber(t[2].text, 1, kMaxExtent) : std::nullopt;
            if (!w || !h)
                return fail("SIZE takes a width and a height");
            current.width = static_cast<int>(*w);
            current.height = static_cast<int>(*h);
            return true;
        }
        if (keyword == "STYLE") {
            // Starting from zero makes a STYLE line replace the default, and any earlier STYLE
            // line, rather than add to it. NOCAPTION sets no bit: alone it leaves 0, but "CAPTION
            // NOCAPTION" still has a title bar. SYSMENU brings the title bar with it.
            unsigned style = 0;
            for (size_t i = 1; i < t.size(); ++i) {
                if (t[i].text == "CAPTION")
                    style |= DialogStyle::Caption;
                else if (t[i].text == "SYSMENU")
                    style |= DialogStyle::SysMenu | DialogStyle::Caption;
                else if (t[i].text != "NOCAPTION")
                    return fail("unknown dialog style " + t[i].text);
            }
            current.style = style;
            return true;
        }
        if (keyword == "CONTROL") {
            // Eight is the keyword, kind, id and text plus four rectangle numbers. Past this test
            // t[0] to t[7] exist, and anything from t[8] on is a style word.
            if (t.size() < 8)
                return fail("CONTROL takes a kind, an id, a text and x y width height");
            ControlTemplate control;
            const KindName* kind =
                std::find_if(std::begin(kKinds), std::end(kKinds),
                             [&](const KindName& k) { return t[1].text == k.name; });
            if (kind == std::end(kKinds) || t[1].quoted)
                return fail("unknown control kind " + t[1].text);
            control.kind = kind->kind;
            const auto id = ParseDescriptionNumber(t[2].text, -1, 0xFFFF);
            if (!id || t[2].quoted)
                return fail("bad control id " + t[2].text);
            control.id = static_cast<int>(*id);
            if (!t[3].quoted)
                return fail("the control text must be in quotes");
            control.text = t[3].text;
            long values[4];
            for (size_t i = 0; i < 4; ++i) {
                // The first two values, x and y, may be negative down to -10000; width and height
                // start at 0.
                const auto v =
                    ParseDescriptionNumber(t[4 + i].text, i < 2 ? -kMaxExtent : 0, kMaxExtent);
                if (!v)
                    return fail("bad rectangle value " + t[4 + i].text);
                values[i] = *v;
            }
            control.rect = {static_cast<int>(values[0]), static_cast<int>(values[1]),
                            static_cast<int>(values[2]), static_cast<int>(values[3])};
            for (size_t i = 8; i < t.size(); ++i) {
                const StyleName* style =
                    std::find_if(std::begin(kStyles), std::end(kStyles),
                                 [&](const StyleName& s) { return t[i].text == s.name; });
                if (style == std::end(kStyles) || t[i].quoted)
                    return fail("unknown control style " + t[i].text);
                control.style |= style->bit;
            }
            // Looks only at controls already stored, so it must come before the push_back. Any
            // number of controls may share -1.
            if (control.id != -1 && current.Control(control.id))
                return fail("control id " + t[2].text + " used twice");
            current.controls.push_back(std::move(control));
            return true;
        }
        return fail("unknown keyword " + keyword);
    });

    // Only for text whose lines were all accepted, so a line's own error is not overwritten. The
    // unclosed dialog is not in the output.
    if (ok && inDialog)
        error = "dialog " + current.name + " is not closed with END";
    // A caller may pass null for the message, and its string is left alone on success.
    if (!error.empty()) {
        if (errorOut)
            *errorOut = error;
        return false;
    }
    return true;
}

void TemplateLibrary::Add(DialogTemplate dialogTemplate)
{
    // The key is made before the move, which would otherwise take the name away. Replacing a
    // template assigns into the existing map entry, so a pointer from Find stays valid but then
    // shows the new contents.
    std::string key = UpperAscii(dialogTemplate.name);
    templates_[std::move(key)] = std::move(dialogTemplate);
}

bool TemplateLibrary::AddText(std::string_view text, std::string* error)
{
    std::vector<DialogTemplate> parsed;
    const bool ok = ParseDialogTemplates(text, parsed, error);
    // Runs whether or not the parse succeeded: when the third dialog of a text is bad, the first
    // two are still added.
    for (DialogTemplate& t : parsed)
        Add(std::move(t));
    return ok;
}

bool TemplateLibrary::AddFolder(const std::string& folder, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // Looks at this folder only, not below it, and the extension must be exactly ".dlg" in lower
    // case. An error while listing fails the call before any file has been read.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".dlg")
            files.push_back(it->path());
    if (ec) {
        if (error)
            *error = "cannot list " + folder;
        return false;
    }
    // Directory order is unspecified, and a later template replaces an earlier one of the same
    // name. Sorting settles the winner: if a.dlg and b.dlg both define MAIN, the one from b.dlg
    // stays.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        std::string fileError;
        if (!in || !AddText(content.str(), &fileError)) {
            // Only the first failure is reported, under its file name, while the loop goes on to
            // the remaining files. An empty fileError means the stream failed before any parsing.
            if (ok && error)
                *error = file.filename().string() + ": " +
                         (fileError.empty() ? "cannot read" : fileError);
            ok = false;
        }
    }
    return ok;
}

// Returns null for an unknown name. The library keeps ownership; adding other templates does not
// move the one pointed to.
const DialogTemplate* TemplateLibrary::Find(std::string_view name) const
{
    const auto it = templates_.find(UpperAscii(name));
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace Orbwright
