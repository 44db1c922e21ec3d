#include "assetgenerator/assetgenerator.h"
#include "assetgenerator/generatedassets.h"
#include "shared/colorrules.h"
#include "shared/compressedbytes.h"

#include "quelmprotobuf/appearances.pb.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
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

// The picture style, for playing in the test world: what each thing shows, told apart by colour
// and shape rather than by exact pixels.
QImage spriteOf(const generated::TAssetGenerator& Generator, quint16 ObjectID, int Index = 0)
{
    for (const auto& Object : Generator.appearances().object())
    {
        if (Object.id() == ObjectID)
        {
            return Generator.spriteImage(Object.frame_group(0).sprite_info().sprite_id(Index));
        }
    }
    return QImage();
}

// The share of the sprite's opaque pixels whose colour passes the test.
double shareOf(const QImage& Sprite, const std::function<bool(const QColor&)>& Test)
{
    int Opaque = 0;
    int Passing = 0;
    for (int Y = 0; Y < Sprite.height(); ++Y)
    {
        for (int X = 0; X < Sprite.width(); ++X)
        {
            const QColor Colour = QColor::fromRgba(Sprite.pixel(X, Y));
            if (Colour.alpha() == 255)
            {
                ++Opaque;
                Passing += Test(Colour) ? 1 : 0;
            }
        }
    }
    return Opaque == 0 ? 0.0 : double(Passing) / Opaque;
}

bool isGreen(const QColor& Colour)
{
    return Colour.hsvHue() >= 80 && Colour.hsvHue() <= 140 && Colour.hsvSaturation() > 80;
}

bool isBlue(const QColor& Colour)
{
    return Colour.hsvHue() >= 200 && Colour.hsvHue() <= 240 && Colour.hsvSaturation() > 80;
}

bool isGrey(const QColor& Colour)
{
    return Colour.hsvSaturation() < 30;
}

bool isBrown(const QColor& Colour)
{
    return Colour.hsvHue() >= 15 && Colour.hsvHue() <= 40 && Colour.hsvSaturation() > 80 &&
           Colour.value() < 200;
}

// A picture as a player tells it apart: the colour most of it has, how much of it, and whether it
// covers its whole field.
struct TPictureRow
{
    const char* name;
    quint16 object;
    std::function<bool(const QColor&)> colour;
    double share;
    bool fillsTheField = false;
};

TEST(AssetGenerator, PicturesShowGrassWaterWallsTreesAndChests)
{
    const generated::TAssetGenerator Generator(generated::ESpriteStyle::Pictures);
    const TPictureRow Rows[] = {
        {"grass", generated::object::Ground, isGreen, 0.9, true},
        {"water", generated::object::Pool, isBlue, 0.8, true},
        {"wall", generated::object::HookWall, isGrey, 0.95, true},
        {"tree's crown", generated::object::Tree, isGreen, 0.5, false},
        {"chest", generated::object::Chest, isBrown, 0.6, false},
    };
    for (const auto& Row : Rows)
    {
        SCOPED_TRACE(Row.name);
        const QImage Sprite = spriteOf(Generator, Row.object);
        ASSERT_FALSE(Sprite.isNull());
        EXPECT_GE(shareOf(Sprite, Row.colour), Row.share);
        // Ground, water and walls cover their field; things standing on it leave its corners free.
        EXPECT_EQ(qAlpha(Sprite.pixel(0, 0)) == 255, Row.fillsTheField);
    }
    // A tree's trunk stands on its field, in the lower right of its big cell, below the crown.
    const QImage Tree = spriteOf(Generator, generated::object::Tree);
    EXPECT_TRUE(isBrown(QColor(Tree.pixel(41, 55))));
    EXPECT_TRUE(isGreen(QColor(Tree.pixel(40, 25))));
    // Neighbouring grass fields differ, so that the meadow does not look like tiles.
    EXPECT_NE(spriteOf(Generator, generated::object::Ground, 0),
              spriteOf(Generator, generated::object::Ground, 1));
    // The style changes no id, layout or flag.
    EXPECT_EQ(Generator.appearanceData(), generated::TAssetGenerator().appearanceData());
    EXPECT_EQ(Generator.catalogContent(), generated::TAssetGenerator().catalogContent());
}

