/*
 * Drives the paint-node updates of TWorldMapQuickItem and TNumericalEffectOverlayQuickItem by
 * hand, inside a TMapScene window filled with ground, and inspects the texture nodes they build.
 * Small subclasses expose the protected updatePaintNode. Each fixture turns ItemHasContents off,
 * so only the test updates the item's nodes. The previous root is passed back on every frame,
 * which makes node reuse visible across frames. Draw records are written straight into the render
 * provider, and a last test samples highlightAlphaAt for its pulse range.
 */
#include "mapscene.h"

#include "assetgenerator/generatedassets.h"
#include "effects/effectstorage.h"
#include "effects/numericaleffect.h"
#include "qmlcomponents/numericaleffectoverlayquickitem.h"
#include "qmlcomponents/worldmaphighlightshader.h"
#include "qmlcomponents/worldmapquickitem.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"
#include "renderer/worldmapcamera.h"
#include "renderer/worldmaphighlightspriteinfo.h"
#include "support/fakeclockservice.h"
#include "worldmap/worldmaprenderprovider.h"
#include "worldmap/worldmapviewport.h"

#include <QQmlContext>
#include <QSGSimpleTextureNode>
#include <QSGTransformNode>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace quelm::worldmap
{
namespace
{

// The paint-node update called directly, as the scene graph calls it, on nodes the test owns.
class TProbedWorldMapItem : public TWorldMapQuickItem
{
public:
    using TWorldMapQuickItem::updatePaintNode;
};

class WorldMapItemNodes : public ::testing::Test
{
protected:
    // A prepared frame yields the ground sprite info, which every test record then reuses. The
    // grab with an always-true predicate returns once the window has drawn at least one image.
    WorldMapItemNodes()
    {
        m_Scene.fillGround(7);
        m_Scene.prepareFrame();
        m_pGround = m_Scene.m_pRenderProvider->drawRecords()->front().m_pSpriteInfo;
        m_Scene.show("import QtQuick 2.5\nItem { width: 480; height: 352 }\n");
        QQmlEngine::setContextForObject(&m_Item, m_Scene.m_pEngine->rootContext());
        // The window's own render pass leaves the probe alone; only the test updates its nodes.
        m_Item.setFlag(QQuickItem::ItemHasContents, false);
        m_Item.setParentItem(m_Scene.m_pRoot);
        QImage Grab;
        m_Scene.grabUntil([](const QImage&) { return true; }, Grab);
    }
    // The test owns the node tree, so it is freed here, and the item is unparented from the scene
    // root.
    ~WorldMapItemNodes() override
    {
        m_pRoot.reset();
        m_Item.setParentItem(nullptr);
    }

    void connectSession()
    {
        // Until these three services are set, an update yields only an empty root.
        m_Item.setSessionServices(m_Scene.m_pViewport, m_Scene.m_pRenderProvider, m_Scene.m_pCamera);
    }
    // Publishes exactly these records, as a frame of the render provider would.
    void publish(const std::vector<TSpriteDrawCommandLight>& Records)
    {
        *m_Scene.m_pRenderProvider->drawRecords() = Records;
    }
    TSpriteDrawCommandLight record(qint32 X, qint32 Y, bool Highlighted = false) const
    {
        TSpriteDrawCommandLight Record;
        Record.m_pSpriteInfo = m_pGround;
        // The order key puts X above bit 20 and Y below it, so X 32 and Y 0 give 32 << 20. Records
        // with equal coordinates get equal keys.
        Record.m_Order = quint64(X) << 20 | quint64(Y);
        Record.m_X = X;
        Record.m_Y = Y;
        Record.m_Z = 7;
        Record.m_Highlighted = Highlighted ? 1 : 0;
        return Record;
    }
    // Runs frames until the textures are there (a sheet decodes on first request).
    std::vector<QSGSimpleTextureNode*> frame(std::size_t Expected)
    {
        std::vector<QSGSimpleTextureNode*> Nodes;
        for (int Attempt = 0; Attempt < 50; ++Attempt)
        {
            // The previous root goes in and the returned one is kept, as the scene graph does, so
            // child nodes can be compared across frames.
            m_pRoot.reset(m_Item.updatePaintNode(m_pRoot.release(), nullptr));
            Nodes.clear();
            for (QSGNode* pChild = m_pRoot->firstChild(); pChild != nullptr; pChild = pChild->nextSibling())
            {
                Nodes.push_back(static_cast<QSGSimpleTextureNode*>(pChild));
            }
            // Up to 50 attempts, with 20 ms of event processing between them. If the expected
            // count never arrives, the last shorter list is returned and the caller's size check
            // fails.
            if (Nodes.size() >= Expected)
            {
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return Nodes;
    }
    // Read from the QUELM_TEST_RENDERER environment variable. The highlight test takes a separate
    // branch when it is "software".
    bool software() const { return qgetenv("QUELM_TEST_RENDERER") == "software"; }

    test::TMapScene m_Scene;
    TProbedWorldMapItem m_Item;
    std::unique_ptr<QSGNode> m_pRoot;
    appearances::TSpriteInfoPointer m_pGround;
};

// Even with no session the root is a transform node; it just has no children.
TEST_F(WorldMapItemNodes, WithoutSessionTheMapHasNoNodes)
{
    EXPECT_TRUE(frame(1).empty());
    ASSERT_NE(dynamic_cast<QSGTransformNode*>(m_pRoot.get()), nullptr);
}

// Two records at (0,0) give one node, and (32,0) gives the second, each 32 by 32 at its own pixel.
// The translation subtracts the top-left pixel plus 32 pixels per unit of its z.
TEST_F(WorldMapItemNodes, EqualRecordsShareOneNodeAndMovedRecordsGetNewOnes)
{
    connectSession();
    publish({record(0, 0), record(0, 0), record(32, 0)});
    const std::vector<QSGSimpleTextureNode*> First = frame(2);
    ASSERT_EQ(First.size(), 2u);
    EXPECT_EQ(First[0]->rect(), QRectF(0, 0, 32, 32));
    // The whole map moves by the view's top-left pixel.
    const TWorldMapSubfieldCoordinate TopLeft = m_Scene.m_pViewport->topLeftPixel();
    QMatrix4x4 Expected;
    Expected.translate(-float(TopLeft.x + 32 * TopLeft.z), -float(TopLeft.y + 32 * TopLeft.z));
    EXPECT_EQ(static_cast<QSGTransformNode*>(m_pRoot.get())->matrix(), Expected);

    // The same frame again reuses both nodes; one pixel further is another record.
    publish({record(0, 0), record(33, 0)});
    const std::vector<QSGSimpleTextureNode*> Second = frame(2);
    ASSERT_EQ(Second.size(), 2u);
    // Nodes are compared as pointers: (0,0) keeps its node, while (33,0) is a new record and gets
    // a new node at x 33.
    EXPECT_EQ(Second[0], First[0]);
    EXPECT_NE(Second[1], First[1]);
    EXPECT_EQ(Second[1]->rect(), QRectF(33, 0, 32, 32));
}

// The highlighted record at (0,0) becomes the first node and the plain record at (32,0) the
// second. The plain node never carries the highlight material.
TEST_F(WorldMapItemNodes, HighlightIsBakedIntoTheTextureOrDrawnByItsMaterial)
{
    connectSession();
    publish({record(0, 0, true), record(32, 0)});
    const std::vector<QSGSimpleTextureNode*> Nodes = frame(2);
    ASSERT_EQ(Nodes.size(), 2u);
    auto* pProvider = renderer::TAppearanceInstanceSpriteInfoTextureProvider::fromQmlContext(
        m_Scene.m_pEngine->rootContext());
    ASSERT_NE(pProvider, nullptr);
    const auto highlightMaterialOf = [](QSGSimpleTextureNode* pNode)
    { return dynamic_cast<TWorldMapHighlightMaterial*>(pNode->opaqueMaterial()); };
    EXPECT_EQ(highlightMaterialOf(Nodes[1]), nullptr);
    if (software())
    {
        // No materials here: the highlighted picture is a texture of its own.
        EXPECT_EQ(highlightMaterialOf(Nodes[0]), nullptr);
        // Asked for a highlight sprite info wrapping the ground, the provider must return the very
        // texture object this node already holds.
        EXPECT_EQ(
            Nodes[0]->texture(),
            pProvider->texture(std::make_shared<appearances::TWorldmapHighlightSpriteInfo>(m_pGround)).get());
        EXPECT_EQ(Nodes[1]->texture(), pProvider->texture(m_pGround).get());
        return;
    }
    // With materials, the node keeps a texture and the material carries the highlight colour and
    // that same texture.
    TWorldMapHighlightMaterial* pMaterial = highlightMaterialOf(Nodes[0]);
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->state()->m_HighlightColor.rgb(), QColor(255, 225, 55).rgb());
    EXPECT_EQ(pMaterial->state()->m_pTexture, Nodes[0]->texture());
    // No longer highlighted: the node drops the highlight material.
    publish({record(0, 0, false)});
    const std::vector<QSGSimpleTextureNode*> Plain = frame(1);
    ASSERT_EQ(Plain.size(), 1u);
    EXPECT_EQ(highlightMaterialOf(Plain[0]), nullptr);
}

class TProbedNumbers : public TNumericalEffectOverlayQuickItem
{
public:
    using TNumericalEffectOverlayQuickItem::updatePaintNode;
};

// Uses the same probe approach for the number overlay. The item is sized to the 480 by 352 window,
// the bounds its numbers must stay inside.
class NumericalEffectNodes : public ::testing::Test
{
protected:
    NumericalEffectNodes()
    {
        m_Scene.fillGround(7);
        m_Scene.show("import QtQuick 2.5\nItem { width: 480; height: 352 }\n");
        m_Numbers.setFlag(QQuickItem::ItemHasContents, false);
        m_Numbers.setSize(QSizeF(480, 352));
        m_Numbers.setParentItem(m_Scene.m_pRoot);
        QImage Grab;
        m_Scene.grabUntil([](const QImage&) { return true; }, Grab);
    }
    ~NumericalEffectNodes() override
    {
        m_pRoot.reset();
        m_Numbers.setParentItem(nullptr);
    }

    // Adds a number effect at a map coordinate, stamped with the fake clock's current time.
    void number(const TWorldMapCoordinate& At, qint32 Value, const QColor& Colour)
    {
        m_Scene.m_pEffects->addNumericalEffect(std::make_shared<effects::TNumericalEffect>(
            At, Value, Colour, m_Scene.m_pClock->getElapsedMilliseconds()));
    }
    // Prepares one scene frame and updates once, with no retry loop, so every number must already
    // have its node on the first update.
    std::vector<QSGSimpleTextureNode*> frame()
    {
        m_Scene.prepareFrame();
        m_pRoot.reset(m_Numbers.updatePaintNode(m_pRoot.release(), nullptr));
        std::vector<QSGSimpleTextureNode*> Nodes;
        for (QSGNode* pChild = m_pRoot->firstChild(); pChild != nullptr; pChild = pChild->nextSibling())
        {
            Nodes.push_back(static_cast<QSGSimpleTextureNode*>(pChild));
        }
        return Nodes;
    }

    test::TMapScene m_Scene;
    TProbedNumbers m_Numbers;
    std::unique_ptr<QSGNode> m_pRoot;
};

// Only the camera is missing here, and with it null nothing is drawn even though a number exists.
TEST_F(NumericalEffectNodes, NothingIsDrawnWithoutAllServices)
{
    number({100, 100, 7}, 5, Qt::red);
    m_Numbers.setSessionServices(m_Scene.m_pNumbers, m_Scene.m_pRenderVolume, nullptr, m_Scene.m_pStorage);
    EXPECT_TRUE(frame().empty());
}

TEST_F(NumericalEffectNodes, EqualNumbersShareATextureAndStayInsideTheItem)
{
    m_Numbers.setSessionServices(m_Scene.m_pNumbers, m_Scene.m_pRenderVolume, m_Scene.m_pCamera,
                                 m_Scene.m_pStorage);
    // The leftmost and rightmost visible columns, and a field in between in another colour.
    number({93, 100, 7}, 12345, Qt::red);
    number({107, 100, 7}, 12345, Qt::red);
    number({100, 98, 7}, 12345, Qt::blue);
    const std::vector<QSGSimpleTextureNode*> Nodes = frame();
    ASSERT_EQ(Nodes.size(), 3u);
    // Nodes are keyed by their left x, so the map's first and last entries are the leftmost and
    // rightmost numbers. The left one starts at 0 and the right one ends at 480, the item's width.
    std::map<qreal, QSGSimpleTextureNode*> ByX;
    for (QSGSimpleTextureNode* pNode : Nodes)
    {
        ByX[pNode->rect().x()] = pNode;
    }
    QSGSimpleTextureNode* pLeft = ByX.begin()->second;
    QSGSimpleTextureNode* pRight = ByX.rbegin()->second;
    EXPECT_EQ(pLeft->rect().x(), 0);
    EXPECT_EQ(pRight->rect().right(), 480);
    // The same value in the same colour shares one texture, while the blue number must have
    // another.
    EXPECT_EQ(pLeft->texture(), pRight->texture());
    for (QSGSimpleTextureNode* pNode : Nodes)
    {
        if (pNode != pLeft && pNode != pRight)
        {
            EXPECT_NE(pNode->texture(), pLeft->texture());
        }
    }
}

// The value at 0 is checked to within 1e-6. Every millisecond from 0 to 699 is then sampled, and
// the lowest and highest values found must match the bounds to within 0.001.
TEST(WorldMapHighlight, AlphaPulsesBetweenItsBounds)
{
    EXPECT_NEAR(highlightAlphaAt(0), 0.4875f, 1e-6f);
    float Lowest = 1.0f;
    float Highest = 0.0f;
    for (qint64 Milliseconds = 0; Milliseconds < 700; ++Milliseconds)
    {
        Lowest = std::min(Lowest, highlightAlphaAt(Milliseconds));
        Highest = std::max(Highest, highlightAlphaAt(Milliseconds));
    }
    EXPECT_NEAR(Lowest, 0.375f, 1e-3f);
    EXPECT_NEAR(Highest, 0.6f, 1e-3f);
}

} // namespace
} // namespace quelm::worldmap
