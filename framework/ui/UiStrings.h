// UiStrings: the user-interface layer's own words (message-box buttons, the
// file chooser and its messages) in the interface language. English and
// French are built in; the program sets the language together with its own
// texts. Texts of the program itself come from its language files instead.
#pragma once

namespace Orbwright {

enum class UiLanguage { English, French };

enum class UiText {
    Ok,
    Cancel,
    Close,
    Yes,
    No,
    Abort,
    Retry,
    Ignore,
    TryAgain,
    Continue,
    Open,
    Save,
    SaveAs,
    AllFiles,
    LookIn,
    Up,
    FileName,
    FilesOfType,
    // Follow a path or a file name in the chooser's messages.
    PathMissing,
    FolderCannotOpen,
    FileNotFound,
    ReplaceQuestion,
};

void SetUiLanguage(UiLanguage language);
UiLanguage CurrentUiLanguage();

// UTF-8; "&" marks a button's mnemonic.
const char* UiString(UiText text);

}  // namespace Orbwright