// On the minimap each kind of field is told apart by its colour: walls dark, trees dark green,
// water blue, what else blocks grey, the meadow green; an object that lies on a field leaves the
// field's colour.
TEST(AssetGenerator, MinimapColoursTellWhatAFieldHolds)
{
    const generated::TAssetGenerator Generator;
    const auto minimapColour = [&Generator](quint16 ObjectID)
    {
        for (const auto& Object : Generator.appearances().object())
        {
            if (Object.id() == ObjectID && Object.flags().has_automap())
            {
                return ::shared::eightBitColor(quint8(Object.flags().automap().color()));
            }
        }
        return QColor();
    };
    const auto isDark = [](const QColor& Colour) { return Colour.value() <= 110; };
    struct TRow
    {
        const char* name;
        quint16 object;
        std::function<bool(const QColor&)> colour;
    };
    const TRow Rows[] = {
        {"grass", generated::object::Ground, [](const QColor& C) { return isGreen(C) && C.value() > 150; }},
        {"wall", generated::object::HookWall, [&](const QColor& C) { return isGrey(C) && isDark(C); }},
        {"tree", generated::object::Tree, [&](const QColor& C) { return isGreen(C) && isDark(C); }},
        {"water", generated::object::Pool, isBlue},
        {"chest", generated::object::Chest, [&](const QColor& C) { return isGrey(C) && !isDark(C); }},
        {"table", generated::object::Table, [&](const QColor& C) { return isGrey(C) && !isDark(C); }},
        {"chair", generated::object::Chair, [&](const QColor& C) { return isGrey(C) && !isDark(C); }},
        {"shrine", generated::object::ForeignMarket,
         [&](const QColor& C) { return isGrey(C) && !isDark(C); }},
        {"coins", generated::object::Coins, [](const QColor& C) { return !C.isValid(); }},
        {"letter", generated::object::Letter, [](const QColor& C) { return !C.isValid(); }},
    };
    for (const TRow& Row : Rows)
    {
        const QColor Colour = minimapColour(Row.object);
        EXPECT_TRUE(Row.colour(Colour)) << Row.name << " " << Colour.name().toStdString();
    }
}

// A figure faces the way it walks: its face is on the south side, on one side east and west
// (mirrored), and hidden under its hair facing north; the outfit mask covers the same figure.
TEST(AssetGenerator, PictureFiguresFaceTheirDirection)
{
    const generated::TAssetGenerator Generator(generated::ESpriteStyle::Pictures);
    const auto* pPlain = [&]() -> const quelm::protobuf::appearances::Appearance*
    {
        for (const auto& Outfit : Generator.appearances().outfit())
        {
            if (Outfit.id() == generated::outfit::Citizen)
            {
                return &Outfit;
            }
        }
        return nullptr;
    }();
    ASSERT_NE(pPlain, nullptr);
    const auto& Sprites = pPlain->frame_group(0).sprite_info().sprite_id();
    // Two layers per direction: the figure, then its mask.
    const auto figure = [&](int Direction) { return Generator.spriteImage(Sprites.Get(Direction * 2)); };
    const auto mask = [&](int Direction) { return Generator.spriteImage(Sprites.Get(Direction * 2 + 1)); };
    const auto eyePixels = [](const QImage& Sprite)
    {
        int Count = 0;
        for (int Y = 3; Y < 15; ++Y)
        {
            for (int X = 10; X < 22; ++X)
            {
                Count += QColor(Sprite.pixel(X, Y)) == QColor(20, 20, 60) ? 1 : 0;
            }
        }
        return Count;
    };
    EXPECT_EQ(eyePixels(figure(0)), 0) << "north";
    EXPECT_EQ(eyePixels(figure(1)), 4) << "east";
    EXPECT_EQ(eyePixels(figure(2)), 8) << "south";
    EXPECT_EQ(eyePixels(figure(3)), 4) << "west";
    EXPECT_EQ(figure(1).mirrored(true, false).pixel(12, 8), figure(3).pixel(12, 8));
    for (int Direction = 0; Direction < 4; ++Direction)
    {
        SCOPED_TRACE(Direction);
        EXPECT_NE(figure(Direction), figure((Direction + 1) % 4));
        // The mask's torso lies on the figure's torso; around the figure both are empty.
        EXPECT_EQ(mask(Direction).pixel(16, 19), qRgb(0xFF, 0x00, 0x00));
        EXPECT_EQ(qAlpha(mask(Direction).pixel(2, 2)), 0);
        EXPECT_EQ(qAlpha(figure(Direction).pixel(2, 2)), 0);
        EXPECT_EQ(qAlpha(figure(Direction).pixel(16, 19)), 255);
    }
}

// The first sprite of an appearance of any kind, or of the given place in its first frame group.
QImage firstSpriteOf(const generated::TAssetGenerator& Generator,
                     const google::protobuf::RepeatedPtrField<quelm::protobuf::appearances::Appearance>& Kind,
                     quint16 ID, int Index = 0)
{
    for (const auto& Appearance : Kind)
    {
        if (Appearance.id() == ID)
        {
            return Generator.spriteImage(Appearance.frame_group(0).sprite_info().sprite_id(Index));
        }
    }
    return QImage();
}

