// Log: levelled lines handed to a list of sinks under one lock, so lines
// written from different threads never interleave.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orbwright {

enum LogLevel : int {
    LogInfo = 0,
    LogWarning = 1,
    LogError = 2,
    LogDeprecated = 3,
};

// "", "WARN: ", "ERROR: ", "DEPRECATED: "; "" for an unknown level.
const char* LogLevelPrefix(int level);

class LogSink {
public:
    virtual ~LogSink() = default;
    // line is UTF-8 and carries the level's prefix already; no newline.
    virtual void Write(int level, const char* utf8Line) = 0;
};

// Writes each line to standard error, coloured by level when it is a terminal.
class ConsoleLogSink : public LogSink {
public:
    void Write(int level, const char* utf8Line) override;
};

// Appends each line to a file (opened at construction; silent if it cannot be).
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const char* utf8Path);
    ~FileLogSink() override;
    void Write(int level, const char* utf8Line) override;

private:
    FILE* file_ = nullptr;
};

class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Write(int level, const char* text);
    // The log owns the sink from here on.
    void AddSink(LogSink* sink);

private:
    std::mutex lock_;
    std::vector<std::unique_ptr<LogSink>> sinks_;
};

// printf-formatted; output longer than 4095 bytes is cut there.
void LogPrintf(Log* log, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The process's log: the application's from its Init to its Shutdown,
// null otherwise. SetLog is the application's to call.
Log* GetLog();
void SetLog(Log* log);

// A separate console window is a Windows affair: a Linux program's console
// is the terminal it was started from. Always false (no console opened).
bool OpenConsole();

}  // namespace Orbwright
