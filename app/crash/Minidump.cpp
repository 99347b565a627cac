// Sections: byte buffer; CONTEXT_AMD64; streams; the whole file.
#include "app/crash/Minidump.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace ZbApp {

namespace {

using namespace Minidump;

// UTF-8 to UTF-16; a malformed byte stands for itself (Latin-1), so odd
// file names still come out readable.
std::u16string Utf16(const std::string& utf8)
{
    std::u16string text;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the sequence length; 0 marks a byte that cannot start one, such as a
        // continuation byte.
        size_t length = lead < 0x80    ? 1
                        : lead >= 0xf0 ? 4
                        : lead >= 0xe0 ? 3
                        : lead >= 0xc0 ? 2
                                       : 0;
        uint32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1fu
                      : length == 3 ? lead & 0x0fu
                                    : lead & 0x07u;
        bool valid = length > 0 && i + length <= utf8.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(utf8[i + k]);
            valid = (c & 0xc0) == 0x80;
            cp = (cp << 6) | (c & 0x3fu);
        }
        // On failure only the lead byte is consumed, and decoding resumes at the next one. A lone
        // 0xe9 before "a" asks for three bytes, finds no continuation and becomes U+00E9, after
        // which "a" is read normally. Values above 0x10ffff are refused because a surrogate pair
        // cannot hold them.
        if (!valid || cp > 0x10ffff) {
            cp = lead;
            length = 1;
        }
        i += length;
        if (cp >= 0x10000) {
            // Splits the value into a surrogate pair. U+1F600 leaves 0xf600, whose upper bits 0x3d
            // give 0xd83d and whose lower ten bits 0x200 give 0xde00.
            cp -= 0x10000;
            text.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
            text.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
        } else {
            text.push_back(static_cast<char16_t>(cp));
        }
    }
    return text;
}

