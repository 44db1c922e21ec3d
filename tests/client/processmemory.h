#pragma once

#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

namespace quelm::test
{

// What a running process holds in memory, as /proc/<pid>/smaps tells it: the resident and the
// proportional size (shared pages divided among their sharers), and the resident bytes by kind.
// The kinds add up to the resident size (but for the few pages of the kernel's own mappings).
struct TProcessMemory
{
    qint64 residentBytes = 0;
    // The largest resident size the process has had so far (from its status file).
    qint64 peakResidentBytes = 0;
    qint64 proportionalBytes = 0;
    // Private pages not backed by a file: the heap, thread stacks and arenas, and under a software
    // renderer the textures and frame buffers too.
    qint64 anonymousBytes = 0;
    // The part of anonymousBytes in the program's break heap, where the main thread's small
    // allocations live.
    qint64 breakHeapBytes = 0;
    // Pages of shared memory segments, such as the images a window shares with the X server.
    qint64 sharedMemoryBytes = 0;
    // Pages of mapped files: the code and read-only data of the program and its libraries.
    qint64 fileBytes = 0;
    // Resident bytes per mapped file name, largest first.
    std::vector<std::pair<QString, qint64>> files;

    // One line: the sizes in MB and the largest few files.
    QString describe(int FileCount = 4) const;
};

// Parses the text of a smaps file.
TProcessMemory parseProcessMemory(const QByteArray& Smaps);
// The process's memory now, or nothing when its smaps cannot be read (the process has ended).
std::optional<TProcessMemory> readProcessMemory(qint64 ProcessId);

// The processor time, in ms, that a thread's stat file (/proc/<pid>/task/<tid>/stat) gives as spent
// in user and kernel mode, at the kernel's tick of TicksPerSecond; nothing when it cannot be read.
std::optional<qint64> parseThreadProcessorMilliseconds(const QByteArray& Stat, long TicksPerSecond);
// The processor time the process's main thread has spent so far, in ms: the client's own work on
// the events and frames it handles there, however little of the machine the load around leaves it.
// Nothing when the process has ended.
std::optional<qint64> readMainThreadProcessorMilliseconds(qint64 ProcessId);

} // namespace quelm::test
