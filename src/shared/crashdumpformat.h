#pragma once

#include <cstdint>

namespace shared
{

// Layout of a "<uuid>.dmp" file written by TCrashHandler. All numbers are in the byte order of the
// machine that crashed (little-endian on every platform we build for).
//
//   TCrashDumpHeader                       (headerSize bytes)
//   registerCount x uint64                 general registers of the crashing thread, in the
//                                          order of the platform's ucontext (x86-64: gregs[],
//                                          REG_R8 .. REG_CR2; aarch64: x0..x30, sp, pc, pstate)
//   moduleListBytes bytes                  the file-backed lines of /proc/self/maps as read at
//                                          install time ("start-end perms offset dev inode path")
//   stackBytes bytes                       raw stack memory from stackPointer upwards, as far as
//                                          it was readable and at most MaximumStackBytes
//
// A reader must check magic, version and headerSize, and that the sections fit the file.
struct TCrashDumpHeader
{
    char magic[8];                  // CrashDumpMagic
    std::uint32_t version;          // CrashDumpFormatVersion
    std::uint32_t headerSize;       // sizeof(TCrashDumpHeader)
    std::int32_t signal;            // SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT
    std::int32_t signalCode;        // siginfo_t::si_code
    std::uint64_t faultAddress;     // siginfo_t::si_addr
    std::uint64_t timestampSeconds; // seconds since the Unix epoch at the crash
    std::uint64_t stackPointer;     // address of the first stack byte in the file
    std::uint64_t instructionPointer;
    std::uint32_t architecture; // ECrashDumpArchitecture
    std::uint32_t registerCount;
    std::uint32_t flags; // CrashDumpFlag...
    std::uint32_t processId;
    std::uint64_t moduleListBytes;
    std::uint64_t stackBytes;
};

constexpr char CrashDumpMagic[8] = {'Q', 'L', 'M', 'D', 'U', 'M', 'P', '\0'};
constexpr std::uint32_t CrashDumpFormatVersion = 1;
constexpr std::uint32_t CrashDumpFlagModuleListTruncated = 1u << 0;
constexpr std::uint64_t MaximumStackBytes = 64 * 1024;

enum class ECrashDumpArchitecture : std::uint32_t
{
    Unknown = 0,
    X86_64 = 1,
    AArch64 = 2,
};

static_assert(sizeof(TCrashDumpHeader) == 88, "the dump header is a file format");

} // namespace shared
