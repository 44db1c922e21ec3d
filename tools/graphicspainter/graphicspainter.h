#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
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
    // Returns the relative paths written, in manifest order. Entries with a "glyph" are drawn with
    // the font family `GlyphFamily` (loaded by the caller).
    static QStringList paintManifest(const QByteArray& ManifestJson, const QDir& OutputDirectory,
                                     const QString& GlyphFamily);
    static QByteArray resourceCollection(const QStringList& RelativePaths);
};

} // namespace quelm::tools
