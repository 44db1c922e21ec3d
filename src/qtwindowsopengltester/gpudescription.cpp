/*
 * Fills a GpuDescription from the Linux DRM class directory in sysfs. readGpuDescription walks the
 * card entries in name order and skips connector entries and cards without a PCI vendor attribute.
 * For the first card that remains, it reads the IDs, driver name, driver version and label, using
 * small helpers that turn each sysfs attribute into trimmed bytes or a hex number.
 */
#include "qtwindowsopengltester/gpudescription.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace
{

// sysfs attributes are tiny; anything longer is not what we expect there.
constexpr qint64 MaximumAttributeBytes = 256;

QByteArray readAttribute(const QString& Path)
{
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
    {
        return {};
    }
    // The read is capped, and trimming drops the trailing newline that sysfs attributes end with;
    // a file that cannot be opened gives empty bytes.
    return file.read(MaximumAttributeBytes).trimmed();
}

uint32_t readHexAttribute(const QString& Path)
{
    bool ok = false;
    const uint32_t value = readAttribute(Path).toUInt(&ok, 16);
    // Text that does not parse as hex gives 0, the same as a missing file, so both count as
    // unknown.
    return ok ? value : 0;
}

} // namespace

GpuDescription readGpuDescription(const QString& DrmClassDirectory)
{
    GpuDescription result;
    const QDir drm(DrmClassDirectory);
    // QDir::Name sorts as text, so card10 comes before card2.
    const QStringList cards = drm.entryList({QStringLiteral("card*")},
                                            QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& card : cards)
    {
        // Connector entries ("card0-HDMI-A-1") share the prefix; only the cards have a PCI device.
        const QString device = drm.filePath(card + QStringLiteral("/device"));
        if (card.contains(QLatin1Char('-')) || !QFileInfo::exists(device + QStringLiteral("/vendor")))
        {
            continue;
        }
        result.vendorId = readHexAttribute(device + QStringLiteral("/vendor"));
        result.deviceId = readHexAttribute(device + QStringLiteral("/device"));
        result.revision = readHexAttribute(device + QStringLiteral("/revision"));
        result.subSysId = readHexAttribute(device + QStringLiteral("/subsystem_device"));
        const QFileInfo driverLink(device + QStringLiteral("/driver"));
        if (driverLink.exists())
        {
            // The driver name is the last path part of the driver symlink's target; when that
            // module has no version file, the version stays null.
            result.driverName = QFileInfo(driverLink.symLinkTarget()).fileName().toLocal8Bit();
            result.driverVersion = QVersionNumber::fromString(QString::fromLatin1(readAttribute(
                QStringLiteral("/sys/module/%1/version").arg(QString::fromLocal8Bit(result.driverName)))));
        }
        result.description = readAttribute(device + QStringLiteral("/label"));
        // Only the first qualifying card is described; any later adapters are ignored.
        break;
    }
    return result;
}

QDebug operator<<(QDebug Debug, const GpuDescription& Description)
{
    // The saver restores the stream's spacing and number base on return, so the hex switch below
    // does not leak into the caller's later output.
    QDebugStateSaver saver(Debug);
    Debug.nospace() << "GpuDescription(vendorId=" << Qt::hex << Qt::showbase << Description.vendorId
                    << ", deviceId=" << Description.deviceId << ", subSysId=" << Description.subSysId
                    << Qt::dec << Qt::noshowbase << ", revision=" << Description.revision
                    << ", driver: " << Description.driverName.constData()
                    << ", version=" << Description.driverVersion.toString() << ", "
                    << Description.description.constData() << ')';
    return Debug;
}
