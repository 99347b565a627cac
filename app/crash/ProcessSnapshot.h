// A picture of the crashed process taken by the helper: its threads with
// their registers and stacks, its memory map and the loaded ELF modules with
// their build ids, and a few /proc texts. Taking it stops every thread
// (ptrace attach) until the snapshot is destroyed.
#pragma once

#include "app/crash/CrashRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZbApp {

struct Amd64Registers {
    uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0, rbp = 0, rsp = 0;
    uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
    uint64_t rip = 0, eflags = 0;
    uint16_t cs = 0, ds = 0, es = 0, fs = 0, gs = 0, ss = 0;
};

// From the ucontext registers the crash record carries.
Amd64Registers RegistersFromCrashRecord(const CrashRecord& record);

struct MappedRegion {
    uint64_t start = 0, end = 0, offset = 0;
    bool readable = false, writable = false, executable = false;
    std::string path;  // "" for anonymous memory, "[stack]" and the like as shown
};

// Parses /proc/<pid>/maps text; lines it cannot read are skipped.
std::vector<MappedRegion> ParseMaps(const std::string& text);

struct ThreadSnapshot {
    int tid = 0;
    Amd64Registers registers;
    bool hasFloatState = false;
    uint8_t floatState[kCrashFloatStateSize] = {};
    uint64_t stackStart = 0;
    std::vector<uint8_t> stack;
};

struct ModuleSnapshot {
    uint64_t base = 0, size = 0;
    std::string path;
    std::vector<uint8_t> buildId;  // empty when the module has none
};

struct ProcessSnapshot {
    int pid = 0;
    CrashRecord crash{};
    std::vector<ThreadSnapshot> threads;  // the crashed thread first
    std::vector<MappedRegion> regions;
    std::vector<ModuleSnapshot> modules;
    std::string mapsText, statusText, cmdlineText, auxvData;
};

class ProcessCapture {
public:
    ProcessCapture() = default;
    ~ProcessCapture();  // lets the stopped threads go on
    ProcessCapture(const ProcessCapture&) = delete;
    ProcessCapture& operator=(const ProcessCapture&) = delete;

    // Stops the threads of crash.pid and fills the snapshot. False when the
    // process cannot be read at all; a thread or module that cannot be read
    // is left out.
    bool Capture(const CrashRecord& crash, ProcessSnapshot* snapshot);

private:
    bool ReadMemory(uint64_t address, void* buffer, size_t size) const;
    std::vector<uint8_t> ReadBuildId(uint64_t base) const;
    void CaptureStack(const std::vector<MappedRegion>& regions, ThreadSnapshot* thread) const;

    int pid_ = 0;
    int memFd_ = -1;
    std::vector<int> attached_;
};

}  // namespace ZbApp
