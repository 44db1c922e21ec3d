#include "clientinstallation.h"

#include "assetgenerator/assetgenerator.h"

#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>

namespace quelm::test
{

TClientInstallation::TClientInstallation(const QStringList& LeaveOut)
{
    const QDir built(QStringLiteral(QUELM_CLIENT_BIN_DIR));
    if (!m_Directory.isValid() || !QDir(m_Directory.path()).mkpath(QStringLiteral("bin")))
    {
        return;
    }
    m_Valid = true;
    for (const QString& name : {QStringLiteral("quelm-client"), QStringLiteral("client.en"),
                                QStringLiteral("graphics_resources.rcc")})
    {
        if (!LeaveOut.contains(name))
        {
            m_Valid = m_Valid && QFile::copy(built.filePath(name), filePath(QStringLiteral("bin/") + name));
        }
    }
    // A client without its asset files asks the launcher to repair them and ends.
    if (!LeaveOut.contains(QStringLiteral("assets")))
    {
        quelm::assetgenerator::TAssetGenerator().writeTo(filePath(QStringLiteral("assets")));
    }
}

void TClientInstallation::start(QProcess& Process, const QStringList& Arguments,
                                const QStringList& Environment) const
{
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : Environment)
    {
        const int separator = entry.indexOf(QLatin1Char('='));
        processEnvironment.insert(entry.left(separator), entry.mid(separator + 1));
    }
    Process.setProcessEnvironment(processEnvironment);
    Process.setProcessChannelMode(QProcess::MergedChannels);
    Process.setWorkingDirectory(baseDirectory());
    Process.start(executable(), Arguments);
}

} // namespace quelm::test
