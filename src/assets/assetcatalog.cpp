/*
 * Parses the catalog's JSON array into assets, in document order. For each entry, readEntry fills
 * in the type and the file. A file already seen invalidates the entry, and only first-seen valid
 * entries reach readEntryDetails, where subclasses read more. Every entry is stored, valid or not,
 * and a single invalid one makes the whole catalog invalid.
 */
#include "assets/assetcatalog.h"

#include "shared/jsonobjectvalidator.h"

#include <QDir>
#include <QJsonArray>
#include <QSet>

namespace quelm::assets
{

bool TAssetCatalog::fromJsonDocument(const QJsonDocument& Document)
{
    // For a non-array document array() is empty, so the checks below reject it either way.
    const QJsonArray Entries = Document.array();
    // Only the first element must be an object. A later non-object becomes an empty object, which
    // fails readEntry and so makes the catalog invalid.
    if (!Document.isArray() || Entries.isEmpty() || !Entries.first().isObject() ||
        Entries.size() > MaximumNumberOfEntries)
    {
        // A refused document leaves the flag as it was and returns it, which is false for a new
        // catalog.
        return m_Valid;
    }
    m_Valid = true;
    QSet<QString> Files;
    for (const QJsonValue& Value : Entries)
    {
        const QJsonObject Entry = Value.toObject();
        // The asset starts invalid, and readEntry sets its fields only when both the type and the
        // file pass.
        TAsset Asset(EAssetType::Unknown, QString(), false);
        readEntry(Asset, Entry);
        if (Asset.m_Valid)
        {
            // A file listed twice would be read twice but counted once, so the load could never
            // complete; such a catalog is refused.
            if (Files.contains(Asset.m_File))
            {
                Asset.m_Valid = false;
            }
            else
            {
                Files.insert(Asset.m_File);
                readEntryDetails(Asset, Entry);
            }
        }
        m_Valid = m_Valid && Asset.m_Valid;
        // Invalid entries are kept as well, so assets() has one asset per array element.
        m_Assets.push_back(Asset);
    }
    return m_Valid;
}

EAssetType TAssetCatalog::typeFromName(const QString& Name)
{
    if (Name == QLatin1String("sprite"))
    {
        return EAssetType::Sprite;
    }
    if (Name == QLatin1String("appearances"))
    {
        return EAssetType::Appearances;
    }
    if (Name == QLatin1String("client"))
    {
        return EAssetType::Client;
    }
    if (Name == QLatin1String("updater"))
    {
        return EAssetType::Updater;
    }
    return EAssetType::Unknown;
}

// For example "sprites-1.bmp.lzma" passes, while "../x", "a/b", "a\\b" and "C:x" are refused.
bool TAssetCatalog::isAcceptableFileName(const QString& File)
{
    // The name is joined to the asset folder: anything that could leave it is refused.
    return !File.isEmpty() && !File.contains(QLatin1Char('/')) && !File.contains(QLatin1Char('\\')) &&
           !File.contains(QLatin1String("..")) && !File.contains(QLatin1Char(':')) &&
           !File.contains(QChar(0)) && !QDir::isAbsolutePath(File);
}

// The base catalog reads nothing more from an entry.
void TAssetCatalog::readEntryDetails(TAsset&, const QJsonObject&) {}

void TAssetCatalog::readEntry(TAsset& Asset, const QJsonObject& Entry)
{
    const ::shared::TJsonObjectValidator Validator(Entry);
    if (!Validator.member(QStringLiteral("file")).isString().isValid() ||
        !Validator.member(QStringLiteral("type")).isString().isValid())
    {
        return;
    }
    // "catalog", or any spelling in another case such as "Sprite", gives Unknown, and the entry
    // stays invalid.
    const EAssetType Type = typeFromName(Entry.value(QStringLiteral("type")).toString());
    const QString File = Entry.value(QStringLiteral("file")).toString();
    if (Type == EAssetType::Unknown || !isAcceptableFileName(File))
    {
        return;
    }
    Asset.m_Type = Type;
    Asset.m_File = File;
    Asset.m_Valid = true;
}

} // namespace quelm::assets
