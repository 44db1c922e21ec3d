#pragma once

#include <QtCore/QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace shared
{

// The process-wide crash handler. `install` sets a signal handler for SIGSEGV, SIGBUS, SIGILL,
// SIGFPE and SIGABRT, running on an alternate stack (for the installing thread, so a stack
// overflow on the GUI thread is caught too). On a crash it writes, into the dump folder:
//   <uuid>.dmp       the dump (format in crashdumpformat.h)
//   <uuid>.dmp.json  the report fields as an indented JSON object, plus "Timestamp"
// and then lets the process die of the same signal (with the pass-through flag set, a handler
// that was installed before ours runs first).
//
// The handler itself only uses async-signal-safe calls on memory prepared in advance: the uuid
// and file paths are made at install time, the module list is read from /proc/self/maps at
// install time, and the report fields are serialised whenever a field changes.
class TCrashHandler
{
public:
    static constexpr std::size_t FieldBufferBytes = 64 * 1024;
    static constexpr std::size_t ModuleListBufferBytes = 256 * 1024;

    static TCrashHandler& instance();

    TCrashHandler(const TCrashHandler&) = delete;
    TCrashHandler& operator=(const TCrashHandler&) = delete;

    // Creates the folder when needed and (re)installs the handler so that dumps go there.
    // Throws std::runtime_error when the folder cannot be created or a handler cannot be set.
    void install(const QString& DumpFolder);
    // Restores the signal actions and alternate stack that were in place before `install`.
    void uninstall();
    bool isInstalled() const;
    // The id the next dump will be named after (empty before `install`).
    QString nextDumpId() const;

    // Sets or replaces a report field. Fields whose serialised form would not fit the field
    // buffer are refused with a warning (the previous fields stay in effect).
    void setField(const QString& Name, const QString& Value);
    // The name the application and the game client use; the same as setField.
    void setReportField(const QString& Name, const QString& Value) { setField(Name, Value); }
    void removeField(const QString& Name);
    std::map<QString, QString> fields() const;

    // Sets "Timestamp" and writes the field file "<DumpId>.dmp.json" into DumpFolder outside a
    // crash. Throws std::runtime_error when the file cannot be written.
    void writeReportFields(const QString& DumpFolder, const QString& DumpId);

    void setPassThrough(bool PassThrough);
    bool passThrough() const;

private:
    TCrashHandler();
    ~TCrashHandler();

    void serialiseFieldsLocked();

    struct TPrepared;

    mutable std::mutex m_Mutex;
    std::map<QString, QString> m_Fields;
    std::unique_ptr<TPrepared> m_pPrepared;
    QString m_NextDumpId;
};

} // namespace shared
