// Sections: registers; maps; reading the process; build ids; capture.
#include "app/crash/ProcessSnapshot.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <elf.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

namespace ZbApp {

namespace {

// Takes a snapshot of a crashed process from outside it, through ptrace and /proc. Capture
// attaches to the threads, opens /proc/<pid>/mem, reads the /proc texts, and then builds the
// thread and module lists from the parsed maps. The maps must be parsed first, because the stack
// reads and the module search both work on the region list. CaptureStack and ReadBuildId fetch
// their bytes through ReadMemory, which needs memFd_ open. The attached threads stay stopped until
// the destructor closes the descriptor and detaches them, so the parts of the picture belong to
// one moment.
constexpr uint64_t kRedZone = 128;
// Caps the copy of one thread's stack at 512 KiB, counted up from just below its stack pointer, so
// the innermost frames are the ones kept.
constexpr uint64_t kMaxStackBytes = 512 * 1024;

// Used for threads that ptrace has stopped; the crashed thread goes through
// RegistersFromCrashRecord instead. The kernel hands the segment registers over as 64-bit values,
// of which the low 16 bits are the selector.
Amd64Registers RegistersFromPtrace(const user_regs_struct& r)
{
    Amd64Registers out;
    out.rax = r.rax;
    out.rbx = r.rbx;
    out.rcx = r.rcx;
    out.rdx = r.rdx;
    out.rsi = r.rsi;
    out.rdi = r.rdi;
    out.rbp = r.rbp;
    out.rsp = r.rsp;
    out.r8 = r.r8;
    out.r9 = r.r9;
    out.r10 = r.r10;
    out.r11 = r.r11;
    out.r12 = r.r12;
    out.r13 = r.r13;
    out.r14 = r.r14;
    out.r15 = r.r15;
    out.rip = r.rip;
    out.eflags = r.eflags;
    out.cs = static_cast<uint16_t>(r.cs);
    out.ds = static_cast<uint16_t>(r.ds);
    out.es = static_cast<uint16_t>(r.es);
    out.fs = static_cast<uint16_t>(r.fs);
    out.gs = static_cast<uint16_t>(r.gs);
    out.ss = static_cast<uint16_t>(r.ss);
    return out;
}

// Reads in chunks until the end, since /proc files report a size of 0 and cannot be sized
// beforehand. A file that cannot be opened gives an empty string, just like an empty file. The
// limit is tested before a chunk is read, so the default of 4 MiB stops after 512 chunks of 8192
// bytes.
std::string ReadWholeFile(const std::string& path, size_t limit = 4 << 20)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::string text;
    char buffer[8192];
    // The last, short read sets the stream's fail state but still reports its bytes through
    // gcount, so the loop tests the count and not the stream.
    while (text.size() < limit && file.read(buffer, sizeof buffer).gcount() > 0)
        text.append(buffer, static_cast<size_t>(file.gcount()));
    return text;
}

// Lists the numeric names under /proc/<pid>/task. An empty result means the directory could not be
// opened or held no thread.
std::vector<int> ThreadIds(int pid)
{
    std::vector<int> ids;
    DIR* dir = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (!dir)
        return ids;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long tid = std::strtol(entry->d_name, &end, 10);
        // "." and ".." convert to 0 and drop out here; the test of *end rejects names with
        // anything after the digits.
        if (tid > 0 && end && *end == '\0')
            ids.push_back(static_cast<int>(tid));
    }
    closedir(dir);
    return ids;
}

// PTRACE_ATTACH only requests the stop. The registers can be read once waitpid has reported it, so
// the function does not return true before that.
bool Attach(int tid)
{
    if (ptrace(PTRACE_ATTACH, tid, nullptr, nullptr) != 0)
        return false;
    int status = 0;
    // __WALL makes the wait cover threads made by clone as well as ordinary children. A wait
    // broken by a signal is repeated; another error undoes the attach, because a tid that is not
    // in attached_ would not be detached by the destructor.
    while (waitpid(tid, &status, __WALL) < 0) {
        if (errno != EINTR) {
            ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
            return false;
        }
    }
    return true;
}

}  // namespace

