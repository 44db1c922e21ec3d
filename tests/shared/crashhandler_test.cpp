/*
 * Exercises the crash handler end to end. Forked children install the singleton handler, set
 * report fields and crash, and the parent checks that each child died of the same signal and left
 * one dump, which parseDump reads back field by field, plus a JSON field file. A FIFO test holds
 * the handler inside its field-file open() while fields change. A dump made once before all tests
 * is then uploaded by TCrashReportSender to a scripted local HTTP server to check the multipart
 * body, redirect handling and when dump files are deleted. Report-data parsing, field writing and
 * limits, and the hardware id are tested without crashing.
 */
#include "shared/crashdumpformat.h"
#include "shared/crashhandler.h"
#include "shared/crashreportdata.h"
#include "shared/crashreportsender.h"
#include "shared/hardwareid.h"

#include "support/testhelpers.h"
#include "support/testhttpserver.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using quelm::test::TScriptedHttpResponse;
using quelm::test::TTestHttpServer;
using quelm::test::waitUntil;

// ---- reading a dump back ----

struct TParsedDump
{
    // A dump is this header, then registerCount 8-byte registers, then moduleListBytes of module
    // list, then stackBytes of stack, with nothing after.
    shared::TCrashDumpHeader header{};
    std::vector<std::uint64_t> registers;
    QByteArray moduleList;
    QByteArray stack;
};

// Returns false for any dump whose header fails a check or whose sections do not add up to exactly
// the file size; Dump is only complete when true is returned.
bool parseDump(const QByteArray& Bytes, TParsedDump& Dump)
{
    // Fewer bytes than a header cannot even be copied.
    if (Bytes.size() < static_cast<int>(sizeof(shared::TCrashDumpHeader)))
    {
        return false;
    }
    // Copies the header out instead of pointing into the byte array, so the struct is read at its
    // own alignment.
    std::memcpy(&Dump.header, Bytes.constData(), sizeof(Dump.header));
    const auto& Header = Dump.header;
    // Each size is capped before the sum below: at most 64 registers, a module list no longer than
    // the file and a stack within MaximumStackBytes, so the 64-bit sum cannot wrap.
    if (std::memcmp(Header.magic, shared::CrashDumpMagic, sizeof(Header.magic)) != 0 ||
        Header.version != shared::CrashDumpFormatVersion ||
        Header.headerSize != sizeof(shared::TCrashDumpHeader) || Header.registerCount > 64 ||
        Header.moduleListBytes > static_cast<std::uint64_t>(Bytes.size()) ||
        Header.stackBytes > shared::MaximumStackBytes)
    {
        return false;
    }
    // E.g. a header, 30 registers, 1000 module bytes and 4096 stack bytes must total exactly
    // headerSize + 240 + 1000 + 4096 bytes.
    const std::uint64_t Expected =
        Header.headerSize + Header.registerCount * 8ULL + Header.moduleListBytes + Header.stackBytes;
    // An exact match rejects both truncated dumps and trailing bytes.
    if (Expected != static_cast<std::uint64_t>(Bytes.size()))
    {
        return false;
    }
    int Offset = static_cast<int>(Header.headerSize);
    Dump.registers.resize(Header.registerCount);
    std::memcpy(Dump.registers.data(), Bytes.constData() + Offset, Header.registerCount * 8);
    Offset += static_cast<int>(Header.registerCount * 8);
    Dump.moduleList = Bytes.mid(Offset, static_cast<int>(Header.moduleListBytes));
    Offset += static_cast<int>(Header.moduleListBytes);
    // Whatever remains is the stack; the size check above makes it exactly stackBytes long.
    Dump.stack = Bytes.mid(Offset);
    return true;
}

// ---- a crashing child process ----