// --- byte buffer -------------------------------------------------------------
// Everything is little-endian and packed; offsets into the buffer are the
// file's RVAs.
class Buffer {
public:
    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
    void Align(size_t to)
    {
        while (bytes_.size() % to)
            bytes_.push_back(0);
    }
    // Grows the buffer with zeros and returns the offset of the new block. Callers keep offsets
    // and not pointers, since growing may move the bytes. Fields they do not write stay zero,
    // which the stream writers below rely on.
    uint32_t Reserve(size_t size)
    {
        const uint32_t at = Size();
        bytes_.resize(bytes_.size() + size, 0);
        return at;
    }
    void Put16(uint32_t at, uint16_t v) { PutLittle(at, v, 2); }
    void Put32(uint32_t at, uint32_t v) { PutLittle(at, v, 4); }
    void Put64(uint32_t at, uint64_t v) { PutLittle(at, v, 8); }
    // Like the other Put methods, it writes into space that must have been reserved before; it
    // does not grow the buffer.
    void PutBytes(uint32_t at, const void* data, size_t size)
    {
        std::memcpy(bytes_.data() + at, data, size);
    }
    uint32_t Append(const void* data, size_t size)
    {
        const uint32_t at = Reserve(size);
        // An empty vector may hand over a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (size)
            PutBytes(at, data, size);
        return at;
    }
    // A MINIDUMP_STRING: byte length, UTF-16 text, a terminating zero.
    uint32_t AppendString(const std::string& utf8)
    {
        Align(4);
        const std::u16string text = Utf16(utf8);
        // The length field leaves out the terminating zero, which Reserve has already supplied.
        // "ab" takes 4 + 4 + 2 = 10 bytes and stores the length 4.
        const uint32_t at = Reserve(4 + 2 * text.size() + 2);
        Put32(at, static_cast<uint32_t>(2 * text.size()));
        for (size_t i = 0; i < text.size(); ++i)
            Put16(static_cast<uint32_t>(at + 4 + 2 * i), text[i]);
        return at;
    }
    // Moves the bytes out, so this is the last call made on a buffer.
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    void PutLittle(uint32_t at, uint64_t v, int n)
    {
        // Lowest byte first, by shifting: 0x1234 as 16 bits becomes 34 12. Writing single bytes
        // also allows fields at unaligned offsets.
        for (int i = 0; i < n; ++i)
            bytes_[at + static_cast<uint32_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    std::vector<uint8_t> bytes_;
};

// Where a block lies in the file. The default of two zeros stands for a block that is not there,
// such as the code view of a module without a build id.
struct Location {
    uint32_t size = 0, rva = 0;
};

void PutLocation(Buffer& b, uint32_t at, Location where)
{
    b.Put32(at, where.size);
    b.Put32(at + 4, where.rva);
}

// --- CONTEXT_AMD64 -------------------------------------------------------------
Location AppendContext(Buffer& b, const ThreadSnapshot& thread)
{
    b.Align(16);
    const uint32_t at = b.Reserve(kContextSize);
    const Amd64Registers& r = thread.registers;
    // control, integer, segments, and floating point when it was saved
    b.Put32(at + 48, kContextAmd64 | 0x7 | (thread.hasFloatState ? 0x8 : 0));
    // The context has its own MXCSR field besides the one at byte 24 of the FXSAVE image, so the
    // value is copied to both places. Without a saved image it stays 0 and the floating-point flag
    // stays unset.
    uint32_t mxcsr = 0;
    if (thread.hasFloatState)
        std::memcpy(&mxcsr, thread.floatState + 24, 4);
    b.Put32(at + 52, mxcsr);
    const uint16_t segments[] = {r.cs, r.ds, r.es, r.fs, r.gs, r.ss};
    for (int i = 0; i < 6; ++i)
        b.Put16(at + 56 + 2 * static_cast<uint32_t>(i), segments[i]);
    b.Put32(at + 68, static_cast<uint32_t>(r.eflags));
    // In the order of the context's fields, which is not alphabetical: rcx and rdx come before
    // rbx. The sixteen values fill offsets 120 to 247, with rsp at 152, and rip follows directly
    // at 248.
    const uint64_t integers[] = {r.rax, r.rcx, r.rdx, r.rbx, r.rsp, r.rbp, r.rsi, r.rdi,
                                 r.r8,  r.r9,  r.r10, r.r11, r.r12, r.r13, r.r14, r.r15};
    for (int i = 0; i < 16; ++i)
        b.Put64(at + 120 + 8 * static_cast<uint32_t>(i), integers[i]);
    b.Put64(at + 248, r.rip);
    if (thread.hasFloatState)
        b.PutBytes(at + 256, thread.floatState, kCrashFloatStateSize);
    return {kContextSize, at};
}

// --- streams ---------------------------------------------------------------------
Location AppendSystemInfo(Buffer& b)
{
    // Zeroed first, so that a failing uname leaves empty strings and, further down, version
    // numbers of 0.
    utsname names{};
    uname(&names);
    const std::string version = std::string(names.sysname) + " " + names.release + " " +
                                names.version + " " + names.machine;
    // The text is written before the fixed block, because that block stores its offset and has to
    // stay in one piece.
    const uint32_t text = b.AppendString(version);
    b.Align(4);
    const uint32_t at = b.Reserve(56);
    b.Put16(at, kArchitectureAmd64);
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // The field is a single byte, so the count is held between 1 and 255: an error result of -1
    // becomes 1 and 300 processors become 255.
    uint8_t count = static_cast<uint8_t>(processors > 255 ? 255 : processors < 1 ? 1 : processors);
    b.PutBytes(at + 6, &count, 1);
    int major = 0, minor = 0, build = 0;
    // Reading stops at the first part that does not match and leaves the rest at 0. A release of
    // "5.15.0-91-generic" gives 5, 15 and 0.
    std::sscanf(names.release, "%d.%d.%d", &major, &minor, &build);
    b.Put32(at + 8, static_cast<uint32_t>(major));
    b.Put32(at + 12, static_cast<uint32_t>(minor));
    b.Put32(at + 16, static_cast<uint32_t>(build));
    b.Put32(at + 20, kPlatformLinux);
    b.Put32(at + 24, text);
    return {56, at};
}

Location AppendMiscInfo(Buffer& b, int pid)
{
    b.Align(4);
    const uint32_t at = b.Reserve(24);
    b.Put32(at, 24);
    b.Put32(at + 4, 1);  // the process id is valid
    b.Put32(at + 8, static_cast<uint32_t>(pid));
    return {24, at};
}

struct ThreadPlacement {
    Location stack, context;
    uint64_t stackStart = 0;
};

Location AppendThreadList(Buffer& b, const ProcessSnapshot& snapshot,
                          std::vector<ThreadPlacement>* placed)
{
    // Two passes: first the contexts and stacks of varying size, then the entries that point at
    // them, which must follow one another without gaps. placed has to arrive empty, as the second
    // pass matches it to the threads by index; it also serves the memory list and the exception
    // afterwards.
    for (const ThreadSnapshot& thread : snapshot.threads) {
        ThreadPlacement place;
        place.context = AppendContext(b, thread);
        b.Align(16);
        place.stack = {static_cast<uint32_t>(thread.stack.size()),
                       b.Append(thread.stack.data(), thread.stack.size())};
        place.stackStart = thread.stackStart;
        placed->push_back(place);
    }
    b.Align(4);
    // A count and 48 bytes per thread, so three threads take 148 bytes.
    const uint32_t size = 4 + 48 * static_cast<uint32_t>(snapshot.threads.size());
    const uint32_t at = b.Reserve(size);
    b.Put32(at, static_cast<uint32_t>(snapshot.threads.size()));
    for (size_t i = 0; i < snapshot.threads.size(); ++i) {
        const uint32_t entry = at + 4 + 48 * static_cast<uint32_t>(i);
        b.Put32(entry, static_cast<uint32_t>(snapshot.threads[i].tid));
        // Three things describe the stack and registers: the stack's address in the crashed
        // process, where its bytes lie in the file, and where the context lies. The fields skipped
        // between the id and the address stay zero.
        b.Put64(entry + 24, (*placed)[i].stackStart);
        PutLocation(b, entry + 32, (*placed)[i].stack);
        PutLocation(b, entry + 40, (*placed)[i].context);
    }
    return {size, at};
}

Location AppendModuleList(Buffer& b, const ProcessSnapshot& snapshot)
{
    // Names and code views are written first and found again by index, as with the threads. Both
    // vectors get one element per module, even without a build id, or the indexes would drift
    // apart.
    std::vector<uint32_t> names;
    std::vector<Location> codeViews;
    for (const ModuleSnapshot& module : snapshot.modules) {
        names.push_back(b.AppendString(module.path));
        Location cv;
        if (!module.buildId.empty()) {
            b.Align(4);
            // The signature and the raw build id: an id of 20 bytes makes a record of 24.
            cv.size = 4 + static_cast<uint32_t>(module.buildId.size());
            cv.rva = b.Reserve(cv.size);
            b.Put32(cv.rva, kCodeViewElfSignature);
            b.PutBytes(cv.rva + 4, module.buildId.data(), module.buildId.size());
        }
        codeViews.push_back(cv);
    }
    b.Align(4);
    const uint32_t size = 4 + 108 * static_cast<uint32_t>(snapshot.modules.size());
    const uint32_t at = b.Reserve(size);
    b.Put32(at, static_cast<uint32_t>(snapshot.modules.size()));
    for (size_t i = 0; i < snapshot.modules.size(); ++i) {
        const ModuleSnapshot& module = snapshot.modules[i];
        const uint32_t entry = at + 4 + 108 * static_cast<uint32_t>(i);
        b.Put64(entry, module.base);
        b.Put32(entry + 8, static_cast<uint32_t>(module.size));
        b.Put32(entry + 20, names[i]);
        b.Put32(entry + 24, 0xfeef04bd);  // VS_FIXEDFILEINFO signature, the rest left zero
        PutLocation(b, entry + 76, codeViews[i]);
    }
    return {size, at};
}

Location AppendMemoryList(Buffer& b, const std::vector<ThreadPlacement>& placed)
{
    b.Align(4);
    uint32_t count = 0;
    // Empty stacks are left out of the count just as the loop below skips them; the two tests must
    // agree, since the count fixes the reserved size. Three threads with one empty stack give 2
    // entries and 36 bytes.
    for (const ThreadPlacement& place : placed)
        count += place.stack.size ? 1 : 0;
    const uint32_t size = 4 + 16 * count;
    const uint32_t at = b.Reserve(size);
    b.Put32(at, count);
    uint32_t entry = at + 4;
    for (const ThreadPlacement& place : placed) {
        if (!place.stack.size)
            continue;
        b.Put64(entry, place.stackStart);
        // Points at the stack bytes the thread list has already placed, so the memory is in the
        // file once and described twice.
        PutLocation(b, entry + 8, place.stack);
        entry += 16;
    }
    return {size, at};
}

Location AppendException(Buffer& b, const ProcessSnapshot& snapshot, Location context)
{
    b.Align(4);
    // Thread id and padding take 8 bytes, the exception record 152, and the context's location the
    // last 8, at 160.
    const uint32_t at = b.Reserve(168);
    const CrashRecord& crash = snapshot.crash;
    b.Put32(at, static_cast<uint32_t>(crash.tid));
    // As Breakpad writes it on Linux: the signal, its si_code, the address.
    b.Put32(at + 8, static_cast<uint32_t>(crash.signal));
    b.Put32(at + 12, static_cast<uint32_t>(crash.code));
    b.Put64(at + 24, crash.faultAddress);
    PutLocation(b, at + 160, context);
    return {168, at};
}

Location AppendRaw(Buffer& b, const std::string& data)
{
    // Copies the data as it is, with no length or terminator in front or behind; the directory
    // entry carries the size. Empty data still gives a stream, of size 0.
    b.Align(4);
    return {static_cast<uint32_t>(data.size()), b.Append(data.data(), data.size())};
}

}  // namespace

// --- the whole file -----------------------------------------------------------------
std::vector<uint8_t> BuildMinidump(const ProcessSnapshot& snapshot)
{
    // Must equal the number of streams added below: the directory is reserved from it before any
    // stream is written, and the last loop indexes by it.
    constexpr uint32_t kStreams = 10;
    Buffer b;
    // The header must be reserved first, so that it lies at offset 0. The directory follows at 32
    // and takes 120 bytes, so stream data begins at 152.
    const uint32_t header = b.Reserve(32);
    const uint32_t directory = b.Reserve(12 * kStreams);
    b.Put32(header, kSignature);
    b.Put32(header + 4, kVersion);
    b.Put32(header + 8, kStreams);
    b.Put32(header + 12, directory);
    b.Put32(header + 20, static_cast<uint32_t>(std::time(nullptr)));

    std::vector<std::pair<uint32_t, Location>> streams;
    streams.emplace_back(kSystemInfoStream, AppendSystemInfo(b));
    streams.emplace_back(kMiscInfoStream, AppendMiscInfo(b, snapshot.pid));
    // Filled by the thread list, so that stream has to be built before the memory list and the
    // exception, which read it.
    std::vector<ThreadPlacement> placed;
    streams.emplace_back(kThreadListStream, AppendThreadList(b, snapshot, &placed));
    streams.emplace_back(kModuleListStream, AppendModuleList(b, snapshot));
    streams.emplace_back(kMemoryListStream, AppendMemoryList(b, placed));
    // The context of the first thread is reused for the exception, which relies on the snapshot
    // listing the crashed thread first. With no threads the location is zero.
    streams.emplace_back(
        kExceptionStream,
        AppendException(b, snapshot, placed.empty() ? Location{} : placed.front().context));
    streams.emplace_back(kLinuxMaps, AppendRaw(b, snapshot.mapsText));
    streams.emplace_back(kLinuxProcStatus, AppendRaw(b, snapshot.statusText));
    streams.emplace_back(kLinuxCmdLine, AppendRaw(b, snapshot.cmdlineText));
    streams.emplace_back(kLinuxAuxv, AppendRaw(b, snapshot.auxvData));
    for (uint32_t i = 0; i < kStreams; ++i) {
        // Each entry is the type, then size and offset, 12 bytes in all; the third starts at 32 +
        // 24 = 56.
        b.Put32(directory + 12 * i, streams[i].first);
        PutLocation(b, directory + 12 * i + 4, streams[i].second);
    }
    return b.Take();
}

bool WriteMinidumpFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // A dump holds stack memory of the game, so a newly created file is readable by its owner
    // only. An existing file is emptied at once.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const uint8_t* data = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        // write may take only part of the data, and the loop then goes on with the rest. A result
        // of 0 counts as failure, since retrying it could loop for ever.
        ok = written > 0;
        if (ok) {
            data += written;
            left -= static_cast<size_t>(written);
        }
    }
    // close stands first so that it runs even after a failed write; an error it reports also makes
    // the dump a failure.
    ok = close(fd) == 0 && ok;
    // Leaves no truncated dump behind that could be taken for a whole one.
    if (!ok)
        unlink(path.c_str());
    return ok;
}

}  // namespace ZbApp
