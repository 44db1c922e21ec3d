/*
 * Parses the Linux smaps text of a process into totals of resident, proportional, anonymous,
 * break-heap, shared-memory and per-file bytes, adds the peak resident size from the status file,
 * and formats the result as one line. Separately, it reads a thread's user and system clock ticks
 * from its stat file and turns them into milliseconds. readProcessMemory reads smaps, passes it to
 * parseProcessMemory, then fills peakResidentBytes. The two parsers take plain text, so they work
 * on fixed strings as well as live files.
 */
#include "processmemory.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QMap>

#include <algorithm>

#include <unistd.h>

namespace quelm::test
{

namespace
{

// SysV segments, POSIX shared memory, memfd mappings and DRM device mappings count as shared
// memory; any other real path counts as a file.
bool isSharedMemoryPath(const QByteArray& Path)
{
    return Path.startsWith("/SYSV") || Path.startsWith("/dev/shm/") || Path.startsWith("/memfd:") ||
           Path.startsWith("/dev/dri/");
}

// One decimal of 2^20-byte units: 1572864 bytes gives "1.5".
QString megabytes(qint64 Bytes)
{
    return QString::number(double(Bytes) / 1048576.0, 'f', 1);
}

} // namespace

TProcessMemory parseProcessMemory(const QByteArray& Smaps)
{
    // The kind of the mapping whose header came last; it applies to every field line until the
    // next header.
    enum class EKind
    {
        Anonymous,
        SharedMemory,
        File
    };
    TProcessMemory memory;
    QMap<QString, qint64> fileBytes;
    EKind kind = EKind::Anonymous;
    bool breakHeap = false;
    QString fileName;
    for (const QByteArray& line : Smaps.split('\n'))
    {
        // simplified() collapses runs of whitespace, so split(' ') yields the fields; a blank line
        // leaves an empty first field and is skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.first().isEmpty())
        {
            continue;
        }
        // A mapping's header starts with its address range and ends with its path, if any; its
        // fields follow as "Name: value kB".
        if (!fields.first().endsWith(':'))
        {
            // The fields before the path are address range, permissions, offset, device and inode,
            // so the path starts at field 5 and is joined again in case it holds spaces:
            // "7f00-7f10 r-xp 00000000 08:01 1234 /usr/lib/libc.so.6" gives "/usr/lib/libc.so.6"
            // and the name "libc.so.6".
            const QByteArray path = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
            breakHeap = path == "[heap]";
            // A mapping without a path, or with a bracketed pseudo-name such as [stack] or [heap],
            // counts as anonymous.
            kind = path.isEmpty() || path.startsWith('[') ? EKind::Anonymous
                   : isSharedMemoryPath(path)             ? EKind::SharedMemory
                                                          : EKind::File;
            // Files are keyed by base name only, so equal names in different folders add up under
            // one key.
            fileName = QFileInfo(QString::fromUtf8(path)).fileName();
            continue;
        }
        // Values are given in kB: "Rss: 12 kB" gives 12288 bytes.
        const qint64 bytes = fields.size() > 1 ? fields.at(1).toLongLong() * 1024 : 0;
        if (fields.first() == "Rss:")
        {
            memory.residentBytes += bytes;
            memory.breakHeapBytes += breakHeap ? bytes : 0;
            memory.sharedMemoryBytes += kind == EKind::SharedMemory ? bytes : 0;
            if (kind == EKind::File)
            {
                fileBytes[fileName] += bytes;
            }
        }
        else if (fields.first() == "Pss:")
        {
            memory.proportionalBytes += bytes;
        }
        else if (fields.first() == "Anonymous:")
        {
            memory.anonymousBytes += bytes;
            // Pages of a file mapping copied on write (relocated data) count as anonymous.
            if (kind == EKind::File)
            {
                // The subtraction leaves only file-backed pages under the file's name: Rss 100 kB
                // with Anonymous 20 kB leaves 80 kB, in whichever order the two lines come.
                fileBytes[fileName] -= bytes;
            }
        }
    }
    // QMap walks its keys in name order, so the stable sort below keeps names in alphabetical
    // order among equal sizes.
    for (auto file = fileBytes.cbegin(); file != fileBytes.cend(); ++file)
    {
        memory.files.emplace_back(file.key(), file.value());
        memory.fileBytes += file.value();
    }
    std::stable_sort(memory.files.begin(), memory.files.end(),
                     [](const auto& Left, const auto& Right) { return Left.second > Right.second; });
    return memory;
}

std::optional<TProcessMemory> readProcessMemory(qint64 ProcessId)
{
    // Returns nothing when the file can't be opened or reads empty; both mean the process can't be
    // measured.
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(ProcessId));
    if (!smaps.open(QIODevice::ReadOnly))
    {
        return std::nullopt;
    }
    const QByteArray text = smaps.readAll();
    if (text.isEmpty())
    {
        return std::nullopt;
    }
    TProcessMemory memory = parseProcessMemory(text);
    // The status file is optional; when it can't be read, peakResidentBytes stays 0.
    QFile status(QStringLiteral("/proc/%1/status").arg(ProcessId));
    if (status.open(QIODevice::ReadOnly))
    {
        for (const QByteArray& line : status.readAll().split('\n'))
        {
            if (line.startsWith("VmHWM:"))
            {
                // "VmHWM:   12345 kB": mid(6) drops the label and the first number, times 1024, is
                // the peak.
                memory.peakResidentBytes = line.mid(6).simplified().split(' ').first().toLongLong() * 1024;
            }
        }
    }
    return memory;
}

