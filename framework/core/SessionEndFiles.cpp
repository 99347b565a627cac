// Sections: the slots; the writer (async-signal-safe from there on); the
// two ways to run it; the state of the session's end.
#include "framework/core/SessionEndFiles.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace Orbwright {

namespace {

// --- the slots -----------------------------------------------------------------
// Two buffers a slot: the main thread fills the one readers do not use and
// then makes it the current one. A writer first sets g_frozen, and the main
// thread looks at it before it touches a buffer; with sequentially
// consistent atomics a writer therefore only ever reads a complete buffer
// that nobody changes any more.
struct Buffer {
    bool present = false;
    ReadyFile file;
};

enum SlotState : int { kUnwritten = 0, kWriting = 1, kDone = 2 };

struct Slot {
    Buffer buffers[2];
    std::atomic<int> current{0};
    std::atomic<int> state{kUnwritten};
    ReadyResult result;  // the main thread's write
};

Slot g_slots[kReadyFileSlots];
std::atomic<bool> g_frozen{false};
std::atomic<bool> g_ending{false};
std::atomic<int> g_signalWriters{0};
std::atomic<bool> g_signalWriteDone{false};

bool SameFile(const ReadyFile& a, const ReadyFile& b)
{
    return a.naming == b.naming && a.path == b.path && a.bytes == b.bytes &&
           a.savedText == b.savedText && a.failedText == b.failedText;
}

// --- the writer ------------------------------------------------------------------
// From here on only async-signal-safe calls: no allocation, no stdio, no locks.
constexpr size_t kPathRoom = PATH_MAX;
constexpr int kMaxFreeNames = 999;

bool Append(char* out, size_t& length, const char* text, size_t count)
{
    if (length + count + 1 > kPathRoom)
        return false;
    std::memcpy(out + length, text, count);
    length += count;
    out[length] = '\0';
    return true;
}

bool AppendText(char* out, size_t& length, const char* text)
{
    return Append(out, length, text, std::strlen(text));
}

// Decimal digits of n (n >= 0) into out; returns their number.
size_t FormatNumber(unsigned long n, char* out)
{
    char digits[24];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 && count < sizeof digits);
    for (size_t i = 0; i < count; ++i)
        out[i] = digits[count - 1 - i];
    return count;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t done = write(fd, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = ENOSPC;
            return false;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

void Tell(const char* text)
{
    WriteAll(STDERR_FILENO, text, std::strlen(text));
}

// "<path>.tmp-" and six characters made of the process id and `tag`,
// opened new; -1 with errno when no such file can be made.
int OpenTemporary(const char* path, char tag, char* temp)
{
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 36; ++attempt) {
        size_t length = 0;
        temp[0] = '\0';
        if (!AppendText(temp, length, path) || !AppendText(temp, length, ".tmp-"))
            return errno = ENAMETOOLONG, -1;
        unsigned long id = static_cast<unsigned long>(getpid());
        char mark[7];
        for (int i = 0; i < 4; ++i, id /= 36)
            mark[i] = kDigits[id % 36];
        mark[4] = tag;
        mark[5] = kDigits[attempt];
        mark[6] = '\0';
        if (!AppendText(temp, length, mark))
            return errno = ENAMETOOLONG, -1;
        const int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return errno = EEXIST, -1;
}

// Candidate `n` of a free name: the path itself, then "name (n).ext".
bool FreeName(const char* path, int n, char* out)
{
    size_t length = 0;
    out[0] = '\0';
    if (n == 1)
        return AppendText(out, length, path);
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(path, '.');
    if (!dot || (slash && dot < slash))
        dot = path + std::strlen(path);
    char number[24];
    const size_t digits = FormatNumber(static_cast<unsigned long>(n), number);
    return Append(out, length, path, static_cast<size_t>(dot - path)) &&
           AppendText(out, length, " (") && Append(out, length, number, digits) &&
           AppendText(out, length, ")") && AppendText(out, length, dot);
}

void FlushFolderOf(const char* path)
{
    char folder[kPathRoom];
    size_t length = 0;
    folder[0] = '\0';
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        AppendText(folder, length, ".");
    else
        Append(folder, length, path, slash == path ? 1 : static_cast<size_t>(slash - path));
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Gives the flushed temporary its name; `written` receives the name.
// `superseded` tells (just before) whether another writer has finished.
int Place(const ReadyFile& file, const char* temp, char* written, const std::atomic<int>* state)
{
    const char* path = file.path.c_str();
    if (file.naming == ReadyNaming::Replace) {
        size_t length = 0;
        written[0] = '\0';
        AppendText(written, length, path);
        if (state && state->load() == kDone)
            return unlink(temp), EEXIST;
        return rename(temp, path) == 0 ? 0 : errno;
    }
    for (int n = 1; n <= kMaxFreeNames; ++n) {
        if (!FreeName(path, n, written))
            return ENAMETOOLONG;
        if (state && state->load() == kDone)
            return unlink(temp), EEXIST;
        // link never replaces a file that is there; a folder without hard
        // links (some removable disks) takes a rename to a name not there.
        if (link(temp, written) == 0) {
            unlink(temp);
            return 0;
        }
        if (errno == EEXIST)
            continue;
        if (access(written, F_OK) == 0)
            continue;
        if (errno != ENOENT)
            return errno;
        return rename(temp, written) == 0 ? 0 : errno;
    }
    return EEXIST;
}

// The whole write of one file; 0 or the errno of the failure.
int WriteFile(const ReadyFile& file, char tag, char* written, const std::atomic<int>* state)
{
    written[0] = '\0';
    size_t length = 0;
    if (file.path.empty())
        return ENOENT;
    if (!AppendText(written, length, file.path.c_str()))
        return ENAMETOOLONG;
    char temp[kPathRoom];
    const int fd = OpenTemporary(file.path.c_str(), tag, temp);
    if (fd < 0)
        return errno;
    const bool ok =
        WriteAll(fd, file.bytes.data(), file.bytes.size()) && (fsync(fd) == 0 || errno == EINVAL);
    const int code = ok ? 0 : errno;
    close(fd);
    if (!ok) {
        unlink(temp);
        return code;
    }
    const int placed = Place(file, temp, written, state);
    if (placed != 0) {
        unlink(temp);
        return placed;
    }
    FlushFolderOf(written);
    return 0;
}

void Pause(long milliseconds)
{
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

}  // namespace

// --- keeping files ready (main thread) ---------------------------------------------
void KeepReady(int slot, const ReadyFile& file)
{
    if (slot < 0 || slot >= kReadyFileSlots || g_frozen.load())
        return;
    Slot& s = g_slots[slot];
    const int now = s.current.load();
    if (s.buffers[now].present && SameFile(s.buffers[now].file, file))
        return;
    Buffer& next = s.buffers[1 - now];
    next.file = file;
    next.present = true;
    s.current.store(1 - now);
}

void DropReady(int slot)
{
    if (slot < 0 || slot >= kReadyFileSlots || g_frozen.load())
        return;
    Slot& s = g_slots[slot];
    const int now = s.current.load();
    if (!s.buffers[now].present)
        return;
    s.buffers[1 - now].present = false;
    s.current.store(1 - now);
}

// --- the two ways to write them ---------------------------------------------------
std::array<ReadyResult, kReadyFileSlots> WriteReadyFiles()
{
    g_frozen.store(true);
    std::array<ReadyResult, kReadyFileSlots> results;
    for (int i = 0; i < kReadyFileSlots; ++i) {
        Slot& s = g_slots[i];
        int expected = kUnwritten;
        if (!s.state.compare_exchange_strong(expected, kWriting)) {
            results[size_t(i)] = s.result;
            continue;
        }
        const Buffer& buffer = s.buffers[s.current.load()];
        ReadyResult& result = s.result;
        result = ReadyResult();
        if (buffer.present) {
            char written[kPathRoom];
            result.attempted = true;
            result.error = WriteFile(buffer.file, 'm', written, nullptr);
            result.written = result.error == 0;
            result.path = written;
        }
        s.state.store(kDone);
        results[size_t(i)] = result;
    }
    return results;
}

void WriteReadyFilesFromSignal()
{
    g_frozen.store(true);
    if (g_signalWriters.fetch_add(1) != 0) {
        // Another handler writes them: let it finish, for a while.
        for (int waited = 0; waited < 3000 && !g_signalWriteDone.load(); waited += 20)
            Pause(20);
        return;
    }
    for (Slot& s : g_slots) {
        int expected = kUnwritten;
        if (!s.state.compare_exchange_strong(expected, kWriting)) {
            if (expected == kDone)
                continue;
            // The main thread is writing it: it may finish (it runs beside
            // us), or be the thread this handler interrupted.
            for (int waited = 0; waited < 300 && s.state.load() != kDone; waited += 20)
                Pause(20);
            if (s.state.load() == kDone)
                continue;
        }
        const Buffer& buffer = s.buffers[s.current.load()];
        if (!buffer.present)
            continue;
        char written[kPathRoom];
        const int error = WriteFile(buffer.file, 's', written, &s.state);
        if (error == 0) {
            Tell(buffer.file.savedText.c_str());
            Tell(written);
            Tell("\n");
        } else if (s.state.load() != kDone) {
            Tell(buffer.file.failedText.c_str());
            Tell(written);
            Tell(": ");
            Tell(ReadyFileReason(error));
            Tell("\n");
        }
        s.state.store(kDone);
    }
    g_signalWriteDone.store(true);
}

const char* ReadyFileReason(int error)
{
    switch (error) {
    case 0: return "";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM: return "the folder is read-only, or may not be written";
    case ENOENT:
    case ENOTDIR: return "the folder does not exist";
    case ENAMETOOLONG: return "the name is too long";
    case EEXIST: return "every free name is taken";
    case EIO: return "the disk failed to write";
    default: return "the file could not be written";
    }
}

// --- the state of the session's end --------------------------------------------------
bool BeginSessionEnd()
{
    return !g_ending.exchange(true);
}

bool SessionEndInProgress()
{
    return g_ending.load();
}

void ResetSessionEndFilesForTest()
{
    for (Slot& s : g_slots) {
        s.buffers[0] = Buffer();
        s.buffers[1] = Buffer();
        s.current.store(0);
        s.state.store(kUnwritten);
        s.result = ReadyResult();
    }
    g_frozen.store(false);
    g_ending.store(false);
    g_signalWriters.store(0);
    g_signalWriteDone.store(false);
}

}  // namespace Orbwright