// Forks; the child installs the handler, sets report fields and runs Crash. The child never
// returns into the test framework. Returns the child's wait status, or -1 when it did not end
// within the time limit (it is then killed).
int crashInChild(const QString& DumpFolder, const std::function<void()>& Crash,
                 const std::function<void()>& WhileWaiting = {})
{
    const pid_t Child = ::fork();
    if (Child == 0)
    {
        // Turns off core files so the deliberate crashes leave nothing but the handler's own
        // output.
        struct rlimit NoCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &NoCore);
        // Any exception in setup or in Crash ends at _exit(99), which the caller sees as a normal
        // exit rather than death by a signal.
        try
        {
            auto& Handler = shared::TCrashHandler::instance();
            Handler.setPassThrough(false);
            Handler.install(DumpFolder);
            Handler.setField("ProductName", "Quelm Client");
            Handler.setField("Character", "Knight \"Ann\"");
            Handler.setField("Position", "[100,200,7]");
            Handler.setField("Server", "Antica");
            // Server is set and then removed so the tests can check that removal keeps it out of
            // the field file.
            Handler.removeField("Server");
            Crash();
        }
        catch (...)
        {
        }
        ::_exit(99);
    }
    int Status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so WhileWaiting gets a turn on
    // every poll until the child is reaped.
    const bool Ended = waitUntil(
        [&]()
        {
            if (WhileWaiting)
            {
                WhileWaiting();
            }
            return ::waitpid(Child, &Status, WNOHANG) == Child;
        },
        20000);
    // Kills and reaps a hung child so it neither outlives the test nor stays a zombie.
    if (!Ended)
    {
        ::kill(Child, SIGKILL);
        ::waitpid(Child, &Status, 0);
        return -1;
    }
    return Status;
}

// One crash kind: name becomes the test name suffix, and signal is expected both as the child's
// terminating signal and in the dump header.
struct TCrashCase
{
    const char* name;
    int signal;
    std::function<void()> crash;
};

// A real invalid write is the point here; sanitizer builds must not stop it first.
__attribute__((no_sanitize("undefined"))) void writeThroughNull()
{
    // volatile keeps the compiler from dropping or folding the store to address zero.
    volatile int* Nowhere = nullptr;
    *Nowhere = 42;
}

class CrashHandlerCrashTest : public ::testing::TestWithParam<TCrashCase>
{
protected:
    // A fresh folder per test, which is why exactly one dump is expected in it.
    QTemporaryDir m_Folder;
};

TEST_P(CrashHandlerCrashTest, WritesDumpAndFieldsThenDiesOfSameSignal)
{
    ASSERT_TRUE(m_Folder.isValid());
    // Before and After bracket the crash so both timestamps in the dump and the field file can be
    // range-checked.
    const qint64 Before = QDateTime::currentSecsSinceEpoch();
    const int Status = crashInChild(m_Folder.path(), GetParam().crash);
    const qint64 After = QDateTime::currentSecsSinceEpoch();
    ASSERT_NE(Status, -1) << "the crashing child did not end";
    // The handler must end the child through the signal; a normal exit, e.g. 99 from crashInChild,
    // fails here with its code.
    ASSERT_TRUE(WIFSIGNALED(Status)) << "exit status " << WEXITSTATUS(Status);
    EXPECT_EQ(WTERMSIG(Status), GetParam().signal);

    const QDir Folder(m_Folder.path());
    const QStringList Dumps = Folder.entryList({"*.dmp"}, QDir::Files);
    ASSERT_EQ(Dumps.size(), 1);
    // Dump names are lowercase hex in 8-4-4-4-12 groups followed by .dmp.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.dmp$")
                    .match(Dumps[0])
                    .hasMatch())
        << Dumps[0].toStdString();

    QFile DumpFile(Folder.filePath(Dumps[0]));
    ASSERT_TRUE(DumpFile.open(QIODevice::ReadOnly));
    TParsedDump Dump;
    ASSERT_TRUE(parseDump(DumpFile.readAll(), Dump));
    EXPECT_EQ(Dump.header.signal, GetParam().signal);
    EXPECT_GE(static_cast<qint64>(Dump.header.timestampSeconds), Before);
    EXPECT_LE(static_cast<qint64>(Dump.header.timestampSeconds), After);
#if defined(__x86_64__) || defined(__aarch64__)
    // Register and stack contents are only required on these two architectures.
    EXPECT_GT(Dump.header.registerCount, 20u);
    EXPECT_NE(Dump.header.stackPointer, 0u);
    EXPECT_GT(Dump.header.stackBytes, 0u);
