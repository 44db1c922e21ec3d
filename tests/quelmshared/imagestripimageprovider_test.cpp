/*
 * Tests TImagestripImageProvider, which returns one cell of a horizontal strip image for a numeric
 * id. The file also covers the cell count helper, the registration of every strip provider on a
 * QML engine, and the URL builders for game values. Strips are painted in memory with a distinct
 * colour per cell and a white top-left pixel. A returned cell thus shows both which cell it is and
 * that it was cut on the cell boundary.
 */
#include "quelmshared/imagestripimageprovider.h"
#include "quelmshared/imagestripregistration.h"
#include "quelmshared/imagestripurls.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using quelm::shared::TImagestripImageProvider;

// One colour per cell, with the array index equal to the cell number.
const QColor cellColors[] = {Qt::blue, Qt::green, Qt::yellow, Qt::cyan, Qt::magenta};

// A strip of five cells of the given size, each filled with its own colour and marked with a
// white pixel at its top left corner.
QImage paintStrip(int CellWidth, int CellHeight)
{
    QImage strip(CellWidth * 5, CellHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&strip);
    for (int cell = 0; cell < 5; ++cell)
    {
        painter.fillRect(cell * CellWidth, 0, CellWidth, CellHeight, cellColors[cell]);
        // The white pixel would land at the wrong spot if a cut started even one column off.
        painter.fillRect(cell * CellWidth, 0, 1, 1, Qt::white);
    }
    painter.end();
    return strip;
}

// Compares every pixel exactly. An image with no pixels counts as filled.
bool isFilledWith(const QImage& Image, const QColor& Color)
{
    for (int y = 0; y < Image.height(); ++y)
    {
        for (int x = 0; x < Image.width(); ++x)
        {
            if (Image.pixelColor(x, y) != Color)
            {
                return false;
            }
        }
    }
    return true;
}

struct CellCase
{
    int cellWidth; // 0: square cells
    const char* id;
    int expectedCell; // -1: the empty cell of a value without a picture
};

TEST(ImagestripImageProviderTest, CutsTheRequestedCellOrAnswersWithATransparentCell)
{
    // Ids past cell 4, not numeric, empty, negative, or too large for 32 or 64 bits all get the
    // empty cell. With 24 wide cells the strip is 120 wide, and id 5 is again past its end.
    const CellCase cases[] = {
        {0, "0", 0},           {0, "3", 3},  {0, "4", 4},   {0, "5", -1},
        {0, "x", -1},          {0, "", -1},  {0, "-1", -1}, {0, "18446744073709551615", -1},
        {0, "4294967296", -1}, {24, "2", 2}, {24, "4", 4},  {24, "5", -1},
    };
    for (const CellCase& testCase : cases)
    {
        // The square cases use 16 by 16 cells, so their strip is 80 by 16.
        const int cellWidth = testCase.cellWidth > 0 ? testCase.cellWidth : 16;
        const QImage strip = paintStrip(cellWidth, 16);
        TImagestripImageProvider provider = testCase.cellWidth > 0
                                                ? TImagestripImageProvider(strip, testCase.cellWidth)
                                                : TImagestripImageProvider(strip);

        QSize reportedSize;
        // The requested size of 5 by 5 has no effect: both the image and the reported size are one
        // whole cell.
        const QImage cell = provider.requestImage(QLatin1String(testCase.id), &reportedSize, QSize(5, 5));
        SCOPED_TRACE(testCase.id);
        EXPECT_EQ(cell.size(), QSize(cellWidth, 16));
        EXPECT_EQ(reportedSize, QSize(cellWidth, 16));
        if (testCase.expectedCell < 0)
        {
            EXPECT_TRUE(isFilledWith(cell, QColor(Qt::transparent)));
            EXPECT_EQ(cell.format(), QImage::Format_ARGB32_Premultiplied);
        }
        else
        {
            // A cell must equal the same rectangle copied from the strip; cell 3 of 16 wide cells
            // starts at x 48.
            EXPECT_EQ(cell, strip.copy(testCase.expectedCell * cellWidth, 0, cellWidth, 16));
            EXPECT_EQ(cell.pixelColor(0, 0), QColor(Qt::white));
            EXPECT_EQ(cell.pixelColor(1, 0), cellColors[testCase.expectedCell]);
            EXPECT_EQ(cell.pixelColor(cellWidth - 1, 15), cellColors[testCase.expectedCell]);
        }
    }
}

