// The button bar, the combat controls and the empty inventory drawn in a real window: every control
// of a row shows a picture of its own, so a player tells them apart without reading a tooltip.
#include "gamewindow/buttonbarcontroller.h"
#include "gamewindow/playerinventoryandstatuscontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarpanelsmanager.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

namespace
{

QString picturesArtifactPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR), Name);
}

// The visible icon buttons below an item, in document order.
void collectIconButtons(QQuickItem* pItem, QList<QQuickItem*>& Buttons)
{
    for (QQuickItem* pChild : pItem->childItems())
    {
        if (!pChild->isVisible())
        {
            continue;
        }
        if (!pChild->property("sourceUp").toString().isEmpty() && pChild->width() > 0)
        {
            Buttons.append(pChild);
        }
        collectIconButtons(pChild, Buttons);
    }
}

// The part of the grab an item covers.
QImage pictureOf(const QImage& Grab, QQuickItem* pItem)
{
    const QRect Area = pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height())).toAlignedRect();
    return Grab.copy(Area).convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage& A, const QImage& B)
{
    int Differing = 0;
    for (int Y = 0; Y < std::min(A.height(), B.height()); ++Y)
    {
        for (int X = 0; X < std::min(A.width(), B.width()); ++X)
        {
            const QRgb P = A.pixel(X, Y);
            const QRgb Q = B.pixel(X, Y);
            Differing += std::abs(qRed(P) - qRed(Q)) + std::abs(qGreen(P) - qGreen(Q)) +
                                     std::abs(qBlue(P) - qBlue(Q)) >
                                 60
                             ? 1
                             : 0;
        }
    }
    return Differing;
}

// The pairs of a row whose pictures differ in less than a tenth of their pixels.
QStringList lookalikes(const QImage& Grab, const QList<QQuickItem*>& Row)
{
    QStringList Pairs;
    for (int A = 0; A < Row.size(); ++A)
    {
        for (int B = A + 1; B < Row.size(); ++B)
        {
            const QImage First = pictureOf(Grab, Row[A]);
            if (differingPixels(First, pictureOf(Grab, Row[B])) <= First.width() * First.height() / 10)
            {
                Pairs.append(Row[A]->objectName() + QStringLiteral(" ~ ") + Row[B]->objectName());
            }
        }
    }
    return Pairs;
}

TEST(InterfacePicturesDrawingTest, NoTwoControlsOfARowLookAlike)
{
    quelm::test::TQmlDocumentEnvironment environment;
    QQuickWindow* pWindow = environment.window();
    pWindow->resize(800, 600);
    quelm::shared::registerImagestripImageProviders(*environment.engine());
    auto* pGameWindow = new QQuickItem(pWindow->contentItem());
    pGameWindow->setSize(QSizeF(800, 600));
    auto* pColumns = new QQuickItem(pGameWindow);
    pColumns->setSize(QSizeF(200, 600));
    auto pSidebars = std::make_shared<quelm::gamewindow::TSidebarManager>(environment.engine(), pColumns,
                                                                          static_cast<QQuickItem*>(nullptr));
    for (const auto& pSidebar : pSidebars->sidebars())
    {
        pSidebar->sidebarItem()->setSize(QSizeF(176, 600));
    }
    auto pPanels = std::make_unique<quelm::gamewindow::TSidebarPanelsManager>(
        pSidebars, environment.makeClientOptions(), nullptr, pGameWindow, environment.engine());
    // The bar's control buttons show once its drop-down opens them.
    pPanels->buttonBar()->setControllButtonsVisible(true);
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));

    QQuickItem* pInventory = pPanels->inventoryPanel()->panelQuickItem();
    QList<QQuickItem*> ButtonBar;
    collectIconButtons(pPanels->buttonBar()->panelQuickItem(), ButtonBar);
    QList<QQuickItem*> CombatControls;
    collectIconButtons(pInventory->findChild<QQuickItem*>(QStringLiteral("combatControls")), CombatControls);
    QList<QQuickItem*> InventorySlots;
    for (QQuickItem* pMouseArea : quelm::test::itemsNamed(pInventory, QStringLiteral("containerMouseArea")))
    {
        InventorySlots.append(pMouseArea->parentItem());
    }
    ASSERT_GE(ButtonBar.size(), 6);
    ASSERT_GE(CombatControls.size(), 5);
    ASSERT_EQ(InventorySlots.size(), 10);

    QImage Grab;
    const bool Apart = quelm::test::waitUntil(
        [&]()
        {
            Grab = pWindow->grabWindow();
            return lookalikes(Grab, ButtonBar).isEmpty() && lookalikes(Grab, CombatControls).isEmpty() &&
                   lookalikes(Grab, InventorySlots).isEmpty();
        },
        10000);
    EXPECT_TRUE(Grab.save(picturesArtifactPath(QStringLiteral("interface-pictures"))));
    EXPECT_TRUE(Apart) << "button bar: " << lookalikes(Grab, ButtonBar).join(", ").toStdString()
                       << "; combat controls: " << lookalikes(Grab, CombatControls).join(", ").toStdString()
                       << "; inventory: " << lookalikes(Grab, InventorySlots).join(", ").toStdString();
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
    pPanels.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