#endif
    // The module list names this very test program.
    EXPECT_TRUE(
        Dump.moduleList.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8()));
    // Only the NullWrite case checks that the fault address is zero.
    if (GetParam().signal == SIGSEGV && std::string(GetParam().name) == "NullWrite")
    {
        EXPECT_EQ(Dump.header.faultAddress, 0u);
    }

    // The field file sits next to the dump, named as the dump plus .json.
    QFile FieldFile(Folder.filePath(Dumps[0] + ".json"));
    ASSERT_TRUE(FieldFile.open(QIODevice::ReadOnly));
    const QByteArray FieldBytes = FieldFile.readAll();
    QJsonParseError Error;
    const QJsonObject Fields = QJsonDocument::fromJson(FieldBytes, &Error).object();
    ASSERT_EQ(Error.error, QJsonParseError::NoError) << FieldBytes.toStdString();
    EXPECT_EQ(Fields.value("ProductName").toString(), "Quelm Client");
    EXPECT_EQ(Fields.value("Character").toString(), "Knight \"Ann\"");
    EXPECT_EQ(Fields.value("Position").toString(), "[100,200,7]");
    EXPECT_FALSE(Fields.contains("Server"));
    bool IsNumber = false;
    // The handler stores Timestamp as decimal seconds in a JSON string, not a number.
    const qint64 Timestamp = Fields.value("Timestamp").toString().toLongLong(&IsNumber);
    EXPECT_TRUE(IsNumber) << FieldBytes.toStdString();
    EXPECT_GE(Timestamp, Before);
    EXPECT_LE(Timestamp, After);
}

// Seven crash kinds, each named after its name member by the generator below.
INSTANTIATE_TEST_SUITE_P(Signals, CrashHandlerCrashTest,
                         ::testing::Values(TCrashCase{"NullWrite", SIGSEGV, &writeThroughNull},
                                           TCrashCase{"RaisedSegv", SIGSEGV, []() { ::raise(SIGSEGV); }},
                                           TCrashCase{"NullWriteOnOtherThread", SIGSEGV,
                                                      []() { std::thread(&writeThroughNull).join(); }},
                                           TCrashCase{"Abort", SIGABRT, []() { std::abort(); }},
                                           TCrashCase{"RaisedBus", SIGBUS, []() { ::raise(SIGBUS); }},
                                           TCrashCase{"RaisedFpe", SIGFPE, []() { ::raise(SIGFPE); }},
                                           TCrashCase{"RaisedIll", SIGILL, []() { ::raise(SIGILL); }}),
                         [](const ::testing::TestParamInfo<TCrashCase>& Info)
                         { return std::string(Info.param.name); });