// Each width must throw std::invalid_argument with exactly this message. A constructor that
// returns normally is reported along with its width.
TEST(ImagestripImageProviderTest, RefusesACellWidthOfZeroOrLess)
{
    const QImage strip = paintStrip(8, 8);
    for (int width : {0, -1, -108})
    {
        try
        {
            TImagestripImageProvider provider(strip, width);
            ADD_FAILURE() << "width " << width << " was accepted";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ(error.what(), "Parameter Width must be positive");
        }
    }
}

// A null strip yields a null image and a reported size of 0 by 0, replacing the -1 values the
// caller put there.
TEST(ImagestripImageProviderTest, AnEmptyStripAnswersWithoutCrashing)
{
    TImagestripImageProvider provider{QImage()};
    QSize reportedSize(-1, -1);
    const QImage cell = provider.requestImage(QStringLiteral("0"), &reportedSize, QSize());
    EXPECT_TRUE(cell.isNull());
    EXPECT_EQ(reportedSize, QSize(0, 0));
}

// The client registers every strip at start; a strip on a file is read when a cell is first
// asked for, and cut as the picture itself would be.
TEST(ImagestripImageProviderTest, AStripOnAFileIsReadAtTheFirstRequestAndCutAlike)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("strip.png"));
    ASSERT_TRUE(paintStrip(6, 4).save(path));
    // Built from the file path, the image size read from the file, and cell width 0. Six wide
    // cells of height 4 give a 30 by 4 strip, so the cells are 4 by 4, square at the strip's
    // height.
    TImagestripImageProvider onFile(path, QImageReader(path).size(), 0);
    EXPECT_EQ(onFile.cellSize(), QSize(4, 4));

    // Painted again after the provider was made: the cells come from what the file holds now.
    const QImage picture = paintStrip(4, 4);
    ASSERT_TRUE(picture.save(path));
    TImagestripImageProvider onPicture(picture);
    // Each id goes to both providers, while the file now holds the 20 by 4 repainted strip. Both
    // images are converted to one format first, so only pixels and size are compared.
    for (const char* pId : {"0", "4", "5", "x"})
    {
        QSize fileCellSize;
        QSize pictureCellSize;
        const QImage fromFile = onFile.requestImage(QLatin1String(pId), &fileCellSize, QSize());
        const QImage fromPicture = onPicture.requestImage(QLatin1String(pId), &pictureCellSize, QSize());
        EXPECT_EQ(fromFile.convertToFormat(QImage::Format_ARGB32),
                  fromPicture.convertToFormat(QImage::Format_ARGB32))
            << pId;
        EXPECT_EQ(fileCellSize, pictureCellSize) << pId;
    }

    // A missing file acts like an empty strip: a null image and a reported size of 0 by 0.
    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    TImagestripImageProvider onNoFile(missing, QImageReader(missing).size(), 0);
    QSize reportedSize(-1, -1);
    EXPECT_TRUE(onNoFile.requestImage(QStringLiteral("0"), &reportedSize, QSize()).isNull());
    EXPECT_EQ(reportedSize, QSize(0, 0));
}

// 640 / 32 gives 20, the 10 leftover pixels of 650 make no cell, and a cell width of 0 gives 0
// cells.
TEST(ImagestripImageProviderTest, CountsStripCells)
{
    EXPECT_EQ(quelm::shared::numberOfStripCells(640, 32), 20);
    EXPECT_EQ(quelm::shared::numberOfStripCells(650, 32), 20);
    EXPECT_EQ(quelm::shared::numberOfStripCells(640, 0), 0);
}

