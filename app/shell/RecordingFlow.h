// RecordingFlow: saving the recording (the recorder's name box when the
// header has no author, the file chooser, the write) and the question about
// a game in progress, whose Yes saves it. The commands and the events both
// start these flows; neither needs the other for it.
#pragma once

namespace ZbApp {

struct ShellContext;

class RecordingFlow {
public:
    explicit RecordingFlow(ShellContext& context);

    // Event 1028 and command 117 while recording.
    void Save();
    // The game-in-progress question with Yes/No, when it applies; Yes saves
    // the recording first.
    void AskToSaveGameInProgress();

private:
    ShellContext& ctx_;
};

}  // namespace ZbApp
