// Writes a process snapshot as a minidump (the MDMP format of the desktop
// crash tools, with the Linux streams Breakpad defined): header, stream
// directory, system info, misc info, thread list with CONTEXT_AMD64
// registers and stacks, module list with ELF build ids as CodeView records,
// memory list, exception, and /proc/<pid>/maps, status, cmdline and auxv.
#pragma once

#include "app/crash/ProcessSnapshot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZbApp {

namespace Minidump {
constexpr uint32_t kSignature = 0x504d444d;  // "MDMP"
constexpr uint32_t kVersion = 0xa793;
constexpr uint32_t kThreadListStream = 3;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kMemoryListStream = 5;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr uint32_t kMiscInfoStream = 15;
constexpr uint32_t kLinuxProcStatus = 0x47670004;
constexpr uint32_t kLinuxCmdLine = 0x47670006;
constexpr uint32_t kLinuxAuxv = 0x47670008;
constexpr uint32_t kLinuxMaps = 0x47670009;
constexpr uint32_t kContextAmd64 = 0x00100000;
constexpr uint32_t kContextSize = 1232;
constexpr uint32_t kCodeViewElfSignature = 0x4270454c;  // "LEpB" in the file
constexpr uint16_t kArchitectureAmd64 = 9;
constexpr uint32_t kPlatformLinux = 0x8201;
}  // namespace Minidump

std::vector<uint8_t> BuildMinidump(const ProcessSnapshot& snapshot);

// Creates (or empties) path with owner-only access and writes the dump.
// False on any failure; a partly written file is removed.
bool WriteMinidumpFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace ZbApp
