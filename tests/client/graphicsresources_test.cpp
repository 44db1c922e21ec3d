// The pictures the image providers and the sprite resolver read from the built resource file.

#include "quelmshared/imagestripregistration.h"
#include "quelmshared/resourcesbinaryfiles.h"
#include "sprites/sprite.h"
#include "sprites/spriteimages.h"

#include "support/logcollector.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

namespace
{

// Registers the graphics resource file from the client build directory once, before any test of
// the suite, so that the ":/" paths and the image providers below can find their pictures.
class GraphicsResourcesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                                    QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
    }
};

// Scans row by row and stops at the first pixel whose alpha is not zero; an image with no pixels
// gives false.
bool hasVisiblePixels(const QImage& Image)
{
    for (int Y = 0; Y < Image.height(); ++Y)
    {
        for (int X = 0; X < Image.width(); ++X)
        {
            if (qAlpha(Image.pixel(X, Y)) != 0)
            {
                return true;
            }
        }
    }
    return false;
}

TEST_F(GraphicsResourcesTest, EveryImageStripOfTheProvidersIsThere)
{
    // Any message logged while the providers register counts as a failure.
    quelm::test::TLogCollector Log;
    QQmlEngine Engine;
    quelm::shared::registerImagestripImageProviders(Engine);
    EXPECT_TRUE(Log.messages().isEmpty()) << Log.messages().join('\n').toStdString();
    EXPECT_GT(quelm::shared::numberOfSpellIcons(), 0);
}

// Eight frames of 32 x 32 side by side; an index past the strip starts again at its left end.
TEST_F(GraphicsResourcesTest, BaseplateFramesAreCutFromTheStripAndWrapAround)
{
    // Strip and frames are brought to one format so that QImage equality compares their pixels.
    const QImage Strip = QImage(QStringLiteral(":/cursors/highlight-baseplate.png"))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(Strip.size(), QSize(256, 32));
    for (quint32 Index = 0; Index < 20; ++Index)
    {
        const auto pFrame = quelm::sprites::highlightBaseplateSprite(Index);
        ASSERT_TRUE(pFrame);
        const QImage Frame = pFrame->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(Frame.size(), QSize(32, 32)) << Index;
        // For example, index 11 gives 11 % 8 = 3, so the frame is cut at x = 96.
        EXPECT_EQ(Frame, Strip.copy(int(Index % 8) * 32, 0, 32, 32)) << Index;
        EXPECT_TRUE(hasVisiblePixels(Frame)) << Index;
    }
    // Neighbouring frames must differ, so the index really chooses a frame.
    EXPECT_NE(quelm::sprites::highlightBaseplateSprite(0)->image(),
              quelm::sprites::highlightBaseplateSprite(1)->image());
}

} // namespace
