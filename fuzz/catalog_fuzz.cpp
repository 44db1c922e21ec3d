// The asset catalog "catalog-content.json" as the asset manager reads it.
#include "assets/contentcatalog.h"

#include "fuzzsupport.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <cstddef>
#include <cstdint>

// Hands the sanitizers the shared suppression list, which names the Qt Core library, so leaks
// inside Qt's JSON parser do not end every run.
extern "C" const char* __lsan_default_suppressions()
{
    return quelm::fuzz::qtCoreLeakSuppressions();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    // Decoding to QString and encoding back replaces invalid UTF-8 sequences, so the parser only
    // ever sees valid UTF-8.
    const QByteArray Bytes = QString::fromUtf8(reinterpret_cast<const char*>(pData), int(Size)).toUtf8();
    const QJsonDocument Document = QJsonDocument::fromJson(Bytes);
    quelm::assets::TContentCatalog Catalog;
    // A rejected document ends the run with nothing checked; only an accepted catalog must meet
    // the rules below.
    const bool Valid = Catalog.fromJsonDocument(Document);
    if (Valid)
    {
        for (const auto& Asset : Catalog.assets())
        {
            // Only plain names inside the asset folder may pass.
            if (!Asset.m_Valid || !quelm::assets::TAssetCatalog::isAcceptableFileName(Asset.m_File))
            {
                __builtin_trap();
            }
        }
        // These lookups run only so that a crash inside them is found; their results are
        // discarded.
        const auto pMetadata = Catalog.spritesheetsMetadataManager();
        for (const QString& Name : pMetadata->spritesheetNames())
        {
            (void)Name;
        }
        (void)pMetadata->spritesheetOfSprite(1);
    }
    // libFuzzer expects 0 from every run.
    return 0;
}
