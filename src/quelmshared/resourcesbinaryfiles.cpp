/*
 * Registers compiled resource files found beside the executable or in a given folder, stopping at
 * the first one that cannot be used. The one-argument form only picks the folder and forwards to
 * the two-argument form. That form builds each path from the shared file name pattern, checks the
 * path and hands it to QResource; files registered before a failure stay registered.
 */
#include "quelmshared/resourcesbinaryfiles.h"

#include "shared/filesystemnames.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QResource>

#include <stdexcept>

namespace quelm::shared
{

void registerResourcesBinaryFiles(const QStringList& Names)
{
    registerResourcesBinaryFiles(Names, QDir(QCoreApplication::applicationDirPath()));
}

void registerResourcesBinaryFiles(const QStringList& Names, const QDir& Directory)
{
    for (const QString& name : Names)
    {
        const QString path = Directory.absoluteFilePath(
            QString::fromLatin1(::shared::filesystemnames::ResourcesBinaryFilePattern).arg(name));
        // The existence check comes first so that a missing file gets its own message, apart from
        // a file that QResource refuses.
        if (!QFileInfo(path).isFile())
        {
            const QString message =
                QStringLiteral("Could not register resource '%1'. File '%2' not found").arg(name, path);
            qCritical().noquote() << message;
            throw std::runtime_error(message.toStdString());
        }
        if (!QResource::registerResource(path))
        {
            const QString message =
                QStringLiteral("Could not register resource '%1' in File '%2'. Error while registering")
                    .arg(name, path);
            qCritical().noquote() << message;
            throw std::runtime_error(message.toStdString());
        }
    }
}

} // namespace quelm::shared
