#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <string>

namespace shared
{

// The identifier of the one easylogging++ logger that receives every Qt message.
extern const std::string EASY_LOGGING_FILE_LOGGER;

// The Qt message handler that configureLogging installed; null while none is installed. Whoever
// removes the handler (qInstallMessageHandler(nullptr)) clears this too.
extern QtMessageHandler CurrentQtMessageHandler;

// Points the file logger at `logFilePath` (line format "[ hh:mm:ss,zzz ] message", also on standard
// output, the file started again past 1048576 bytes) and routes Qt's messages into it. Throws
// std::runtime_error "CurrentQtMessageHandler != nullptr" (after reconfiguring the logger) when a
// handler is already installed.
void configureLogging(const QString& LogFilePath);

// Writes one record; a fatal message is written, then the process aborts.
void qtMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message);

} // namespace shared