// Fields changed while another thread's crash is being written must not reach the buffer the
// handler is reading. The field file is a FIFO, so the handler waits in its open() until the
// test has changed the fields twice (enough to come back to the first buffer) and reads it.
TEST(CrashHandlerRace, FieldsChangedDuringACrashLeaveTheWrittenFieldsIntact)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString ReadyPath = Folder.filePath(QStringLiteral("ready"));
    // Runs inside the crashing child after the fields are set.
    const auto CrashWhileFieldsChange = [&Folder, &ReadyPath]()
    {
        auto& Handler = shared::TCrashHandler::instance();
        // nextDumpId gives the id the coming crash will use, so the FIFO takes the exact path the
        // handler will open for its field file.
        const QByteArray FieldPath =
            QFile::encodeName(Folder.filePath(Handler.nextDumpId() + QStringLiteral(".dmp.json")));
        // If the FIFO cannot be made, the child exits with 99 without a crash, Read stays false
        // and the test fails.
        if (::mkfifo(FieldPath.constData(), 0600) != 0)
        {
            return;
        }
        std::atomic<pid_t> CrasherThread{0};
        std::thread Crasher(
            [&CrasherThread]()
            {
                // Publishes the kernel thread id so /proc/self/task/<tid>/syscall can show what
                // the crashing thread is doing.
                CrasherThread = static_cast<pid_t>(::syscall(SYS_gettid));
                writeThroughNull();
            });
        // That file starts with the number of the current system call and a space, so this prefix
        // means the handler is waiting in openat for a reader of the FIFO.
        const std::string OpenCall = std::to_string(SYS_openat) + " ";
        // Waits at most 500 rounds of 10 ms; the fields are changed afterwards even if openat was
        // never seen.
        for (int Round = 0; Round < 500; ++Round)
        {
            QFile Syscall(QStringLiteral("/proc/self/task/%1/syscall").arg(CrasherThread.load()));
            if (CrasherThread.load() != 0 && Syscall.open(QIODevice::ReadOnly) &&
                Syscall.readAll().startsWith(OpenCall.c_str()))
            {
                break;
            }
            struct timespec Pause = {0, 10 * 1000 * 1000};
            ::nanosleep(&Pause, nullptr);
        }
        Handler.setField("Character", "Changed once");
        Handler.setField("Character", "Changed twice");
        // The empty ready file tells the parent that the fields have changed and the FIFO may be
        // read.
        QFile Ready(ReadyPath);
        Ready.open(QIODevice::WriteOnly);
        Ready.close();
        // The process dies of the crasher thread's signal while this thread waits here.
        Crasher.join();
    };

    QByteArray Written;
    bool Read = false;
    // Runs in the parent on every poll of crashInChild; does its work only once, after the ready
    // file appears.
    const auto ReadFieldsOnceReady = [&]()
    {
        if (Read || !QFile::exists(ReadyPath))
        {
            return;
        }
        Read = true;
        // QDir::System is needed because a FIFO is not a regular file.
        const QStringList Fifos = QDir(Folder.path()).entryList({QStringLiteral("*.dmp.json")}, QDir::System);
        if (Fifos.isEmpty())
        {
            return;
        }
        // O_NONBLOCK lets this open return at once; opening the read end is what releases the
        // handler's pending open of the write end.
        const int Fifo = ::open(QFile::encodeName(Folder.filePath(Fifos[0])).constData(),
                                O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (Fifo < 0)
        {
            return;
        }
        struct pollfd Wait = {Fifo, POLLIN, 0};
        char Chunk[4096];
        // Waits up to 10000 ms for each chunk and stops at end of file, when read returns 0, or on
        // any error other than EAGAIN.
        while (::poll(&Wait, 1, 10000) > 0)
        {
            const ssize_t Got = ::read(Fifo, Chunk, sizeof(Chunk));
            if (Got <= 0 && !(Got < 0 && errno == EAGAIN))
            {
                break;
            }
            if (Got > 0)
            {
                Written.append(Chunk, static_cast<int>(Got));
            }
        }
        ::close(Fifo);
    };

    const int Status = crashInChild(Folder.path(), CrashWhileFieldsChange, ReadFieldsOnceReady);
    ASSERT_NE(Status, -1) << "the crashing child did not end";
    ASSERT_TRUE(Read) << "the child never got ready";
    QJsonParseError Error;
    const QJsonObject Fields = QJsonDocument::fromJson(Written, &Error).object();
    ASSERT_EQ(Error.error, QJsonParseError::NoError) << Written.toStdString();
    // The FIFO must deliver the value set before the crash, not either later one.
    EXPECT_EQ(Fields.value("Character").toString(), "Knight \"Ann\"");
    EXPECT_EQ(Fields.value("ProductName").toString(), "Quelm Client");
}

// ---- uploading a real dump ----

// A real dump with its field file, made once by a crashing child before any test runs. A child
// forked later, while a thread the network tests left behind holds the sanitizer's allocator lock,
// can hang on its first allocation and never crash.
class TRealDumpEnvironment : public ::testing::Environment
{
public:
    // On any failure name stays empty, which makes every upload test fail in its own SetUp.
    void SetUp() override
    {
        QTemporaryDir Folder;
        if (!Folder.isValid())
        {
            return;
        }
        const int Status = crashInChild(Folder.path(), &writeThroughNull);
        const QStringList Dumps = QDir(Folder.path()).entryList({"*.dmp"}, QDir::Files);
        if (Status == -1 || !WIFSIGNALED(Status) || Dumps.size() != 1)
        {
            return;
        }
        QFile Dump(Folder.filePath(Dumps[0]));
        QFile Fields(Folder.filePath(Dumps[0] + ".json"));
        if (Dump.open(QIODevice::ReadOnly) && Fields.open(QIODevice::ReadOnly))
        {
            name = Dumps[0];
            dump = Dump.readAll();
            fields = Fields.readAll();
        }
    }

    QString name;
    QByteArray dump;
    QByteArray fields;
};

// Registered during static initialisation so SetUp runs before any test; gtest owns the object,
// and the pointer is kept only to read the results.
TRealDumpEnvironment* const RealDump =
    static_cast<TRealDumpEnvironment*>(::testing::AddGlobalTestEnvironment(new TRealDumpEnvironment));