QString TProcessMemory::describe(int FileCount) const
{
    QStringList largest;
    // Takes at most FileCount entries of the already sorted list, so these are the largest files;
    // fewer when fewer files exist.
    for (std::size_t index = 0; index < files.size() && index < std::size_t(FileCount); ++index)
    {
        largest.append(QStringLiteral("%1 %2").arg(files[index].first, megabytes(files[index].second)));
    }
    // arg() fills placeholders by number, not by position in the text, so %8 (the peak) can stand
    // before %2.
    return QStringLiteral(
               "resident %1 MB (peak %8 MB), proportional %2 MB; anonymous %3 MB (break heap %4 MB), "
               "shared memory %5 MB, files %6 MB (%7)")
        .arg(megabytes(residentBytes), megabytes(proportionalBytes), megabytes(anonymousBytes),
             megabytes(breakHeapBytes), megabytes(sharedMemoryBytes), megabytes(fileBytes),
             largest.join(QStringLiteral(", ")), megabytes(peakResidentBytes));
}

std::optional<qint64> parseThreadProcessorMilliseconds(const QByteArray& Stat, long TicksPerSecond)
{
    // The thread's name comes in parentheses and may hold spaces and parentheses of its own: the
    // fields are counted from the last closing one, the state being the third field of the line.
    const int nameEnd = Stat.lastIndexOf(')');
    // fields[0] is the state, the line's third field, so field N of the line sits at index N - 3.
    const QList<QByteArray> fields = Stat.mid(nameEnd + 1).simplified().split(' ');
    // utime and stime are fields 14 and 15 of the stat line, which makes them indexes 11 and 12
    // here.
    constexpr int UserTimeField = 14 - 3;
    constexpr int SystemTimeField = 15 - 3;
    // A missing ')' (nameEnd -1 made the split above take the whole text), too few fields or a
    // non-positive tick rate all give nothing; the last case also rules out a division by zero.
    if (nameEnd < 0 || fields.size() <= SystemTimeField || TicksPerSecond <= 0)
    {
        return std::nullopt;
    }
    bool userValid = false;
    bool systemValid = false;
    const qint64 ticks =
        fields[UserTimeField].toLongLong(&userValid) + fields[SystemTimeField].toLongLong(&systemValid);
    if (!userValid || !systemValid)
    {
        return std::nullopt;
    }
    // 250 ticks at 100 per second give 2500 ms; integer division drops any remainder.
    return ticks * 1000 / TicksPerSecond;
}

std::optional<qint64> readMainThreadProcessorMilliseconds(qint64 ProcessId)
{
    // The main thread's task id equals the process id, so the pid fills both places in the path.
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(ProcessId));
    if (!stat.open(QIODevice::ReadOnly))
    {
        return std::nullopt;
    }
    // sysconf returns -1 when it fails, which the parser rejects as a non-positive rate.
    return parseThreadProcessorMilliseconds(stat.readAll(), sysconf(_SC_CLK_TCK));
}

} // namespace quelm::test
