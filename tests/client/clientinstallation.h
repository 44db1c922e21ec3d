#pragma once

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace quelm::test
{

// A throw-away installation of the built client: <temporary>/bin holds the executable, the
// translation catalogue and the resource file, so <temporary> is the client's base folder; its
// assets folder holds the generated asset files.
class TClientInstallation
{
public:
    // `leaveOut` names files of the bin folder not to copy, or "assets" for no asset folder.
    explicit TClientInstallation(const QStringList& LeaveOut = {});

    bool isValid() const { return m_Valid; }
    QString baseDirectory() const { return m_Directory.path(); }
    QString filePath(const QString& RelativePath) const
    {
        return QDir(m_Directory.path()).filePath(RelativePath);
    }
    QString executable() const { return filePath(QStringLiteral("bin/quelm-client")); }

    // Starts the client with the test's environment plus `environment` entries ("NAME=value").
    void start(QProcess& Process, const QStringList& Arguments = {},
               const QStringList& Environment = {}) const;

    // The lines of the client's log and of its output that the QML engine wrote as a warning or
    // an error, each once. The output matters: what goes wrong while the client tears its window
    // down comes after the log is closed.
    QStringList qmlWarnings(const QByteArray& ProcessOutput) const;

private:
    QTemporaryDir m_Directory;
    bool m_Valid = false;
};

// The lines of a client log that are warnings or errors of the QML engine: those that name a
// document and its line, and those of the engine's own classes.
QStringList qmlWarningLines(const QByteArray& Log);

} // namespace quelm::test