// --- registers -----------------------------------------------------------------
Amd64Registers RegistersFromCrashRecord(const CrashRecord& record)
{
    // The record keeps the registers in the order of the ucontext gregs array, so the REG_
    // constants of <ucontext.h> index it directly.
    const uint64_t* g = record.registers;
    Amd64Registers out;
    out.r8 = g[REG_R8];
    out.r9 = g[REG_R9];
    out.r10 = g[REG_R10];
    out.r11 = g[REG_R11];
    out.r12 = g[REG_R12];
    out.r13 = g[REG_R13];
    out.r14 = g[REG_R14];
    out.r15 = g[REG_R15];
    out.rdi = g[REG_RDI];
    out.rsi = g[REG_RSI];
    out.rbp = g[REG_RBP];
    out.rbx = g[REG_RBX];
    out.rdx = g[REG_RDX];
    out.rax = g[REG_RAX];
    out.rcx = g[REG_RCX];
    out.rsp = g[REG_RSP];
    out.rip = g[REG_RIP];
    out.eflags = g[REG_EFL];
    // cs, gs and fs share one slot; ds, es and ss are the flat user segments.
    out.cs = static_cast<uint16_t>(g[REG_CSGSFS] & 0xffff);
    // The shared slot holds 16 bits each, from the bottom: cs, gs, fs. A slot value of 0x33
    // therefore gives cs 0x33 and zero for the other two.
    out.gs = static_cast<uint16_t>((g[REG_CSGSFS] >> 16) & 0xffff);
    out.fs = static_cast<uint16_t>((g[REG_CSGSFS] >> 32) & 0xffff);
    // 0x2b is the selector Linux gives user-mode data and stack segments on x86-64.
    out.ss = 0x2b;
    return out;
}

// --- maps ----------------------------------------------------------------------
std::vector<MappedRegion> ParseMaps(const std::string& text)
{
    std::vector<MappedRegion> regions;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        MappedRegion region;
        char perms[8] = {};
        unsigned long long start = 0, end = 0, offset = 0;
        // Stays -1 when the scan stops before %n, which tells a cut-off line from one that merely
        // has no path.
        int pathAt = -1;
        // %n and the skipped %*s fields do not count as conversions, so a good line yields 4:
        // start, end, permissions and offset. The %7s leaves room for the terminator in perms[8].
        if (std::sscanf(line.c_str(), "%llx-%llx %7s %llx %*s %*s %n", &start, &end, perms, &offset,
                        &pathAt) < 4 ||
            end <= start)
            continue;
        region.start = start;
        region.end = end;
        region.offset = offset;
        region.readable = perms[0] == 'r';
        region.writable = perms[1] == 'w';
        region.executable = perms[2] == 'x';
        // For anonymous memory %n lands at the end of the line, and substr at exactly line.size()
        // gives the empty path.
        if (pathAt > 0 && static_cast<size_t>(pathAt) <= line.size())
            region.path = line.substr(static_cast<size_t>(pathAt));
        // The kernel adds this suffix when the mapped file has been unlinked, for instance by an
        // update during the run. Without it the path is again the name the module was loaded
        // under.
        const std::string deleted = " (deleted)";
        if (region.path.size() > deleted.size() &&
            region.path.compare(region.path.size() - deleted.size(), deleted.size(), deleted) == 0)
            region.path.resize(region.path.size() - deleted.size());
        regions.push_back(region);
    }
    return regions;
}

// --- reading the process ------------------------------------------------------
bool ProcessCapture::ReadMemory(uint64_t address, void* buffer, size_t size) const
{
    // True means the whole range was read. On false the front of the buffer may already be
    // overwritten, so callers drop its contents.
    if (memFd_ < 0)
        return false;
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = pread(memFd_, bytes, size, static_cast<off_t>(address));
        if (got < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure too; otherwise the loop would spin without progress.
        if (got <= 0)
            return false;
        bytes += got;
        address += static_cast<uint64_t>(got);
        size -= static_cast<size_t>(got);
    }
    return true;
}

