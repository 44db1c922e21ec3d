#include "assetgenerator/assetgenerator.h"
#include "assetgenerator/generatedassets.h"
#include "shared/compressedbytes.h"

#include "quelmprotobuf/appearances.pb.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace
{

namespace generated = quelm::assetgenerator;

QByteArray readAll(const QString& Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

TEST(AssetGenerator, WritesTheSameBytesOnEveryRun)
{
    QTemporaryDir First;
    QTemporaryDir Second;
    const QStringList Files = generated::TAssetGenerator().writeTo(First.path());
    EXPECT_EQ(generated::TAssetGenerator().writeTo(Second.path()), Files);
    for (const QString& File : Files)
    {
        const QByteArray Bytes = readAll(QDir(First.path()).filePath(File));
        EXPECT_FALSE(Bytes.isEmpty()) << File.toStdString();
        EXPECT_EQ(Bytes, readAll(QDir(Second.path()).filePath(File))) << File.toStdString();
    }
    EXPECT_TRUE(Files.contains(QStringLiteral("catalog-content.json")));
}

TEST(AssetGenerator, SheetsCoverEveryLayoutAndPackPngImagesOfTheGrid)
{
    const generated::TAssetGenerator Generator;
    std::set<qint32> Layouts;
    quint32 NextFirst = 1;
    for (std::size_t Index = 0; Index < Generator.spritesheets().size(); ++Index)
    {
        const auto& Sheet = Generator.spritesheets()[Index];
        Layouts.insert(Sheet.m_Layout);
        // Sheets follow each other without gaps and each holds exactly one grid of its layout.
        EXPECT_EQ(Sheet.m_FirstSpriteID, NextFirst);
        EXPECT_EQ(Sheet.m_LastSpriteID - Sheet.m_FirstSpriteID + 1,
                  generated::SpritesPerSheet[Sheet.m_Layout]);
        NextFirst = Sheet.m_LastSpriteID + 1;

        const QByteArray Packed = Generator.packedSpritesheet(Index);
        ASSERT_EQ(quint8(Packed.at(0)), ::shared::PackedDataMarker);
        const QByteArray Png = ::shared::unpackCompressedBytes(Packed);
        ASSERT_TRUE(Png.startsWith("\x89PNG"));
        const QImage Image = QImage::fromData(Png);
        ASSERT_EQ(Image.size(), QSize(384, 384));
        EXPECT_EQ(Image, Generator.spritesheetImage(Index).convertToFormat(Image.format()));
    }
    EXPECT_EQ(Layouts, (std::set<qint32>{0, 1, 2, 3}));
}

TEST(AssetGenerator, PaintsEachSpriteInItsCellAndMasksInKeyColours)
{
    const generated::TAssetGenerator Generator;
    const auto& Records = Generator.spriteRecords();
    for (std::size_t Index = 0; Index < Generator.spritesheets().size(); ++Index)
    {
        const auto& Sheet = Generator.spritesheets()[Index];
        const QImage Image = Generator.spritesheetImage(Index);
        const int Width = Sheet.m_Layout == 2 || Sheet.m_Layout == 3 ? 64 : 32;
        const int Height = Sheet.m_Layout == 1 || Sheet.m_Layout == 3 ? 64 : 32;
        for (quint32 SpriteID = Sheet.m_FirstSpriteID; SpriteID <= Sheet.m_LastSpriteID; ++SpriteID)
        {
            const quint32 Offset = SpriteID - Sheet.m_FirstSpriteID;
            const int X = int(Offset % quint32(384 / Width)) * Width;
            const int Y = int(Offset / quint32(384 / Width)) * Height;
            const auto Record = Records.find(SpriteID);
            const QRgb Corner = Image.pixel(X + 2, Y + 2);
            if (Record == Records.end())
            {
                EXPECT_EQ(qAlpha(Corner), 0) << SpriteID;
            }
            else if (Record->second.m_Kind == generated::TAssetGenerator::ESpriteKind::OutfitMask)
            {
                EXPECT_EQ(Corner, qRgb(255, 255, 0)) << SpriteID;
                EXPECT_EQ(Image.pixel(X + 2, Y + Height - 2), qRgb(0, 255, 0)) << SpriteID;
            }
            else
            {
                EXPECT_EQ(Corner, QColor::fromHsv(int((SpriteID * 47) % 360), 150, 240).rgb()) << SpriteID;
            }
        }
    }
}

TEST(AssetGenerator, CatalogNamesEveryFileWithItsDetails)
{
    const generated::TAssetGenerator Generator;
    const QJsonArray Catalog = QJsonDocument::fromJson(Generator.catalogContent()).array();
    ASSERT_EQ(Catalog.size(), int(Generator.spritesheets().size()) + 1);
    for (std::size_t Index = 0; Index < Generator.spritesheets().size(); ++Index)
    {
        const QJsonObject Entry = Catalog.at(int(Index)).toObject();
        const auto& Sheet = Generator.spritesheets()[Index];
        EXPECT_EQ(Entry.value("type").toString(), QStringLiteral("sprite"));
        EXPECT_EQ(Entry.value("file").toString(), Sheet.m_File);
        EXPECT_EQ(Entry.value("spritetype").toInt(), Sheet.m_Layout);
        EXPECT_EQ(Entry.value("firstspriteid").toInt(), int(Sheet.m_FirstSpriteID));
        EXPECT_EQ(Entry.value("lastspriteid").toInt(), int(Sheet.m_LastSpriteID));
    }
    const QJsonObject Appearances = Catalog.last().toObject();
    EXPECT_EQ(Appearances.value("type").toString(), QStringLiteral("appearances"));
    EXPECT_EQ(Appearances.value("file").toString(), QString::fromLatin1(generated::AppearancesFileName));
    EXPECT_EQ(Appearances.value("version").toInt(), generated::AppearancesVersion);

    quelm::protobuf::appearances::Appearances Parsed;
    const QByteArray Data = Generator.appearanceData();
    ASSERT_TRUE(Parsed.ParseFromArray(Data.constData(), Data.size()));
    // Every sprite id of the data lies in a sheet.
    for (const auto* pList : {&Parsed.object(), &Parsed.outfit(), &Parsed.effect(), &Parsed.missile()})
    {
        for (const auto& Appearance : *pList)
        {
            for (const auto& Group : Appearance.frame_group())
            {
                for (const quint32 SpriteID : Group.sprite_info().sprite_id())
                {
                    EXPECT_EQ(Generator.spriteRecords().count(SpriteID), 1u) << SpriteID;
                }
            }
        }
    }
}

} // namespace