class CrashReportUploadTest : public ::testing::Test
{
protected:
    // Writes a fresh copy of the shared dump and field file into this test's folder, so one test
    // deleting them cannot affect another.
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.isValid());
        ASSERT_FALSE(RealDump->name.isEmpty()) << "the crashing child left no dump";
        m_DumpName = RealDump->name;
        m_DumpPath = QDir(m_Folder.path()).filePath(m_DumpName);
        m_DumpBytes = RealDump->dump;
        QFile Dump(m_DumpPath);
        ASSERT_TRUE(Dump.open(QIODevice::WriteOnly) && Dump.write(m_DumpBytes) == m_DumpBytes.size());
        QFile Fields(m_DumpPath + ".json");
        ASSERT_TRUE(Fields.open(QIODevice::WriteOnly) &&
                    Fields.write(RealDump->fields) == RealDump->fields.size());
        // The report fields come from the same bytes as the field file.
        m_pReport = std::make_shared<shared::TCrashReportData>(RealDump->fields);
    }

    // Sends and waits for the outcome.
    bool sendAndWait(shared::TCrashReportSender& Sender, const QUrl& Url, bool& Successful)
    {
        // Done and Successful are set only by sendingFinished; on a time-out Successful keeps the
        // caller's value and false is returned.
        bool Done = false;
        QObject::connect(&Sender, &shared::TCrashReportSender::sendingFinished,
                         [&](bool Result)
                         {
                             Successful = Result;
                             Done = true;
                         });
        Sender.send(m_DumpBytes, Url);
        return waitUntil([&]() { return Done; }, 10000);
    }

    bool dumpFilesExist() const { return QFile::exists(m_DumpPath) && QFile::exists(m_DumpPath + ".json"); }

    QTemporaryDir m_Folder;
    QString m_DumpName;
    QString m_DumpPath;
    QByteArray m_DumpBytes;
    std::shared_ptr<shared::TCrashReportData> m_pReport;
    TTestHttpServer m_Server;
};