void ProcessCapture::CaptureStack(const std::vector<MappedRegion>& regions,
                                  ThreadSnapshot* thread) const
{
    // registers must be filled in before the call. If no readable region holds the stack pointer,
    // the stack stays empty and stackStart stays 0.
    const uint64_t sp = thread->registers.rsp;
    for (const MappedRegion& region : regions) {
        if (sp < region.start || sp >= region.end || !region.readable)
            continue;
        // The System V ABI lets a leaf function use the 128 bytes below rsp, so the copy starts
        // there, rounded down to 16. An rsp of 0x7ffc00001238 gives 0x7ffc000011b8 and then
        // 0x7ffc000011b0. The region's start is the lower bound, as the memory below it belongs to
        // another mapping or to none.
        const uint64_t start =
            std::max(region.start, sp >= kRedZone ? (sp - kRedZone) & ~uint64_t(15) : 0);
        const uint64_t end = std::min(region.end, start + kMaxStackBytes);
        thread->stack.resize(static_cast<size_t>(end - start));
        // The read is all or nothing: a failed one clears the buffer, so zero bytes cannot pass
        // for stack contents.
        if (ReadMemory(start, thread->stack.data(), thread->stack.size()))
            thread->stackStart = start;
        else
            thread->stack.clear();
        return;
    }
}

// --- build ids -------------------------------------------------------------------
// The GNU build id note of the ELF image mapped at base, read from the
// process's memory (the file on disk may have been replaced since).
std::vector<uint8_t> ProcessCapture::ReadBuildId(uint64_t base) const
{
    Elf64_Ehdr header;
    // These values come from another process's memory and may be no ELF header at all. The entry
    // size must match because the table is read straight into Elf64_Phdr objects, and the count
    // limit bounds the allocation.
    if (!ReadMemory(base, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr) ||
        header.e_phnum == 0 || header.e_phnum > 256)
        return {};
    std::vector<Elf64_Phdr> programHeaders(header.e_phnum);
    if (!ReadMemory(base + header.e_phoff, programHeaders.data(),
                    programHeaders.size() * sizeof(Elf64_Phdr)))
        return {};
    // Finds the lowest load address, rounded down to a 4 KiB page, since that page is what base
    // corresponds to.
    uint64_t firstLoad = UINT64_MAX;
    for (const Elf64_Phdr& ph : programHeaders)
        if (ph.p_type == PT_LOAD)
            firstLoad = std::min(firstLoad, ph.p_vaddr & ~uint64_t(0xfff));
    if (firstLoad == UINT64_MAX)
        return {};
    // Added to a link-time address, the bias gives the address in the process. A shared library
    // linked at 0 has bias = base; a program linked and loaded at 0x400000 has bias 0.
    const uint64_t bias = base - firstLoad;
    for (const Elf64_Phdr& ph : programHeaders) {
        if (ph.p_type != PT_NOTE || ph.p_memsz == 0 || ph.p_memsz > 65536)
            continue;
        std::vector<uint8_t> notes(static_cast<size_t>(ph.p_memsz));
        if (!ReadMemory(bias + ph.p_vaddr, notes.data(), notes.size()))
            continue;
        size_t at = 0;
        while (at + sizeof(Elf64_Nhdr) <= notes.size()) {
            Elf64_Nhdr note;
            std::memcpy(&note, notes.data() + at, sizeof note);
            const size_t nameAt = at + sizeof note;
            // Name and descriptor are each padded to 4 bytes. For a "GNU" note at 0 with a 20-byte
            // id, the name is at 12, the descriptor at 16 and the next note at 36.
            const size_t descAt = nameAt + ((note.n_namesz + 3u) & ~size_t(3));
            const size_t next = descAt + ((note.n_descsz + 3u) & ~size_t(3));
            // Must come before the name is compared and the id copied, as it keeps both inside the
            // buffer. Subtracting on the right avoids a sum that could overflow.
            if (descAt > notes.size() || note.n_descsz > notes.size() - descAt)
                break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(notes.data() + nameAt, "GNU", 4) == 0)
                return {notes.begin() + static_cast<ptrdiff_t>(descAt),
                        notes.begin() + static_cast<ptrdiff_t>(descAt + note.n_descsz)};
            at = next;
        }
    }
    return {};
}

