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

private:
    QTemporaryDir m_Directory;
    bool m_Valid = false;
};

} // namespace quelm::test