// Registering a second time puts new provider objects under the same names in place of the old
// ones.
TEST(ImagestripImageProviderTest, RegistersEveryProviderAndReplacesEarlierOnes)
{
    QQmlEngine engine;
    quelm::shared::registerImagestripImageProviders(engine);
    const char* names[] = {"creaturestateflags-speech", "minimap-markers",       "spell-icons", "vip-icons",
                           "dragonheader-animation",    "store-button-animation"};
    for (const char* name : names)
    {
        EXPECT_NE(engine.imageProvider(QLatin1String(name)), nullptr) << name;
    }
    QQmlImageProviderBase* first = engine.imageProvider(QStringLiteral("spell-icons"));
    quelm::shared::registerImagestripImageProviders(engine);
    EXPECT_NE(engine.imageProvider(QStringLiteral("spell-icons")), nullptr);
    EXPECT_NE(engine.imageProvider(QStringLiteral("spell-icons")), first);
    // The test binary has no resources: the spell strip is missing, so no spell has an icon.
    EXPECT_EQ(quelm::shared::numberOfSpellIcons(), 0);
}

struct UrlCase
{
    QString url;
    const char* expected;
};

TEST(ImagestripUrlsTest, BuildsUrlsOfGameValues)
{
    using namespace quelm::shared;
    // Values with no picture, such as 0 for most flags, give an empty string. Many builders map
    // value N to cell N - 1, so 255 becomes 254. Player states, minimap markers, spell, premium
    // and imbuement icons use the value as it is. Inventory slots 1 to 11 map to image paths, and
    // slots outside that range give an empty string.
    const UrlCase cases[] = {
        {riskinessFlagImageUrl(false), ""},
        {riskinessFlagImageUrl(true), "image://creaturestateflags-riskiness/0"},
        {summonTypeImageUrl(0), ""},
        {summonTypeImageUrl(1), "image://creaturestateflags-summon/0"},
        {summonTypeImageUrl(255), "image://creaturestateflags-summon/254"},
        {creaturePlayerKillerImageUrl(0), ""},
        {creaturePlayerKillerImageUrl(3), "image://creaturestateflags-playerkiller/2"},
        {partyFlagImageUrl(0), ""},
        {partyFlagImageUrl(2), "image://creaturestateflags-party/1"},
        {partyFlagImageUrl(10), "image://creaturestateflags-party/9"},
        // "No party action" has no picture of its own.
        {partyFlagImageUrl(11), ""},
        {guildFlagImageUrl(0), ""},
        {guildFlagImageUrl(4), "image://creaturestateflags-guild/3"},
        {speechCategoryImageUrl(0), ""},
        {speechCategoryImageUrl(1), "image://creaturestateflags-speech/0"},
        {playerStateImageUrl(0), "image://playerstate-flags/0"},
        {playerStateImageUrl(14), "image://playerstate-flags/14"},
        {playerPlayerKillerStateImageUrl(0), ""},
        {playerPlayerKillerStateImageUrl(5), "image://playerstate-playerkiller-flags/4"},
        {guildWarFlagImageUrl(false), ""},
        {guildWarFlagImageUrl(true), "image://playerstate-guildwar-flag/0"},
        {minimapMarkerImageUrl(0), "image://minimap-markers/0"},
        {minimapMarkerImageUrl(19), "image://minimap-markers/19"},
        {spellIconImageUrl(3), "image://spell-icons/3"},
        {spellGroupImageUrl(0), ""},
        {spellGroupImageUrl(1), "image://spellgroup-icons/0"},
        {premiumIconImageUrl(2), "image://premium-icons/2"},
        {imbuementIconImageUrl(42), "image://imbuement-icons/42"},
        {inventorySlotImageUrl(0), ""},
        {inventorySlotImageUrl(1), "/images/inventory-head.png"},
        {inventorySlotImageUrl(5), "/images/inventory-right-hand.png"},
        {inventorySlotImageUrl(6), "/images/inventory-left-hand.png"},
        {inventorySlotImageUrl(11), "/images/inventory-store-inbox.png"},
        {inventorySlotImageUrl(12), ""},
        {inventorySlotImageUrl(-1), ""},
    };
    for (const UrlCase& testCase : cases)
    {
        // Compared as text, so an empty expectation requires an empty URL.
        EXPECT_EQ(testCase.url, QLatin1String(testCase.expected));
    }
}

} // namespace
