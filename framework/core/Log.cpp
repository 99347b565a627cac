/*
 * Turns messages into prefixed lines and hands each line to the sinks in the order they were
 * added. LogPrintf formats into a buffer of its own and Log::Write builds the line before locking,
 * so the lock covers just the output. The process-wide pointer is only stored and returned here;
 * replacing it does not delete the previous log.
 */
#include "framework/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <unistd.h>

namespace Orbwright {

namespace {
Log* g_log = nullptr;
}  // namespace

Log* GetLog()
{
    return g_log;
}
void SetLog(Log* log)
{
    g_log = log;
}

const char* LogLevelPrefix(int level)
{
    switch (level) {
    case LogWarning: return "WARN: ";
    case LogError: return "ERROR: ";
    case LogDeprecated: return "DEPRECATED: ";
    default: return "";
    }
}

void ConsoleLogSink::Write(int level, const char* utf8Line)
{
    // Terminal colours matching the levels: green, yellow, red, white on red.
    static const char* const kColours[] = {"\033[92m", "\033[93m", "\033[91m", "\033[97;41m"};
    // The range test guards the index into kColours. Redirected output and unknown levels get no
    // escape codes.
    const bool colour = isatty(STDERR_FILENO) && level >= 0 && level <= 3;
    if (colour)
        std::fprintf(stderr, "%s%s\033[0m\n", kColours[level], utf8Line);
    else
        std::fprintf(stderr, "%s\n", utf8Line);
    std::fflush(stderr);
}

FileLogSink::FileLogSink(const char* utf8Path)
{
    // "a" keeps earlier lines; "e" closes the file on exec, so started programs do not inherit it.
    if (utf8Path)
        file_ = std::fopen(utf8Path, "ae");
}

FileLogSink::~FileLogSink()
{
    if (file_)
        std::fclose(file_);
}

void FileLogSink::Write(int, const char* utf8Line)
{
    if (!file_)
        return;
    std::fprintf(file_, "%s\n", utf8Line);
    // Flushing after each line keeps it out of the stdio buffer, where a crash would lose it.
    std::fflush(file_);
}

void Log::Write(int level, const char* text)
{
    const std::string line = std::string(LogLevelPrefix(level)) + (text ? text : "");
    std::lock_guard<std::mutex> hold(lock_);
    for (auto& sink : sinks_)
        sink->Write(level, line.c_str());
}

void Log::AddSink(LogSink* sink)
{
    if (!sink)
        return;
    std::lock_guard<std::mutex> hold(lock_);
    sinks_.emplace_back(sink);
}

bool OpenConsole()
{
    return false;
}

void LogPrintf(Log* log, int level, const char* format, ...)
{
    if (!log || !format)
        return;
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // vsnprintf terminates the text even when it cuts it.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log->Write(level, buffer);
}

}  // namespace Orbwright
