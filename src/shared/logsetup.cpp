/*
 * Sets up one named easylogging++ logger and installs a Qt message handler that forwards Qt's
 * messages into it. configureLogging reconfigures the logger before it checks
 * CurrentQtMessageHandler. A second call therefore changes the file settings and only then throws.
 * The handler maps Qt's message types to the library's levels, writes one record, and on a fatal
 * message flushes and aborts.
 */
#include "shared/logsetup.h"

#include <easylogging++.h>

#include <cstdlib>
#include <stdexcept>

// The logging library's one process-wide storage; every program that links this library gets it
// from here.
INITIALIZE_EASYLOGGINGPP

namespace shared
{

const std::string EASY_LOGGING_FILE_LOGGER = "quelm";

QtMessageHandler CurrentQtMessageHandler = nullptr;

void configureLogging(const QString& LogFilePath)
{
    el::Configurations configuration;
    configuration.setToDefault();
    configuration.setGlobally(el::ConfigurationType::Format, "[ %datetime{%H:%m:%s,%g} ] %msg");
    configuration.setGlobally(el::ConfigurationType::Filename, LogFilePath.toStdString());
    configuration.setGlobally(el::ConfigurationType::ToStandardOutput, "true");
    configuration.setGlobally(el::ConfigurationType::ToFile, "true");
    configuration.setGlobally(el::ConfigurationType::MaxLogFileSize, "1048576");
    el::Loggers::addFlag(el::LoggingFlag::ColoredTerminalOutput);
    // The size is checked on every record, not only when the library happens to flush.
    el::Loggers::addFlag(el::LoggingFlag::StrictLogFileSizeCheck);
    // The handler aborts on a fatal message itself, after the record is out.
    el::Loggers::addFlag(el::LoggingFlag::DisableApplicationAbortOnFatalLog);

    // Passing true registers the logger if it does not exist yet, so the first call creates it.
    el::Logger* logger = el::Loggers::getLogger(EASY_LOGGING_FILE_LOGGER, true);
    el::Loggers::reconfigureLogger(logger, configuration);

    if (CurrentQtMessageHandler != nullptr)
    {
        throw std::runtime_error("CurrentQtMessageHandler != nullptr");
    }
    qInstallMessageHandler(&qtMessageHandler);
    // Recorded after installing, so the guard above sees it set on any later call.
    CurrentQtMessageHandler = &qtMessageHandler;
}

void qtMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
{
    el::Level level = el::Level::Unknown;
    switch (Type)
    {
    case QtDebugMsg:
        level = el::Level::Debug;
        break;
    case QtInfoMsg:
        level = el::Level::Info;
        break;
    case QtWarningMsg:
        level = el::Level::Warning;
        break;
    case QtCriticalMsg:
        level = el::Level::Error;
        break;
    case QtFatalMsg:
        level = el::Level::Fatal;
        break;
    }
    // Unknown remains only for a message type outside the five cases, and such a message is
    // dropped.
    if (level == el::Level::Unknown)
    {
        return;
    }
    const QByteArray text = Message.toLocal8Bit();
    // Context may carry null file and function pointers; empty strings stand in so the writer
    // never receives null.
    const char* file = Context.file != nullptr ? Context.file : "";
    const char* function = Context.function != nullptr ? Context.function : "";
    {
        // The writer is scoped to this block so that its record is complete before the flush and
        // abort below.
        el::base::Writer writer(level, file, static_cast<el::base::type::LineNumber>(Context.line), function);
        writer.construct(1, EASY_LOGGING_FILE_LOGGER.c_str()) << text.constData();
    }
    if (Type == QtFatalMsg)
    {
        // Flushing first gets the fatal record out, since abort ends the process without normal
        // shutdown.
        el::Loggers::flushAll();
        std::abort();
    }
}

} // namespace shared
