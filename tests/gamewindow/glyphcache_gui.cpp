// Text drawn once must look the same after the glyph caches grew: the hotkey page's captions in
// the button font are grabbed, texts with hundreds of new glyphs of that font are shown, and the
// captions are grabbed again.
#include "chat/chatmodemanager.h"
#include "config/clientoptions.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "qmldocumentenvironment.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QFont>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>
#include <vector>

namespace quelm::gamewindow
{
namespace
{

constexpr int GlyphCacheFrameTimeoutMilliseconds = 10000;
constexpr int ButtonFontPixelSize = 8;

QString glyphCacheGrabPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR),
                                     QStringLiteral("glyphcache-") + Name);
}

// The visible texts below the root drawn in the button font, with their place in the window.
void collectButtonFontTexts(QQuickItem* pRoot, std::vector<std::pair<QString, QRect>>& Texts)
{
    if (!pRoot->isVisible())
    {
        return;
    }
    const QVariant Text = pRoot->property("text");
    const QVariant Font = pRoot->property("font");
    if (Text.type() == QVariant::String && !Text.toString().isEmpty() && Font.canConvert<QFont>() &&
        Font.value<QFont>().pixelSize() == ButtonFontPixelSize && pRoot->width() > 0)
    {
        Texts.emplace_back(Text.toString(),
                           pRoot->mapRectToScene(QRectF(QPointF(0, 0), pRoot->size())).toAlignedRect());
    }
    for (QQuickItem* pChild : pRoot->childItems())
    {
        collectButtonFontTexts(pChild, Texts);
    }
}

class GlyphCacheDrawingTest : public ::testing::Test
{
protected:
    GlyphCacheDrawingTest()
        : m_pOptions(m_Environment.makeClientOptions()),
          m_Controller(m_Environment.engine(), m_Environment.dialogParent(), nullptr, m_pOptions,
                       std::make_shared<chat::TChatModeManager>(), nullptr, nullptr,
                       std::make_shared<TFPSLatencyIndicatorController>(), nullptr)
    {
    }

    // Two frames drawn after the change, then the picture.
    QImage grab(const QString& Name)
    {
        EXPECT_TRUE(m_Environment.waitForFrames(2, GlyphCacheFrameTimeoutMilliseconds));
        QQuickWindow* pWindow = m_Environment.window();
        const QImage image = pWindow->grabWindow();
        EXPECT_TRUE(image.save(glyphCacheGrabPath(Name))) << Name.toStdString();
        return image;
    }

    // A line of the button font with glyphs no document has drawn yet, below the dialog.
    std::unique_ptr<QQuickItem> showNewGlyphs(int First, int Count, int Y)
    {
        QString glyphs;
        for (int Code = First; Code < First + Count; ++Code)
        {
            glyphs.append(QChar(Code));
        }
        QQmlComponent Component(m_Environment.engine());
        Component.setData(QByteArrayLiteral("import QtQuick 2.5\nimport \"qrc:/qmlcomponents\"\n"
                                            "QuelmText { font: QuelmStyle.buttonFont; color: \"black\"; "
                                            "wrapMode: Text.WrapAnywhere; width: 880 }\n"),
                          QUrl(QStringLiteral("qrc:/qmlcomponents/GlyphCacheTest.qml")));
        std::unique_ptr<QQuickItem> pItem(qobject_cast<QQuickItem*>(Component.create()));
        EXPECT_NE(pItem, nullptr) << Component.errorString().toStdString();
        if (pItem)
        {
            pItem->setProperty("text", glyphs);
            pItem->setPosition(QPointF(10, Y));
            pItem->setZ(-1);
            pItem->setParentItem(m_Environment.window()->contentItem());
        }
        return pItem;
    }

    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    TOptionMenuController m_Controller;
};

TEST_F(GlyphCacheDrawingTest, CaptionsKeepTheirPixelsWhenTheGlyphCacheGrows)
{
    ASSERT_TRUE(m_Environment.showWindow(900, 700));
    m_Controller.showOptions(4);
    ASSERT_NE(m_Controller.dialogQuickItem(), nullptr);
    const QImage First = grab(QStringLiteral("first"));
    std::vector<std::pair<QString, QRect>> Captions;
    collectButtonFontTexts(m_Controller.dialogQuickItem(), Captions);
    ASSERT_GE(Captions.size(), 3u);

    // Latin, Greek and Cyrillic letters in steps, so that the cache grows more than once.
    std::vector<std::unique_ptr<QQuickItem>> Lines;
    int Y = 4;
    for (const auto& [FirstCode, Count] : {std::pair{0x100, 128}, {0x180, 128}, {0x391, 56}, {0x400, 160}})
    {
        Lines.push_back(showNewGlyphs(FirstCode, Count, Y));
        Y += 40;
        grab(QStringLiteral("growing"));
    }
    const QImage Last = grab(QStringLiteral("last"));
    for (const auto& [Text, Area] : Captions)
    {
        const QRect Inside = Area.intersected(First.rect());
        EXPECT_EQ(Last.copy(Inside), First.copy(Inside)) << Text.toStdString();
    }
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::gamewindow
