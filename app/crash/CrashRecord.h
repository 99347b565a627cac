// What the crashed process tells the crash-dump helper, written in one piece
// to the helper's standard input by the signal handler. Plain data only: it
// is filled inside a signal handler.
#pragma once

#include <cstdint>

namespace ZbApp {

constexpr uint32_t kCrashRecordMagic = 0x5a424352;  // "RCBZ"
constexpr uint32_t kCrashRecordVersion = 1;

// The general registers in the order of the x86-64 ucontext (REG_R8 ...
// REG_CR2), and the 512-byte FXSAVE image of the x87/SSE state.
constexpr int kCrashGeneralRegisters = 23;
constexpr int kCrashFloatStateSize = 512;

struct CrashRecord {
    uint32_t magic;
    uint32_t version;
    int32_t pid;
    int32_t tid;
    int32_t signal;
    int32_t code;           // si_code
    uint64_t faultAddress;  // si_addr
    uint32_t hasFloatState;
    uint32_t reserved;
    uint64_t registers[kCrashGeneralRegisters];
    uint8_t floatState[kCrashFloatStateSize];
};

}  // namespace ZbApp
