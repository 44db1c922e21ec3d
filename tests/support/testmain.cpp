#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace
{

void writeText(const char* pText)
{
    const ssize_t Ignored = write(STDERR_FILENO, pText, std::strlen(pText));
    (void)Ignored;
}

// Only what may run inside a signal handler: write, backtrace (loaded before the handler is
// installed) and re-raising with the default action, so the run still ends by the signal and a
// core file is written as before.
extern "C" void printStackAndDie(int Signal)
{
    writeText(Signal == SIGSEGV ? "\n*** SIGSEGV" : "\n*** SIGABRT");
    writeText(" in the test binary; the stack of the thread that received it:\n");
    void* frames[64];
    const int Count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, Count, STDERR_FILENO);
    // The handler was reset to the default action on entry (SA_RESETHAND).
    raise(Signal);
}

// A crash in CI then names its stack. A sanitizer that already handles a signal prints its own
// report, so its handler stays.
void printStackOnCrash()
{
    void* pFrame = nullptr;
    backtrace(&pFrame, 1);
    for (const int Signal : {SIGSEGV, SIGABRT})
    {
        struct sigaction current = {};
        if (sigaction(Signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = printStackAndDie;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(Signal, &action, nullptr);
    }
}

} // namespace

// The one main of every GoogleTest binary: tests may create QObjects, timers, sockets and
// windows, so a Qt application object exists for the whole run.
int main(int argc, char** argv)
{
    printStackOnCrash();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quelm-tests"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
