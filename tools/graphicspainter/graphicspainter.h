#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quelm::tools
{

// Paints every picture a manifest describes into `outputDirectory` (keeping the manifest's
// relative paths) and writes a Qt resource collection listing them. Throws std::runtime_error
// naming the entry for a manifest it cannot follow.
class TGraphicsPainter
{
public:
    // Translation id -> English text.
    using TCatalogue = QHash<QString, QString>;

    // Returns the relative paths written, in manifest order. Entries with a "glyph" are drawn with
    // the font family `GlyphFamily` (loaded by the caller); entries that carry words name them by
    // their translation ids in `Catalogue`, so a picture says what the interface says.
    static QStringList paintManifest(const QByteArray& ManifestJson, const QDir& OutputDirectory,
                                     const QString& GlyphFamily, const TCatalogue& Catalogue = {});
    static QByteArray resourceCollection(const QStringList& RelativePaths);
    // The texts of a Qt Linguist .ts file with id-based messages; a message without a translation
    // gives its source text. Throws std::runtime_error for a file that is no such document.
    static TCatalogue readCatalogue(const QByteArray& TsXml);
};

} // namespace quelm::tools
