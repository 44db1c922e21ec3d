// The graphics page says which renderer draws, under each renderer: the renderer notice names it,
// vertical synchronisation is ticked only where it can work, and the renderer the client reports
// is the same one.
#include "chat/chatmodemanager.h"
#include "config/clientoptions.h"
#include "gamewindow/fpslatencyindicatorcontroller.h"
#include "gamewindow/optionmenucontroller.h"
#include "qmldocumentenvironment.h"
#include "qtwindowsopengltester/qtrenderer.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

namespace quelm::gamewindow
{
namespace
{

class RendererOptionsTest : public ::testing::Test
{
protected:
    // A machine that offers desktop OpenGL, where the automatic choice (the default option)
    // applies it, as the application does before its first window.
    RendererOptionsTest() { applyRenderer(EQtRenderer::DesktopOpenGL); }
    ~RendererOptionsTest() override { applyRenderer(EQtRenderer::Automatic); }

    static QQuickItem* findIn(QQuickItem* pRoot, const QString& Name)
    {
        if (pRoot == nullptr || pRoot->objectName() == Name)
        {
            return pRoot;
        }
        for (QQuickItem* pChild : pRoot->childItems())
        {
            if (QQuickItem* pFound = findIn(pChild, Name))
            {
                return pFound;
            }
        }
        return nullptr;
    }

    test::TQmlDocumentEnvironment m_Environment;
    std::shared_ptr<config::TClientOptions> m_pOptions = m_Environment.makeClientOptions();
};

TEST_F(RendererOptionsTest, TheGraphicsPageNamesTheRendererThatDraws)
{
    const bool software = qgetenv("QUELM_TEST_RENDERER") == "software";
    const EQtRenderer drawing = software ? EQtRenderer::SoftwareSceneGraph : EQtRenderer::DesktopOpenGL;
    ASSERT_TRUE(m_Environment.showWindow(1024, 768));
    ASSERT_TRUE(m_Environment.waitForFrames(1, 10000));
    // The vertical synchronisation the stored options ask for (as by default): ticked wherever the
    // renderer can synchronise.
    ASSERT_TRUE(m_pOptions->graphicsOptions().vSync);
    ASSERT_EQ(m_pOptions->graphicsOptions().renderer, static_cast<int>(EQtRenderer::Automatic));

    TOptionMenuController controller(m_Environment.engine(), m_Environment.dialogParent(), nullptr,
                                     m_pOptions, std::make_shared<chat::TChatModeManager>(), nullptr, nullptr,
                                     std::make_shared<TFPSLatencyIndicatorController>(), nullptr);
    controller.showOptions(2);
    ASSERT_TRUE(m_Environment.waitForFrames(2, 10000));
    QQuickItem* pNotice = findIn(controller.dialogQuickItem(), QStringLiteral("rendererNotice"));
    QQuickItem* pVSync = findIn(controller.dialogQuickItem(), QStringLiteral("optionVSync"));
    ASSERT_NE(pNotice, nullptr);
    ASSERT_NE(pVSync, nullptr);
    EXPECT_TRUE(m_Environment.window()->grabWindow().save(test::drawingArtifactPath(
        QStringLiteral(QUELM_TEST_ARTIFACT_DIR), QStringLiteral("options-renderer"))));

    EXPECT_EQ(static_cast<int>(activeRenderer()), static_cast<int>(drawing));
    EXPECT_TRUE(pNotice->isVisible());
    EXPECT_EQ(pNotice->property("text").toString().split(QLatin1Char('\n')).first().toStdString(),
              qtTrId("graphicoptions_engine_tooltip_auto")
                  .arg(rendererDisplayName(static_cast<int>(drawing)))
                  .toStdString());
    EXPECT_EQ(pVSync->property("checked").toBool(), !software);
    EXPECT_EQ(pVSync->property("enabled").toBool(), !software);
    controller.onCancelClicked();
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::gamewindow