// --- capture ---------------------------------------------------------------------
bool ProcessCapture::Capture(const CrashRecord& crash, ProcessSnapshot* snapshot)
{
    // Appends to the thread and module lists without clearing them, so the caller passes a fresh
    // snapshot. On false, threads may already be stopped; the destructor lets them go.
    pid_ = crash.pid;
    const std::string proc = "/proc/" + std::to_string(pid_);
    snapshot->pid = pid_;
    snapshot->crash = crash;

    // Threads are stopped before the maps are read, so they cannot change the mappings while the
    // stacks and modules are being copied.
    for (int tid : ThreadIds(pid_))
        if (Attach(tid))
            attached_.push_back(tid);
    memFd_ = open((proc + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (memFd_ < 0)
        return false;

    snapshot->mapsText = ReadWholeFile(proc + "/maps");
    snapshot->statusText = ReadWholeFile(proc + "/status");
    snapshot->cmdlineText = ReadWholeFile(proc + "/cmdline");
    snapshot->auxvData = ReadWholeFile(proc + "/auxv");
    snapshot->regions = ParseMaps(snapshot->mapsText);

    // The crashed thread's registers are those of the moment of the crash, as
    // the signal handler saw them; ptrace would show the handler waiting.
    ThreadSnapshot crashed;
    crashed.tid = crash.tid;
    crashed.registers = RegistersFromCrashRecord(crash);
    crashed.hasFloatState = crash.hasFloatState != 0;
    std::memcpy(crashed.floatState, crash.floatState, sizeof crashed.floatState);
    CaptureStack(snapshot->regions, &crashed);
    // Pushed before the loop below, which keeps the crashed thread at index 0.
    snapshot->threads.push_back(std::move(crashed));

    for (int tid : attached_) {
        if (tid == crash.tid)
            continue;
        user_regs_struct regs;
        if (ptrace(PTRACE_GETREGS, tid, nullptr, &regs) != 0)
            continue;
        ThreadSnapshot thread;
        thread.tid = tid;
        thread.registers = RegistersFromPtrace(regs);
        user_fpregs_struct fp;
        if (ptrace(PTRACE_GETFPREGS, tid, nullptr, &fp) == 0) {
            // Both sides hold the 512-byte FXSAVE image; the assertion stops the build if the
            // sizes ever differ, before memcpy could overrun.
            static_assert(sizeof fp == kCrashFloatStateSize);
            std::memcpy(thread.floatState, &fp, sizeof fp);
            thread.hasFloatState = true;
        }
        CaptureStack(snapshot->regions, &thread);
        snapshot->threads.push_back(std::move(thread));
    }

    // One module per mapped file: from its mapping at file offset 0 to the
    // end of its last mapping.
    for (size_t i = 0; i < snapshot->regions.size(); ++i) {
        const MappedRegion& region = snapshot->regions[i];
        if (region.offset != 0 || region.path.empty() || region.path[0] != '/')
            continue;
        // A file can be mapped at offset 0 more than once; the first mapping, at the lowest
        // address, supplies the base.
        const bool seen =
            std::any_of(snapshot->modules.begin(), snapshot->modules.end(),
                        [&](const ModuleSnapshot& m) { return m.path == region.path; });
        if (seen)
            continue;
        ModuleSnapshot module;
        module.base = region.start;
        module.path = region.path;
        uint64_t end = region.end;
        // Maps lines are sorted by address, so later parts of the file come after i. With parts at
        // 0x1000-0x2000 and 0x5000-0x8000 the size is 0x7000, gaps included.
        for (size_t j = i + 1; j < snapshot->regions.size(); ++j)
            if (snapshot->regions[j].path == region.path)
                end = std::max(end, snapshot->regions[j].end);
        module.size = end - module.base;
        module.buildId = ReadBuildId(module.base);
        // Mapped data files (fonts, locale archives) are no modules.
        Elf64_Ehdr header;
        if (!ReadMemory(module.base, &header, sizeof header) ||
            std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
            continue;
        snapshot->modules.push_back(std::move(module));
    }
    return true;
}

ProcessCapture::~ProcessCapture()
{
    // Detaching resumes the threads. ptrace ties them to the thread that attached, so the object
    // must be destroyed on the thread that called Capture.
    if (memFd_ >= 0)
        close(memFd_);
    for (int tid : attached_)
        ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
}

}  // namespace ZbApp
