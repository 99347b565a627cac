/*
 * Turns one reading of the clock into a dump file name and numbers it until the folder has no
 * entry of that name. The time is passed in, so all candidates share one stamp and differ only in
 * their number.
 */
#include "app/crash/DumpName.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace ZbApp {

DumpTime LocalDumpTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    DumpTime time;
    time.year = local.tm_year + 1900;
    time.month = local.tm_mon + 1;
    time.day = local.tm_mday;
    time.hour = local.tm_hour;
    time.minute = local.tm_min;
    time.second = local.tm_sec;
    // Cut off, not rounded: 999999999 ns gives 999, so the value always fits three digits.
    time.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return time;
}

std::string DumpFileName(const DumpTime& t, int candidate)
{
    char name[128];
    if (candidate <= 1)
        std::snprintf(name, sizeof name, "Zentrobox %04d-%02d-%02d %02d-%02d-%02d.%03d.dmp", t.year,
                      t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
    else
        std::snprintf(name, sizeof name, "Zentrobox %04d-%02d-%02d %02d-%02d-%02d.%03d (%d).dmp",
                      t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond, candidate);
    return name;
}

std::string ProposeDumpFileName(const std::string& folder, const DumpTime& time)
{
    if (folder.empty())
        return DumpFileName(time, 1);
    for (int candidate = 1; candidate < 100000; ++candidate) {
        const std::string name = DumpFileName(time, candidate);
        struct stat info;
        // lstat looks at a link itself, so even a dangling link counts as taken. Nothing is
        // created here; the name is only a proposal.
        if (lstat((folder + "/" + name).c_str(), &info) != 0)
            return name;
    }
    return DumpFileName(time, 100000);
}

}  // namespace ZbApp