bool isYellow(const QColor& Colour)
{
    return Colour.hsvHue() >= 40 && Colour.hsvHue() <= 60 && Colour.hsvSaturation() > 120 &&
           Colour.value() > 180;
}

bool isRed(const QColor& Colour)
{
    return (Colour.hsvHue() <= 10 || Colour.hsvHue() >= 350) && Colour.hsvSaturation() > 120;
}

bool isPaper(const QColor& Colour)
{
    return Colour.hsvSaturation() < 40 && Colour.value() > 200;
}

bool isViolet(const QColor& Colour)
{
    return Colour.hsvHue() >= 250 && Colour.hsvHue() <= 300 && Colour.hsvSaturation() > 80;
}

bool isFlame(const QColor& Colour)
{
    return Colour.hsvHue() >= 15 && Colour.hsvHue() <= 55 && Colour.hsvSaturation() > 120 &&
           Colour.value() > 200;
}

int opaquePixels(const QImage& Sprite, const QRect& Area)
{
    int Count = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
    {
        for (int X = Area.left(); X <= Area.right(); ++X)
        {
            Count += qAlpha(Sprite.pixel(X, Y)) > 0 ? 1 : 0;
        }
    }
    return Count;
}

// Each object the test world places shows what it is: its main colour, a free field around it
// (no numbered square), and a picture of its own.
TEST(AssetGenerator, PicturesShowEveryTestWorldObjectAsWhatItIs)
{
    const generated::TAssetGenerator Generator(generated::ESpriteStyle::Pictures);
    const TPictureRow Rows[] = {
        {"gold coins", generated::object::Coins, isYellow, 0.5},
        {"ring", generated::object::Ring, isYellow, 0.3},
        {"letter", generated::object::Letter, isPaper, 0.6},
        {"book", generated::object::Book, isRed, 0.4},
        {"table", generated::object::Table, isBrown, 0.7},
        {"chair", generated::object::Chair, isBrown, 0.7},
        {"shrine", generated::object::ForeignMarket, isGrey, 0.5},
        {"crystal", generated::object::Crystal, isViolet, 0.6},
        {"torch", generated::object::Torch, isFlame, 0.3},
        {"vial", generated::object::Vial, isGrey, 0.0},
        {"chest", generated::object::Chest, isBrown, 0.6},
        {"backpack", generated::object::Backpack, isBrown, 0.6},
    };
    std::vector<QImage> Seen;
    for (const auto& Row : Rows)
    {
        SCOPED_TRACE(Row.name);
        const QImage Sprite = spriteOf(Generator, Row.object);
        ASSERT_FALSE(Sprite.isNull());
        EXPECT_GE(shareOf(Sprite, Row.colour), Row.share);
        EXPECT_EQ(qAlpha(Sprite.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(Sprite.pixel(31, 31)), 0);
        for (const QImage& Other : Seen)
        {
            EXPECT_NE(Sprite, Other);
        }
        Seen.push_back(Sprite);
    }
    // Coins are round: a disc's centre is yellow, and a ring has a hole where a coin would not.
    EXPECT_TRUE(isYellow(QColor(spriteOf(Generator, generated::object::Coins).pixel(11, 15))));
    EXPECT_EQ(qAlpha(spriteOf(Generator, generated::object::Ring).pixel(16, 18)), 0);
}

// A bigger stack shows more coins, and none of them lies in the lower right corner where the
// client writes the count.
TEST(AssetGenerator, PictureCoinStacksGrowAndLeaveTheCountCornerFree)
{
    const generated::TAssetGenerator Generator(generated::ESpriteStyle::Pictures);
    for (const quint16 Object : {generated::object::Coins, generated::object::MagicCoins})
    {
        SCOPED_TRACE(Object);
        int Previous = 0;
        for (int Stack = 0; Stack < 8; ++Stack)
        {
            const QImage Sprite = spriteOf(Generator, Object, Stack);
            const int Drawn = opaquePixels(Sprite, Sprite.rect());
            EXPECT_GT(Drawn, Previous) << Stack;
            Previous = Drawn;
            EXPECT_EQ(opaquePixels(Sprite, QRect(22, 23, 10, 9)), 0) << Stack;
        }
    }
}

// The tutorial's markers point at a field without covering it: its middle stays free in every
// phase, and the phases differ so the marker catches the eye.
TEST(AssetGenerator, PictureTutorialMarkersLeaveTheirFieldVisible)
{
    const generated::TAssetGenerator Generator(generated::ESpriteStyle::Pictures);
    for (const quint16 Marker : {generated::effect::TutorialMarkerA, generated::effect::TutorialMarkerB})
    {
        SCOPED_TRACE(Marker);
        const QImage First = firstSpriteOf(Generator, Generator.appearances().effect(), Marker, 0);
        const QImage Second = firstSpriteOf(Generator, Generator.appearances().effect(), Marker, 1);
        for (const QImage& Phase : {First, Second})
        {
            EXPECT_EQ(opaquePixels(Phase, QRect(8, 11, 16, 13)), 0);
            EXPECT_GT(opaquePixels(Phase, Phase.rect()), 20);
        }
        EXPECT_NE(First, Second);
    }
}

// The creatures of the test world differ in shape (which pixels they cover) or in colour, from one
// another and from the people.
TEST(AssetGenerator, PictureCreaturesDifferInShapeOrColour)
{
    const generated::TAssetGenerator Generator(generated::ESpriteStyle::Pictures);
    std::vector<std::pair<quint16, QImage>> Creatures;
    for (const quint16 Outfit : generated::outfit::Creatures)
    {
        Creatures.emplace_back(Outfit, firstSpriteOf(Generator, Generator.appearances().outfit(), Outfit, 2));
    }
    Creatures.emplace_back(
        generated::outfit::Plain,
        firstSpriteOf(Generator, Generator.appearances().outfit(), generated::outfit::Plain, 2));
    const auto meanColour = [](const QImage& Sprite)
    {
        double Red = 0, Green = 0, Blue = 0;
        int Count = 0;
        for (int Y = 0; Y < Sprite.height(); ++Y)
        {
            for (int X = 0; X < Sprite.width(); ++X)
            {
                const QRgb Pixel = Sprite.pixel(X, Y);
                if (qAlpha(Pixel) == 255)
                {
                    Red += qRed(Pixel);
                    Green += qGreen(Pixel);
                    Blue += qBlue(Pixel);
                    ++Count;
                }
            }
        }
        return Count == 0 ? QColor() : QColor(int(Red / Count), int(Green / Count), int(Blue / Count));
    };
    for (std::size_t A = 0; A < Creatures.size(); ++A)
    {
        ASSERT_FALSE(Creatures[A].second.isNull()) << Creatures[A].first;
        for (std::size_t B = A + 1; B < Creatures.size(); ++B)
        {
            SCOPED_TRACE(
                QStringLiteral("%1 and %2").arg(Creatures[A].first).arg(Creatures[B].first).toStdString());
            int ShapeDifference = 0;
            for (int Y = 0; Y < 32; ++Y)
            {
                for (int X = 0; X < 32; ++X)
                {
                    ShapeDifference += (qAlpha(Creatures[A].second.pixel(X, Y)) > 0) !=
                                               (qAlpha(Creatures[B].second.pixel(X, Y)) > 0)
                                           ? 1
                                           : 0;
                }
            }
            const QColor ColourA = meanColour(Creatures[A].second);
            const QColor ColourB = meanColour(Creatures[B].second);
            const int ColourDifference = std::abs(ColourA.red() - ColourB.red()) +
                                         std::abs(ColourA.green() - ColourB.green()) +
                                         std::abs(ColourA.blue() - ColourB.blue());
            EXPECT_TRUE(ShapeDifference > 80 || ColourDifference > 90)
                << "shape " << ShapeDifference << " colour " << ColourDifference;
        }
    }
}

// The horse a player rides or buys shows as an animal on its 64 x 64 cell, not as a square: its
// corners stay clear and it covers part of the cell, in each direction and moving phase.
TEST(AssetGenerator, PictureHorseIsAnAnimalNotASquare)
{
    const generated::TAssetGenerator Generator(generated::ESpriteStyle::Pictures);
    for (const auto& Outfit : Generator.appearances().outfit())
    {
        if (Outfit.id() != generated::outfit::Horse)
        {
            continue;
        }
        for (const auto& Group : Outfit.frame_group())
        {
            for (const quint32 SpriteID : Group.sprite_info().sprite_id())
            {
                SCOPED_TRACE(SpriteID);
                const QImage Sprite = Generator.spriteImage(SpriteID);
                ASSERT_EQ(Sprite.size(), QSize(64, 64));
                int Covered = 0;
                for (int Y = 0; Y < Sprite.height(); ++Y)
                {
                    for (int X = 0; X < Sprite.width(); ++X)
                    {
                        Covered += qAlpha(Sprite.pixel(X, Y)) > 0 ? 1 : 0;
                    }
                }
                EXPECT_GT(Covered, 64 * 64 / 6);
                EXPECT_LT(Covered, 64 * 64 / 2);
                for (const QPoint& Corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
                {
                    EXPECT_EQ(qAlpha(Sprite.pixel(Corner)), 0) << Corner.x() << "," << Corner.y();
                }
            }
        }
        return;
    }
    FAIL() << "no horse among the outfits";
}

} // namespace
