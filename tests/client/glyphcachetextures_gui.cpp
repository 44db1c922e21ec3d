// Native text drawn before its font's glyph cache replaces the cache's texture keeps its letters:
// the first words of a small font have no tall letter, so its cache asks for fewer rows than its
// texture has, and a later taller letter replaces the texture by one of the same size.
#include "client/glyphcachetextures.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <memory>

namespace quelm::client
{
namespace
{

// Captions of the game screen in its button font on the first line, none with a letter taller than
// eight rows; what a player trade brings comes on the second once `names` is set: the "j" of
// "Reject" reaches from above the letters to below the line.
constexpr const char* CaptionsDocument = R"(import QtQuick 2.5
Rectangle {
    property string names: ""
    property font buttonFont: Qt.font({ family: "DejaVu Sans", pixelSize: 8, bold: true })
    width: 300
    height: 60
    color: "#303030"
    Row {
        x: 5
        y: 5
        spacing: 10
        Repeater {
            model: ["Centre", "Stop", "Chat On"]
            Text { text: modelData; font: buttonFont; color: "#C0C0C0"; renderType: Text.NativeRendering }
        }
    }
    Text {
        x: 5
        y: 30
        text: names
        font: buttonFont
        color: "#C0C0C0"
        renderType: Text.NativeRendering
    }
}
)";

constexpr int FrameTimeoutMilliseconds = 10000;

class GlyphCacheTexturesTest : public ::testing::Test
{
protected:
    GlyphCacheTexturesTest()
    {
        QObject::connect(&m_Window, &QQuickWindow::frameSwapped, [this] { ++m_Frames; });
        QQmlComponent Component(&m_Engine);
        Component.setData(QByteArray(CaptionsDocument),
                          QUrl(QStringLiteral("qrc:/GlyphCacheTexturesTest.qml")));
        m_pRoot.reset(qobject_cast<QQuickItem*>(Component.create()));
        if (m_pRoot)
        {
            m_pRoot->setParentItem(m_Window.contentItem());
        }
        else
        {
            ADD_FAILURE() << Component.errorString().toStdString();
        }
        m_Window.resize(300, 60);
    }

    // Two frames drawn after the change, then the picture.
    QImage grab(const QString& Name)
    {
        for (int Frame = 0; Frame < 2; ++Frame)
        {
            const int Wanted = m_Frames + 1;
            m_Window.update();
            EXPECT_TRUE(test::waitUntil([&] { return m_Frames >= Wanted; }, FrameTimeoutMilliseconds));
        }
        const QImage image = m_Window.grabWindow();
        EXPECT_TRUE(image.save(test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR),
                                                         QStringLiteral("glyphcachetextures-") + Name)));
        return image;
    }

    QQmlEngine m_Engine;
    QQuickWindow m_Window;
    std::unique_ptr<QQuickItem> m_pRoot;
    // Counted on the rendering thread, read on this one.
    std::atomic<int> m_Frames{0};
};

TEST_F(GlyphCacheTexturesTest, CaptionsKeepTheirLettersWhenTallerLettersOfTheirFontCome)
{
    ASSERT_NE(m_pRoot, nullptr);
    keepGlyphCacheTexturesInStep(m_Window);
    m_Window.show();
    const QImage First = grab(QStringLiteral("first"));
    m_pRoot->setProperty("names", QStringLiteral("Test Knight   Tia   Accept   Reject"));
    const QImage Trading = grab(QStringLiteral("trading"));
    const QRect Captions(0, 0, 300, 25);
    EXPECT_TRUE(Trading.copy(Captions) == First.copy(Captions));
    // The names were drawn too, below the captions.
    EXPECT_FALSE(Trading.copy(0, 25, 300, 35) == First.copy(0, 25, 300, 35));
}

} // namespace
} // namespace quelm::client
