// FileChooser: the open and save file choosers apart from drawing.
//
// OpenFileName carries what the classic record carries: the filter list,
// the proposed name (and on success the chosen full path), the title, the
// initial folder, the default extension and the OFN_* flags. The model
// lists a folder through the current filter, resolves what the user typed
// and decides what follows: go into a folder, ask before overwriting, refuse
// a missing file, or accept.
#pragma once

#include "framework/ui/MessageBoxes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Orbwright {

struct FileFilter {
    std::string description;  // "Level Files (*.lvl)"
    std::string patterns;     // "*.lvl", several separated by ";"
};

struct OpenFileName {
    std::string title;                // empty: "Open" or "Save As"
    std::vector<FileFilter> filters;  // empty: every file
    int filterIndex = 1;              // 1-based, as the classic record
    std::string file;                 // in: proposed name (or path); out: the chosen path
    std::string initialDir;           // empty: the folder of `file`, else the working folder
    std::string defExt;               // without the dot; added to names without an extension
    unsigned flags = 0;               // OFN_FILEMUSTEXIST, OFN_OVERWRITEPROMPT, ...
};

// "Level Files (*.lvl)\0*.lvl\0\0" (description / pattern pairs, each ended
// by a zero byte, the list by an empty entry).
std::vector<FileFilter> ParseFilterList(std::string_view list);

// True when the file name (not a path) matches one of the ";"-separated
// patterns, ignoring ASCII case as the classic desktop's choosers do.
bool MatchesPatterns(std::string_view fileName, std::string_view patterns);

class FileChooserModel {
public:
    struct Entry {
        std::string name;
        bool folder = false;
    };

    enum class Outcome {
        Nothing,       // empty name
        EnterFolder,   // the name was a folder: now listed
        NewPattern,    // the name held * or ?: it filters the list now
        AskOverwrite,  // save over an existing file: ask first (`question`)
        Refuse,        // not found / no such folder: tell (`question`), stay open
        Accept,        // `path` is the answer
    };
    struct Decision {
        Outcome outcome = Outcome::Nothing;
        std::string path;
        MessageBoxRequest question;
    };

    FileChooserModel(const OpenFileName& request, bool save);

    bool IsSave() const { return save_; }
    const std::string& Title() const { return title_; }
    const std::string& Folder() const { return folder_; }
    bool SetFolder(const std::string& folder);  // false when it cannot be listed
    bool GoUp();
    const std::vector<Entry>& Entries() const { return entries_; }
    void Refresh();

    const std::vector<FileFilter>& Filters() const { return filters_; }
    int FilterIndex() const { return filterIndex_; }  // 0-based
    void SetFilterIndex(int index);

    std::string& Name() { return name_; }  // the name field
    const std::string& Name() const { return name_; }

    // What the typed name leads to. Accept also fills `path` in full.
    Decision Submit(std::string_view typed);
    // The chosen path has been accepted: write the results into the request.
    void Finish(OpenFileName& request, const std::string& path) const;

private:
    std::string Resolve(std::string_view typed) const;

    bool save_;
    unsigned flags_;
    std::string title_;
    std::string defExt_;
    std::string folder_;
    std::vector<Entry> entries_;
    std::vector<FileFilter> filters_;
    int filterIndex_ = 0;
    std::string patterns_;
    std::string name_;
};

// Runs the chooser's rules for one typed name, asking `ask` the overwrite
// question and showing refusals through it. True with `path` set when the
// chooser is done; false when it stays open.
bool FileChooserSubmit(FileChooserModel& model, std::string_view typed,
                       const std::function<int(const MessageBoxRequest&)>& ask, std::string& path);

}  // namespace Orbwright
