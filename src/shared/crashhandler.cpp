/*
 * Writes a crash dump and a JSON field file when one of five fatal signals arrives, using only
 * memory and paths prepared before the crash. Under its mutex, TCrashHandler fills one shared
 * TCrashState: `install` builds both paths from a fresh UUID, reads the module list, sets the
 * alternate stack and the signal actions, and only then publishes the state through
 * `g_CrashState`. Each field change serialises the fields into one of two buffers and publishes
 * that buffer's index atomically. `crashSignalHandler` claims the state with a thread-id
 * compare-exchange, writes the dump and then the field file with the crash time spliced in,
 * optionally calls the previous handler, and re-raises the signal with the default action.
 * `uninstall` puts back the previous actions and stack.
 */
#include "shared/crashhandler.h"

#include "shared/crashdumpformat.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QUuid>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

namespace shared
{

namespace
{

// The order of this array is also the index into `previousActions`, which is how the handler finds
// the action that a given signal had before.
constexpr std::array<int, 5> HandledSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// This must hold the absolute dump path plus ".json" and a terminator; `copyPath` refuses anything
// longer, so the handler never formats a path itself.
constexpr std::size_t PathBufferBytes = PATH_MAX + 64;
// This is installed with SA_ONSTACK, so the handler still has a stack to run on after a stack
// overflow.
constexpr std::size_t AlternateStackBytes = 128 * 1024;
const char* const TimestampName = "Timestamp";
// Stands in for the crash time in the serialised fields; the handler writes the text before and
// after it with the real time in between.
const char* const TimestampPlaceholder = "@@quelm-crash-timestamp@@";

// One serialised field document, split around the timestamp.
struct TFieldBuffer
{
    // The buffer is allocated when the state is created so the handler never allocates.
    // `serialiseFieldsLocked` refuses documents larger than FieldBufferBytes.
    std::unique_ptr<char[]> data = std::make_unique<char[]>(TCrashHandler::FieldBufferBytes);
    std::size_t prefixBytes = 0;  // text up to and including the opening quote of the timestamp
    std::size_t suffixOffset = 0; // the closing quote of the timestamp onwards
    std::size_t totalBytes = 0;
};

// Everything the signal handler touches, allocated before any crash.
struct TCrashState
{
    // This is filled by `copyPath` in `install`. Zero-initialising it keeps it a valid empty
    // string before that.
    char dumpPath[PathBufferBytes] = {};
    char fieldPath[PathBufferBytes] = {};
    // Holds whole "/proc/self/maps" lines, each ending in '\n'. Only the first `moduleListBytes`
    // bytes are written to the dump.
    std::unique_ptr<char[]> moduleList = std::make_unique<char[]>(TCrashHandler::ModuleListBufferBytes);
    std::size_t moduleListBytes = 0;
    bool moduleListTruncated = false;
    std::array<TFieldBuffer, 2> fieldBuffers;
    // A value of -1 means no buffer has been published, and then `writeFieldFile` writes nothing.
    // The constructor normally publishes buffer 0 straight away.
    std::atomic<int> publishedFieldBuffer{-1};
    // When true, the handler calls the action that was in place before the first install before it
    // re-raises. It is read without the mutex.
    std::atomic<bool> passThrough{true};
    std::atomic<bool> installed{false};
    // A value of 0 means no thread is handling a crash. Otherwise it holds the kernel thread id of
    // the thread that claimed the state. It is never reset, so once a crash starts, field
    // serialisation also stops for good.
    std::atomic<pid_t> handlingThread{0};
    // Replaced by the value from sysconf in the constructor. `writeStack` masks with it, which
    // assumes a power of two.
    std::uintptr_t pageSize = 4096;
    std::unique_ptr<char[]> alternateStack = std::make_unique<char[]>(AlternateStackBytes);
    stack_t previousAlternateStack{};
    bool alternateStackSet = false;
    // Records the actions from before the first install, at the same indices as HandledSignals.
    // `uninstall` restores them.
    std::array<struct sigaction, HandledSignals.size()> previousActions{};
};

// This is null before `install`, during a reinstall and after `uninstall`. The handler then only
// restores the default action and re-raises.
std::atomic<TCrashState*> g_CrashState{nullptr};

// ---- async-signal-safe helpers (no allocation, no locks, no stdio) ----

bool writeAll(int FileDescriptor, const void* pData, std::size_t Bytes)
{
    const char* Position = static_cast<const char*>(pData);
    // Loops until every byte is out, because write() may write only part of the buffer. EINTR is
    // retried; any other error, or a zero-byte write, gives false.
    while (Bytes > 0)
    {
        const ssize_t Written = ::write(FileDescriptor, Position, Bytes);
        if (Written < 0 && errno == EINTR)
        {
            continue;
        }
        if (Written <= 0)
        {
            return false;
        }
        Position += Written;
        Bytes -= static_cast<std::size_t>(Written);
    }
    return true;
}

std::size_t formatDecimal(std::uint64_t Value, char* pOut)
{
    char Reversed[24];
    std::size_t Count = 0;
    // The do-while emits at least one digit, so 0 gives "0". For 1234, `Reversed` gets "4321",
    // `pOut` receives "1234" without a terminator, and the result is 4. 24 bytes cover the 20
    // digits of the largest uint64.
    do
    {
        Reversed[Count++] = static_cast<char>('0' + Value % 10);
        Value /= 10;
    } while (Value != 0);
    for (std::size_t Index = 0; Index < Count; ++Index)
    {
        pOut[Index] = Reversed[Count - 1 - Index];
    }
    return Count;
}

void restoreDefaultAndRaise(int Signal)
{
    struct sigaction Default;
    std::memset(&Default, 0, sizeof(Default));
    // The action is reset to default before raising, so the raised signal ends the process instead
    // of entering this handler again.
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    sigaction(Signal, &Default, nullptr);
    // The signal stays blocked until the handler returns, so the process dies right after; a
    // hardware fault would also simply repeat on return.
    raise(Signal);
}

// Copies readable stack memory page by page: write() fails with EFAULT on an unmapped page
// instead of faulting, so the end of the stack needs no probing.
std::uint64_t writeStack(int FileDescriptor, std::uintptr_t StackPointer, std::uintptr_t PageSize)
{
    std::uint64_t Total = 0;
    std::uintptr_t Address = StackPointer;
    // The copy never goes past MaximumStackBytes above the stack pointer.
    const std::uintptr_t End = StackPointer + MaximumStackBytes;
    while (Address < End)
    {
        // Each chunk stops at the next page boundary, so an unreadable page only cuts off the
        // chunks from that page on. For example, with Address 0x7ffc1234 and PageSize 0x1000,
        // PageEnd is 0x7ffc2000 and Chunk is 0xdcc (3532) bytes.
        const std::uintptr_t PageEnd = (Address & ~(PageSize - 1)) + PageSize;
        const std::size_t Chunk = static_cast<std::size_t>(std::min(End, PageEnd) - Address);
        ssize_t Written;
        do
        {
            // The raw system call: a sanitizer's write() wrapper would check the stack bytes itself.
            Written = static_cast<ssize_t>(
                ::syscall(SYS_write, FileDescriptor, reinterpret_cast<const void*>(Address), Chunk));
        } while (Written < 0 && errno == EINTR);
        // An error or a zero-byte write ends the copy. `Total` is still the number of bytes that
        // reached the file, which is what the header must record.
        if (Written <= 0)
        {
            break;
        }
        Total += static_cast<std::uint64_t>(Written);
        Address += static_cast<std::uintptr_t>(Written);
        // A short write means the rest of the chunk was not written, and the stack bytes that
        // follow would no longer line up, so copying stops.
        if (static_cast<std::size_t>(Written) < Chunk)
        {
            break;
        }
    }
    return Total;
}

void writeDumpFile(TCrashState& State, int Signal, const siginfo_t* pInfo, const void* pContext,
                   std::uint64_t Now)
{
    // O_TRUNC overwrites any old file with the same UUID, and mode 0600 keeps the file to its
    // owner. If the open fails, there is no dump, but the handler still writes the field file and
    // re-raises.
    const int FileDescriptor = ::open(State.dumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (FileDescriptor < 0)
    {
        return;
    }

    TCrashDumpHeader Header;
    // Zeroing first leaves every field this function does not fill at zero, such as `stackBytes`
    // until the stack is written, and both pointers when there is no context.
    std::memset(&Header, 0, sizeof(Header));
    std::memcpy(Header.magic, CrashDumpMagic, sizeof(Header.magic));
    Header.version = CrashDumpFormatVersion;
    Header.headerSize = sizeof(TCrashDumpHeader);
    Header.signal = Signal;
    // `pInfo` is checked because the header must still be written without signal information.
    Header.signalCode = pInfo != nullptr ? pInfo->si_code : 0;
    Header.faultAddress = pInfo != nullptr ? reinterpret_cast<std::uintptr_t>(pInfo->si_addr) : 0;
    Header.timestampSeconds = Now;
    Header.processId = static_cast<std::uint32_t>(::getpid());
    Header.flags = State.moduleListTruncated ? CrashDumpFlagModuleListTruncated : 0;
    Header.moduleListBytes = State.moduleListBytes;

    // 64 slots hold more than the 34 values stored on aarch64 (31 general registers plus sp, pc
    // and pstate).
    std::uint64_t Registers[64];
    std::uint32_t RegisterCount = 0;
    const ucontext_t* UserContext = static_cast<const ucontext_t*>(pContext);
#if defined(__x86_64__)
    if (UserContext != nullptr)
    {
        // The whole gregs array is copied in enum order, which is the register order the dump
        // format describes.
        for (int Index = 0; Index < NGREG; ++Index)
        {
            Registers[RegisterCount++] = static_cast<std::uint64_t>(UserContext->uc_mcontext.gregs[Index]);
        }
        Header.stackPointer = static_cast<std::uint64_t>(UserContext->uc_mcontext.gregs[REG_RSP]);
        Header.instructionPointer = static_cast<std::uint64_t>(UserContext->uc_mcontext.gregs[REG_RIP]);
    }
    // The architecture is recorded even without a context. RegisterCount and `stackPointer` then
    // stay 0, so no registers and no stack are written.
    Header.architecture = static_cast<std::uint32_t>(ECrashDumpArchitecture::X86_64);
#elif defined(__aarch64__)
    if (UserContext != nullptr)
    {
        for (int Index = 0; Index < 31; ++Index)
        {
            Registers[RegisterCount++] = UserContext->uc_mcontext.regs[Index];
        }
        Registers[RegisterCount++] = UserContext->uc_mcontext.sp;
        Registers[RegisterCount++] = UserContext->uc_mcontext.pc;
        Registers[RegisterCount++] = UserContext->uc_mcontext.pstate;
        Header.stackPointer = UserContext->uc_mcontext.sp;
        Header.instructionPointer = UserContext->uc_mcontext.pc;
    }
    Header.architecture = static_cast<std::uint32_t>(ECrashDumpArchitecture::AArch64);
#else
    (void)UserContext;
#endif
    Header.registerCount = RegisterCount;

    // The && chain stops at the first failed write, so a reader sees a short file rather than
    // sections that do not line up.
    bool Written = writeAll(FileDescriptor, &Header, sizeof(Header)) &&
                   writeAll(FileDescriptor, Registers, RegisterCount * sizeof(std::uint64_t)) &&
                   writeAll(FileDescriptor, State.moduleList.get(), State.moduleListBytes);
    // The first header went out with `stackBytes` at 0. pwrite rewrites it at offset 0 without
    // moving the file position. With no stack pointer, the stack section stays empty.
    if (Written && Header.stackPointer != 0)
    {
        Header.stackBytes =
            writeStack(FileDescriptor, static_cast<std::uintptr_t>(Header.stackPointer), State.pageSize);
        // The stack size is known only now.
        ::pwrite(FileDescriptor, &Header, sizeof(Header), 0);
    }
    ::close(FileDescriptor);
}

void writeFieldFile(TCrashState& State, std::uint64_t Now)
{
    // Acquire pairs with the release store in `serialiseFieldsLocked`, so the chosen buffer's
    // bytes and offsets are complete.
    const int Published = State.publishedFieldBuffer.load(std::memory_order_acquire);
    if (Published < 0)
    {
        return;
    }
    const TFieldBuffer& Buffer = State.fieldBuffers[static_cast<std::size_t>(Published)];
    const int FileDescriptor = ::open(State.fieldPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (FileDescriptor < 0)
    {
        return;
    }
    char Digits[24];
    // The prefix ends with the opening quote and the suffix starts with the closing quote, so the
    // digits become the Timestamp string value; 12345 seconds gives "Timestamp": "12345".
    const std::size_t DigitCount = formatDecimal(Now, Digits);
    // If the prefix or the digits fail to write, the suffix is skipped. The file is left cut
    // short, not mixed.
    if (writeAll(FileDescriptor, Buffer.data.get(), Buffer.prefixBytes) &&
        writeAll(FileDescriptor, Digits, DigitCount))
    {
        writeAll(FileDescriptor, Buffer.data.get() + Buffer.suffixOffset,
                 Buffer.totalBytes - Buffer.suffixOffset);
    }
    ::close(FileDescriptor);
}

void crashSignalHandler(int Signal, siginfo_t* pInfo, void* pContext)
{
    // errno is saved because open, write and the other calls below may change it. It is restored
    // before the final raise.
    const int SavedErrno = errno;
    TCrashState* State = g_CrashState.load(std::memory_order_acquire);
    // A null state means the handler is not installed, or `install` is in the middle of rebuilding
    // the paths.
    if (State == nullptr)
    {
        restoreDefaultAndRaise(Signal);
        return;
    }

    // The kernel thread id is taken by a direct system call, which is allowed inside a signal
    // handler.
    const pid_t Self = static_cast<pid_t>(::syscall(SYS_gettid));
    pid_t Expected = 0;
    // Only the first crashing thread stores its id. If the exchange fails with `Expected` equal to
    // Self, this thread crashed inside its own handler and goes straight to the default action.
    if (!State->handlingThread.compare_exchange_strong(Expected, Self))
    {
        if (Expected != Self)
        {
            // Another thread is writing the dump and will end the process; give it time.
            for (int Round = 0; Round < 50; ++Round)
            {
                // 50 rounds of 100 ms let the other thread write for up to 5 seconds before this
                // thread takes the default action.
                struct timespec Pause = {0, 100 * 1000 * 1000};
                ::nanosleep(&Pause, nullptr);
            }
        }
        // A crash inside the handler itself, or the other thread never finished.
        restoreDefaultAndRaise(Signal);
        return;
    }

    struct timespec Now = {0, 0};
    ::clock_gettime(CLOCK_REALTIME, &Now);
    // A negative clock value is clamped to 0 so it cannot wrap into a huge unsigned time.
    const std::uint64_t Seconds = Now.tv_sec > 0 ? static_cast<std::uint64_t>(Now.tv_sec) : 0;
    // The dump and the field file share the same second, so both record the same crash time.
    writeDumpFile(*State, Signal, pInfo, pContext, Seconds);
    writeFieldFile(*State, Seconds);

    if (State->passThrough.load())
    {
        for (std::size_t Index = 0; Index < HandledSignals.size(); ++Index)
        {
            if (HandledSignals[Index] != Signal)
            {
                continue;
            }
            const struct sigaction& Previous = State->previousActions[Index];
            // A previous handler is called only if it is a real function: sa_sigaction for
            // SA_SIGINFO actions, otherwise sa_handler unless it is SIG_DFL or SIG_IGN. The
            // default action comes from the raise that follows.
            if ((Previous.sa_flags & SA_SIGINFO) != 0 && Previous.sa_sigaction != nullptr)
            {
                Previous.sa_sigaction(Signal, pInfo, pContext);
            }
            else if ((Previous.sa_flags & SA_SIGINFO) == 0 && Previous.sa_handler != SIG_DFL &&
                     Previous.sa_handler != SIG_IGN)
            {
                Previous.sa_handler(Signal);
            }
        }
    }
    errno = SavedErrno;
    restoreDefaultAndRaise(Signal);
}

// ---- preparation outside any crash ----

bool copyPath(const QByteArray& Path, char* pOut)
{
    // The +1 makes room for the terminator. A path of exactly PathBufferBytes bytes is refused.
    if (Path.size() + 1 > static_cast<int>(PathBufferBytes))
    {
        return false;
    }
    std::memcpy(pOut, Path.constData(), static_cast<std::size_t>(Path.size()));
    pOut[Path.size()] = '\0';
    return true;
}

// The file-backed mappings of this process: the loaded modules.
void readModuleList(TCrashState& State)
{
    State.moduleListBytes = 0;
    State.moduleListTruncated = false;
    QFile Maps(QStringLiteral("/proc/self/maps"));
    if (!Maps.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return;
    }
    const QByteArray All = Maps.readAll();
    for (const QByteArray& Line : All.split('\n'))
    {
        // Keeps only lines whose path begins with '/', that is, file-backed mappings. Anonymous
        // mappings and ones such as "[stack]" are dropped.
        if (!Line.contains(" /"))
        {
            continue;
        }
        // The +1 is for the newline. A line either fits whole or ends the list, and the truncated
        // flag then goes into the dump header.
        const std::size_t Needed = static_cast<std::size_t>(Line.size()) + 1;
        if (State.moduleListBytes + Needed > TCrashHandler::ModuleListBufferBytes)
        {
            State.moduleListTruncated = true;
            break;
        }
        std::memcpy(State.moduleList.get() + State.moduleListBytes, Line.constData(),
                    static_cast<std::size_t>(Line.size()));
        State.moduleListBytes += static_cast<std::size_t>(Line.size());
        State.moduleList[State.moduleListBytes++] = '\n';
    }
}

QByteArray fieldDocument(const std::map<QString, QString>& Fields, const QString& Timestamp)
{
    QJsonObject Object;
    for (const auto& Field : Fields)
    {
        Object.insert(Field.first, Field.second);
    }
    // The timestamp is inserted last, so it replaces any field named "Timestamp" in `Fields`.
    Object.insert(QLatin1String(TimestampName), Timestamp);
    return QJsonDocument(Object).toJson(QJsonDocument::Indented);
}

} // namespace

// A plain TCrashState under the name the header declares, so the header can keep the state type
// hidden.
struct TCrashHandler::TPrepared : TCrashState
{
};

// A function-local static: it is created on first use, and C++ makes that creation thread-safe.
TCrashHandler& TCrashHandler::instance()
{
    static TCrashHandler Handler;
    return Handler;
}

// Serialising the still empty fields publishes a buffer at once, so a crash right after `install`
// still writes a field file with just the timestamp.
TCrashHandler::TCrashHandler() : m_pPrepared(std::make_unique<TPrepared>())
{
    const long PageSize = ::sysconf(_SC_PAGESIZE);
    m_pPrepared->pageSize = PageSize > 0 ? static_cast<std::uintptr_t>(PageSize) : 4096;
    // The lock is taken because `serialiseFieldsLocked` expects the mutex to be held.
    std::lock_guard<std::mutex> Lock(m_Mutex);
    serialiseFieldsLocked();
}

TCrashHandler::~TCrashHandler()
{
    uninstall();
}

void TCrashHandler::install(const QString& DumpFolder)
{
    std::lock_guard<std::mutex> Lock(m_Mutex);
    if (!QDir().mkpath(DumpFolder))
    {
        throw std::runtime_error("Cannot create the crash dump folder " + DumpFolder.toStdString());
    }
    TCrashState& State = *m_pPrepared;
    // The handler must not see half-written paths.
    g_CrashState.store(nullptr, std::memory_order_release);

    // Each call makes a new UUID, so every install names a different dump.
    const QString DumpId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray DumpPath =
        QFile::encodeName(QDir(DumpFolder).absoluteFilePath(DumpId + QStringLiteral(".dmp")));
    // The field path is the dump path plus ".json", that is "<uuid>.dmp.json", the name
    // `deleteDumpFiles` in the sender removes.
    if (!copyPath(DumpPath, State.dumpPath) || !copyPath(DumpPath + ".json", State.fieldPath))
    {
        throw std::runtime_error("The crash dump folder's path is too long");
    }
    // The id changes only after both paths fit, so `nextDumpId` matches the paths the handler
    // uses.
    m_NextDumpId = DumpId;
    readModuleList(State);

    // The alternate stack is set only once. sigaltstack applies to the calling thread, so only
    // that thread gets it.
    if (!State.alternateStackSet)
    {
        stack_t Stack;
        Stack.ss_sp = State.alternateStack.get();
        Stack.ss_size = AlternateStackBytes;
        Stack.ss_flags = 0;
        if (::sigaltstack(&Stack, &State.previousAlternateStack) != 0)
        {
            throw std::runtime_error("sigaltstack failed");
        }
        State.alternateStackSet = true;
    }

    // Read before the loop so the first install records the earlier actions. A reinstall passes
    // null so it keeps them and does not save its own handler as the previous one.
    const bool WasInstalled = State.installed.load();
    for (std::size_t Index = 0; Index < HandledSignals.size(); ++Index)
    {
        struct sigaction Action;
        std::memset(&Action, 0, sizeof(Action));
        Action.sa_sigaction = &crashSignalHandler;
        // No SA_RESETHAND: the handler resets the default action itself after writing. SA_ONSTACK
        // selects the alternate stack.
        Action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&Action.sa_mask);
        // A reinstall keeps the actions that were there before the first install.
        struct sigaction* Previous = WasInstalled ? nullptr : &State.previousActions[Index];
        if (::sigaction(HandledSignals[Index], &Action, Previous) != 0)
        {
            throw std::runtime_error("sigaction failed");
        }
    }
    State.installed.store(true);
    // Published last with release, so a handler that sees the state also sees the finished paths
    // and module list.
    g_CrashState.store(&State, std::memory_order_release);
}

void TCrashHandler::uninstall()
{
    std::lock_guard<std::mutex> Lock(m_Mutex);
    TCrashState& State = *m_pPrepared;
    // The saved actions are restored only if `install` recorded them.
    if (State.installed.load())
    {
        for (std::size_t Index = 0; Index < HandledSignals.size(); ++Index)
        {
            ::sigaction(HandledSignals[Index], &State.previousActions[Index], nullptr);
        }
        State.installed.store(false);
    }
    if (State.alternateStackSet)
    {
        ::sigaltstack(&State.previousAlternateStack, nullptr);
        State.alternateStackSet = false;
    }
    // After this store the handler only re-raises, for any signal still routed to it.
    g_CrashState.store(nullptr, std::memory_order_release);
}

bool TCrashHandler::isInstalled() const
{
    return m_pPrepared->installed.load();
}

QString TCrashHandler::nextDumpId() const
{
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_NextDumpId;
}

void TCrashHandler::setField(const QString& Name, const QString& Value)
{
    std::lock_guard<std::mutex> Lock(m_Mutex);
    const auto Previous = m_Fields.find(Name);
    const bool Existed = Previous != m_Fields.end();
    // Fields such as the position are set again and again with the value they have; the
    // document stays as it is.
    if (Existed && Previous->second == Value)
    {
        return;
    }
    // The old value is copied before the assignment so a refused change can be undone exactly.
    const QString OldValue = Existed ? Previous->second : QString();
    m_Fields[Name] = Value;
    // "Timestamp" is never refused because serialisation drops it. For any other name, if the
    // document with the placeholder would exceed FieldBufferBytes (65536), the field is rolled
    // back or removed and the published buffer stays as it was.
    if (Name != QLatin1String(TimestampName) &&
        fieldDocument(m_Fields, QLatin1String(TimestampPlaceholder)).size() >
            static_cast<int>(FieldBufferBytes))
    {
        qWarning().noquote() << "Crash report field" << Name << "refused: the report fields would exceed"
                             << FieldBufferBytes << "bytes";
        if (Existed)
        {
            m_Fields[Name] = OldValue;
        }
        else
        {
            m_Fields.erase(Name);
        }
        return;
    }
    serialiseFieldsLocked();
}

void TCrashHandler::removeField(const QString& Name)
{
    std::lock_guard<std::mutex> Lock(m_Mutex);
    // The fields are reserialised only if something was actually removed.
    if (m_Fields.erase(Name) != 0)
    {
        serialiseFieldsLocked();
    }
}

std::map<QString, QString> TCrashHandler::fields() const
{
    std::lock_guard<std::mutex> Lock(m_Mutex);
    return m_Fields;
}

void TCrashHandler::serialiseFieldsLocked()
{
    TCrashState& State = *m_pPrepared;
    // The crash time always comes from the handler, so a stored "Timestamp" is not serialised.
    std::map<QString, QString> Fields = m_Fields;
    Fields.erase(QLatin1String(TimestampName));
    const QByteArray Document = fieldDocument(Fields, QLatin1String(TimestampPlaceholder));
    // The marker matches the indented form, with a space after the colon. If it is not found, or
    // the document is too large, nothing is published and the last buffer stays in effect.
    const QByteArray Marker = QByteArray("\"") + TimestampName + "\": \"" + TimestampPlaceholder + "\"";
    const int MarkerAt = Document.indexOf(Marker);
    if (MarkerAt < 0 || Document.size() > static_cast<int>(FieldBufferBytes))
    {
        qWarning() << "Crash report fields could not be prepared";
        return;
    }
    // Double buffering: the handler may read the published buffer at any moment, so the other
    // one is filled and then published. Once a crash is being handled, the buffer it took may be
    // either one (two changes bring a writer back to it), so nothing is written any more; the
    // handler marks itself before it picks a buffer.
    if (State.handlingThread.load() != 0)
    {
        return;
    }
    const int Current = State.publishedFieldBuffer.load(std::memory_order_acquire);
    // The target is always the buffer not currently published: -1 or 1 gives 0, and 0 gives 1.
    const int Target = Current == 0 ? 1 : 0;
    TFieldBuffer& Buffer = State.fieldBuffers[static_cast<std::size_t>(Target)];
    std::memcpy(Buffer.data.get(), Document.constData(), static_cast<std::size_t>(Document.size()));
    // With the 25-character placeholder, the marker is 14 + 25 + 1 = 40 bytes. At MarkerAt 10 the
    // marker ends at 50, so ValueStart = 50 - 25 - 1 = 24, the first placeholder byte, and
    // `suffixOffset` is 49, the closing quote.
    const std::size_t ValueStart =
        static_cast<std::size_t>(MarkerAt + Marker.size()) - std::strlen(TimestampPlaceholder) - 1;
    Buffer.prefixBytes = ValueStart;
    Buffer.suffixOffset = ValueStart + std::strlen(TimestampPlaceholder);
    Buffer.totalBytes = static_cast<std::size_t>(Document.size());
    // Release makes the copied bytes and offsets visible before the handler can load the new
    // index.
    State.publishedFieldBuffer.store(Target, std::memory_order_release);
}

void TCrashHandler::writeReportFields(const QString& DumpFolder, const QString& DumpId)
{
    QByteArray Document;
    {
        std::lock_guard<std::mutex> Lock(m_Mutex);
        const QString Timestamp = QString::number(QDateTime::currentMSecsSinceEpoch() / 1000);
        // The stored Timestamp is what `fields()` returns afterwards. The copy below drops it, and
        // `fieldDocument` adds the same value back.
        m_Fields[QLatin1String(TimestampName)] = Timestamp;
        std::map<QString, QString> Fields = m_Fields;
        Fields.erase(QLatin1String(TimestampName));
        Document = fieldDocument(Fields, Timestamp);
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write never
    // leaves a partial field file under this name.
    QSaveFile File(QDir(DumpFolder).filePath(DumpId + QStringLiteral(".dmp.json")));
    if (!File.open(QIODevice::WriteOnly) || File.write(Document) != Document.size() || !File.commit())
    {
        throw std::runtime_error("Cannot write the crash report fields: " + File.errorString().toStdString());
    }
}

void TCrashHandler::setPassThrough(bool PassThrough)
{
    // This is atomic and needs no mutex because the signal handler reads it directly.
    m_pPrepared->passThrough.store(PassThrough);
}

bool TCrashHandler::passThrough() const
{
    return m_pPrepared->passThrough.load();
}

} // namespace shared
