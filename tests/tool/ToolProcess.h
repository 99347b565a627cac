// Runs the real zentrobox-tool binary and collects what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ToolOutput {
    int exitCode = -1;  // -1 when the tool did not exit normally (a crash)
    std::string out;
    std::string err;
};

ToolOutput RunTool(const std::vector<std::string>& args);

// A fresh directory for one test, removed with it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path dir_;
};

// Number of lines in a text (a last line without line feed counts).
int LineCount(const std::string& text);