TEST_F(CrashReportUploadTest, PostsMultipartReportAndDeletesDumpAfterSuccess)
{
    m_Server.setResponse("/services/crashreceiver.php", TScriptedHttpResponse::bytes("OK", "text/plain"));
    shared::TCrashReportSender Sender(m_DumpPath, m_pReport);
    bool Successful = false;
    ASSERT_TRUE(sendAndWait(Sender, m_Server.url("/services/crashreceiver.php"), Successful));
    EXPECT_TRUE(Successful);

    ASSERT_EQ(m_Server.requests().size(), 1);
    const auto& Request = m_Server.requests()[0];
    EXPECT_EQ(Request.method, "POST");
    EXPECT_TRUE(Request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    // One dump part first, then one part per report field.
    ASSERT_EQ(Request.parts.size(), 1 + static_cast<int>(m_pReport->fields().size()));
    const auto& DumpPart = Request.parts[0];
    // The dump part is named after the percent-encoded dump file name, while its file name is
    // fixed.
    EXPECT_EQ(DumpPart.name, QUrl::toPercentEncoding(m_DumpName));
    EXPECT_EQ(DumpPart.fileName, "minidump.dmp");
    EXPECT_EQ(DumpPart.contentType, "application/octet-stream");
    EXPECT_EQ(DumpPart.body, m_DumpBytes);

    QStringList FieldNames;
    for (int Index = 1; Index < Request.parts.size(); ++Index)
    {
        const auto& Part = Request.parts[Index];
        FieldNames << QString::fromUtf8(Part.name);
        EXPECT_EQ(Part.contentType, "text/plain; charset=utf-8");
        EXPECT_EQ(QString::fromUtf8(Part.body), m_pReport->fields().at(QString::fromUtf8(Part.name)));
    }
    // Fields arrive in key order; Server is absent because it was removed and Timestamp was added
    // by the handler.
    EXPECT_EQ(FieldNames, (QStringList{"Character", "Position", "ProductName", "Timestamp"}));
    // A successful upload deletes both the dump and its field file.
    EXPECT_FALSE(QFile::exists(m_DumpPath));
    EXPECT_FALSE(QFile::exists(m_DumpPath + ".json"));
}

// A 500 answer counts as failure, and both files stay for a later attempt.
TEST_F(CrashReportUploadTest, FailedUploadKeepsDumpFiles)
{
    m_Server.setResponse("/services/crashreceiver.php", TScriptedHttpResponse::statusOnly(500));
    shared::TCrashReportSender Sender(m_DumpPath, m_pReport);
    bool Successful = true;
    ASSERT_TRUE(sendAndWait(Sender, m_Server.url("/services/crashreceiver.php"), Successful));
    EXPECT_FALSE(Successful);
    EXPECT_EQ(m_Server.requests().size(), 1);
    EXPECT_TRUE(dumpFilesExist());
}

// Only a 2xx answer to a POST of the report means the receiver has it.
struct TRedirectCase
{
    // Suffix of the generated test name.
    const char* name;
    // Status of the scripted answer to the first POST.
    int status;
    const char* location; // a path on the test server when it starts with '/', else sent as it stands
    // Whether the sender must report success and delete the dump files.
    bool delivered;
    // Number of requests the server must have seen in total.
    int requests;
};

class CrashReportRedirectTest : public CrashReportUploadTest,
                                public ::testing::WithParamInterface<TRedirectCase>
{
};

TEST_P(CrashReportRedirectTest, DeletesDumpFilesOnlyWhenTheReportArrived)
{
    TScriptedHttpResponse Redirect = TScriptedHttpResponse::statusOnly(GetParam().status);
    const QString Location = QString::fromLatin1(GetParam().location);
    if (!Location.isEmpty())
    {
        // A leading '/' becomes an absolute URL on the test server; relative and remote targets go
        // into the header unchanged.
        Redirect.headers.append({"Location", Location.startsWith('/') ? m_Server.url(Location).toEncoded()
                                                                      : Location.toLatin1()});
    }
    m_Server.setResponse("/services/crashreceiver.php", Redirect);
    m_Server.setResponse("/moved/crashreceiver.php", TScriptedHttpResponse::bytes("OK", "text/plain"));
    shared::TCrashReportSender Sender(m_DumpPath, m_pReport);
    // Starts as the opposite of the expected result, so the check below proves the finished signal
    // set it.
    bool Successful = !GetParam().delivered;
    ASSERT_TRUE(sendAndWait(Sender, m_Server.url("/services/crashreceiver.php"), Successful));
    EXPECT_EQ(Successful, GetParam().delivered);
    EXPECT_EQ(dumpFilesExist(), !GetParam().delivered);
    ASSERT_EQ(m_Server.requests().size(), GetParam().requests);
    for (const auto& Request : m_Server.requests())
    {
        // Every request, redirected ones included, must be a POST carrying the whole dump as its
        // first part.
        EXPECT_EQ(Request.method, "POST");
        ASSERT_FALSE(Request.parts.isEmpty());
        EXPECT_EQ(Request.parts[0].body, m_DumpBytes);
    }
}

// Only 307 and 308 to a local success deliver, with a second POST. "../moved/crashreceiver.php"
// resolves against /services/ to /moved/. A loop stops after 1 + MaximumRedirects requests, and a
// 204 counts as delivered.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrashReportRedirectTest,
    ::testing::Values(TRedirectCase{"MovedWithoutTarget", 301, "", false, 1},
                      TRedirectCase{"FoundWithoutTarget", 302, "", false, 1},
                      // A 302 asks for a GET, which would not carry the report.
                      TRedirectCase{"FoundToSuccess", 302, "/moved/crashreceiver.php", false, 1},
                      TRedirectCase{"TemporaryRedirectWithoutTarget", 307, "", false, 1},
                      TRedirectCase{"TemporaryRedirectToSuccess", 307, "/moved/crashreceiver.php", true, 2},
                      TRedirectCase{"RelativeTemporaryRedirectToSuccess", 307, "../moved/crashreceiver.php",
                                    true, 2},
                      TRedirectCase{"PermanentRedirectToSuccess", 308, "/moved/crashreceiver.php", true, 2},
                      TRedirectCase{"RedirectToRemotePlainHttp", 307,
                                    "http://crash.example.com/moved/crashreceiver.php", false, 1},
                      TRedirectCase{"RedirectLoop", 307, "/services/crashreceiver.php", false,
                                    1 + shared::TCrashReportSender::MaximumRedirects},
                      TRedirectCase{"NoContent", 204, "", true, 1}),
    [](const ::testing::TestParamInfo<TRedirectCase>& Info) { return std::string(Info.param.name); });

// No server is involved: a remote http URL is refused before any request, yet sendingFinished
// still reports failure and the files stay.
TEST_F(CrashReportUploadTest, RemotePlainHttpIsRefusedAndKeepsDumpFiles)
{
    shared::TCrashReportSender Sender(m_DumpPath, m_pReport);
    bool Successful = true;
    ASSERT_TRUE(sendAndWait(Sender, QUrl("http://crash.example.com/services/crashreceiver.php"), Successful));
    EXPECT_FALSE(Successful);
    EXPECT_TRUE(dumpFilesExist());
}

// Unparsable field bytes give no fields, so the request holds only the dump part and still
// succeeds.
TEST_F(CrashReportUploadTest, UnreadableFieldFileStillUploadsDumpPartAlone)
{
    m_Server.setResponse("/r", TScriptedHttpResponse::bytes("OK", "text/plain"));
    shared::TCrashReportSender Sender(m_DumpPath,
                                      std::make_shared<shared::TCrashReportData>(QByteArray("{not json")));
    bool Successful = false;
    ASSERT_TRUE(sendAndWait(Sender, m_Server.url("/r"), Successful));
    EXPECT_TRUE(Successful);
    ASSERT_EQ(m_Server.requests().size(), 1);
    ASSERT_EQ(m_Server.requests()[0].parts.size(), 1);
    EXPECT_EQ(m_Server.requests()[0].parts[0].body, m_DumpBytes);
}

// ---- fields and report data without a crash ----

TEST(CrashReportData, ReadsStringMembersAndEmptiesOthers)
{
    // Members that are not strings are kept with an empty value.
    const shared::TCrashReportData Data(R"({"Version":"11.10.4472","EngineID":3,"Server":"Antica"})");
    const std::map<QString, QString> Expected{
        {"EngineID", ""}, {"Server", "Antica"}, {"Version", "11.10.4472"}};
    EXPECT_EQ(Data.fields(), Expected);
}

TEST(CrashReportData, UnusableBytesGiveNoFields)
{
    // Empty bytes, truncated JSON, a top-level array and 2 MiB of spaces must each give no fields
    // at all.
    for (const QByteArray& Bytes :
         {QByteArray(), QByteArray("{\"a\":"), QByteArray("[\"a\"]"), QByteArray(2 * 1024 * 1024, ' ')})
    {
        EXPECT_TRUE(shared::TCrashReportData(Bytes).fields().empty());
    }
}

TEST(CrashHandler, WriteReportFieldsWritesIndentedFieldFileWithTimestamp)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    auto& Handler = shared::TCrashHandler::instance();
    Handler.setField("Version", "11.10.4472");
    Handler.setField("Character", "Ann");
    Handler.removeField("Character");
    const qint64 Before = QDateTime::currentSecsSinceEpoch();
    // Writes abc.dmp.json into the folder from the singleton's current fields plus a Timestamp.
    Handler.writeReportFields(Folder.path(), "abc");
    QFile File(QDir(Folder.path()).filePath("abc.dmp.json"));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Bytes = File.readAll();
    const QJsonObject Fields = QJsonDocument::fromJson(Bytes).object();
    // Equal to its own indented re-serialisation, so the file is written in indented form.
    EXPECT_EQ(Bytes, QJsonDocument(Fields).toJson(QJsonDocument::Indented));
    EXPECT_EQ(Fields.value("Version").toString(), "11.10.4472");
    EXPECT_FALSE(Fields.contains("Character"));
    EXPECT_GE(Fields.value("Timestamp").toString().toLongLong(), Before);
    // The handler is one object for the whole process, so fields added here are removed again,
    // Timestamp included, to keep later tests unaffected.
    Handler.removeField("Version");
    Handler.removeField("Timestamp");
}

TEST(CrashHandler, RefusesFieldsThatWouldOverflowTheFieldBuffer)
{
    auto& Handler = shared::TCrashHandler::instance();
    Handler.setField("Small", "kept");
    // A value of FieldBufferBytes characters cannot fit with its name, so it is dropped while
    // earlier fields stay.
    Handler.setField("Huge", QString(static_cast<int>(shared::TCrashHandler::FieldBufferBytes), 'x'));
    const auto Fields = Handler.fields();
    EXPECT_EQ(Fields.count("Huge"), 0u);
    EXPECT_EQ(Fields.at("Small"), "kept");
    Handler.removeField("Small");
}

// The id must be 40 lowercase hex digits and the same on a second call.
TEST(HardwareId, IsStableFortyHexDigits)
{
    const QString First = shared::hardwareId();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{40}$").match(First).hasMatch()) << First.toStdString();
    EXPECT_EQ(shared::hardwareId(), First);
}

} // namespace
