// First: it includes the generated server messages with Qt's `slots` macro lifted.
#include "protocol/servermessages.h"

// The button bar, the combat controls, the empty inventory and a container with objects drawn in a
// real window: every control of a row shows a picture of its own, so a player tells them apart
// without reading a tooltip, and every object of the test world shows what it is.
#include "assetgenerator/assetgenerator.h"
#include "assetgenerator/generatedassets.h"
#include "container/containerprotocolmessagehandler.h"
#include "enteredworldreplay.h"
#include "game/selectoutfitdialogdata.h"
#include "gamewindow/buttonbarcontroller.h"
#include "gamewindow/containercontroller.h"
#include "gamewindow/containerstoragecontroller.h"
#include "gamewindow/playerinventoryandstatuscontroller.h"
#include "gamewindow/selectoutfitdialogcontroller.h"
#include "gamewindow/sidebarcontroller.h"
#include "gamewindow/sidebarmanager.h"
#include "gamewindow/sidebarpanelsmanager.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "renderer/appearanceinstancespriteinfotextureprovider.h"
#include "renderer/appearanceinstancespriteresolver.h"
#include "session/playerprotocolmessagehandler.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessionservices.h"
#include "shared/lzmacompressedreadonlymemoryblob.h"
#include "sprites/spritesheetcache.h"
#include "sprites/spritesheetdecompressorsynchronous.h"
#include "sprites/spritesheetmanager.h"
#include "support/contrast.h"
#include "support/servermessagescenarios.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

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

bool clearlyDiffer(QRgb P, QRgb Q)
{
    return std::abs(qRed(P) - qRed(Q)) + std::abs(qGreen(P) - qGreen(Q)) + std::abs(qBlue(P) - qBlue(Q)) > 60;
}

int differingPixels(const QImage& A, const QImage& B)
{
    int Differing = 0;
    for (int Y = 0; Y < std::min(A.height(), B.height()); ++Y)
    {
        for (int X = 0; X < std::min(A.width(), B.width()); ++X)
        {
            Differing += clearlyDiffer(A.pixel(X, Y), B.pixel(X, Y)) ? 1 : 0;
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

// The game window's item with its sidebars, filling the environment's window of the given size.
struct TGameWindowWithSidebars
{
    QQuickItem* m_pGameWindow = nullptr;
    std::shared_ptr<quelm::gamewindow::TSidebarManager> m_pSidebars;
};

TGameWindowWithSidebars gameWindowWithSidebars(quelm::test::TQmlDocumentEnvironment& Environment,
                                               const QSize& Size)
{
    Environment.window()->resize(Size);
    quelm::shared::registerImagestripImageProviders(*Environment.engine());
    TGameWindowWithSidebars Result;
    Result.m_pGameWindow = new QQuickItem(Environment.window()->contentItem());
    Result.m_pGameWindow->setSize(Size);
    auto* pColumns = new QQuickItem(Result.m_pGameWindow);
    pColumns->setSize(QSizeF(200, Size.height()));
    Result.m_pSidebars = std::make_shared<quelm::gamewindow::TSidebarManager>(
        Environment.engine(), pColumns, static_cast<QQuickItem*>(nullptr));
    for (const auto& pSidebar : Result.m_pSidebars->sidebars())
    {
        pSidebar->sidebarItem()->setSize(QSizeF(176, Size.height()));
    }
    return Result;
}

// Rows of pictures the interface shows cut from strips, each at its size: the marker symbols and
// VIP icons their dialogs offer by picture alone, the flags over a creature (which may stand side
// by side whatever strip they come from) and the minimap's zoom pair. Each row is a Row item whose
// children are its pictures.
const char* const StripRowsDocument = R"(
import QtQuick 2.5
Column {
    spacing: 6
    Row {
        objectName: "minimapMarkers"
        spacing: 2
        Repeater { model: 20; Image { objectName: "marker" + index; source: "image://minimap-markers/" + index } }
    }
    Row {
        objectName: "vipIcons"
        spacing: 2
        Repeater { model: 11; Image { objectName: "vip" + index; source: "image://vip-icons/" + index } }
    }
    Row {
        objectName: "creatureFlags"
        spacing: 2
        Repeater {
            model: [ "speech/0", "speech/1", "speech/2", "speech/3", "speech/4", "speech/5", "speech/6",
                     "speech/7", "riskiness/0", "summon/0", "summon/1", "playerkiller/0", "playerkiller/1",
                     "playerkiller/2", "playerkiller/3", "playerkiller/4", "playerkiller/5", "party/0",
                     "party/1", "party/2", "party/3", "party/4", "party/5", "party/6", "party/7", "party/8",
                     "party/9", "guild/0", "guild/1", "guild/2", "guild/3", "guild/4" ]
            Image { objectName: modelData; source: "image://creaturestateflags-" + modelData }
        }
    }
    Row {
        objectName: "minimapZoom"
        spacing: 2
        Image { objectName: "zoomOut"; source: "/images/automap-button-zoomout-up.png" }
        Image { objectName: "zoomIn"; source: "/images/automap-button-zoomin-up.png" }
    }
}
)";

TEST(InterfacePicturesDrawingTest, NoTwoControlsOfARowLookAlike)
{
    quelm::test::TQmlDocumentEnvironment environment;
    QQuickWindow* pWindow = environment.window();
    const auto [pGameWindow, pSidebars] = gameWindowWithSidebars(environment, QSize(800, 600));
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

    QQmlComponent StripRowsComponent(environment.engine());
    StripRowsComponent.setData(StripRowsDocument, QUrl(QStringLiteral("qrc:/test/StripRows.qml")));
    auto* pStripRows = qobject_cast<QQuickItem*>(StripRowsComponent.create());
    ASSERT_NE(pStripRows, nullptr) << StripRowsComponent.errorString().toStdString();
    pStripRows->setParentItem(pGameWindow);
    pStripRows->setPosition(QPointF(220, 20));
    const struct
    {
        const char* name;
        int pictures;
    } StripRows[] = {{"minimapMarkers", 20}, {"vipIcons", 11}, {"creatureFlags", 32}, {"minimapZoom", 2}};
    std::vector<QList<QQuickItem*>> StripRowItems;
    for (const auto& StripRow : StripRows)
    {
        auto* pRow = pStripRows->findChild<QQuickItem*>(QLatin1String(StripRow.name));
        ASSERT_NE(pRow, nullptr) << StripRow.name;
        QList<QQuickItem*> Pictures;
        for (QQuickItem* pChild : pRow->childItems())
        {
            if (!pChild->objectName().isEmpty())
            {
                Pictures.append(pChild);
            }
        }
        ASSERT_EQ(Pictures.size(), StripRow.pictures) << StripRow.name;
        StripRowItems.push_back(Pictures);
    }
    // Every picture has arrived at its size: an empty cell would look like every other empty cell.
    const auto stripRowsLookalikes = [&](const QImage& Grab)
    {
        QStringList Pairs;
        for (std::size_t Index = 0; Index < StripRowItems.size(); ++Index)
        {
            for (QQuickItem* pPicture : StripRowItems[Index])
            {
                if (pPicture->width() <= 0)
                {
                    Pairs.append(pPicture->objectName() + QStringLiteral(" not shown"));
                }
            }
            Pairs += lookalikes(Grab, StripRowItems[Index]);
        }
        return Pairs;
    };

    QImage Grab;
    const bool Apart = quelm::test::waitUntil(
        [&]()
        {
            Grab = pWindow->grabWindow();
            return lookalikes(Grab, ButtonBar).isEmpty() && lookalikes(Grab, CombatControls).isEmpty() &&
                   lookalikes(Grab, InventorySlots).isEmpty() && stripRowsLookalikes(Grab).isEmpty();
        },
        10000);
    EXPECT_TRUE(Grab.save(picturesArtifactPath(QStringLiteral("interface-pictures"))));
    // A picture on a control stands out from its face by 3:1 or more; a disabled control's may fade.
    for (const QList<QQuickItem*>* pRow : {&ButtonBar, &CombatControls})
    {
        for (QQuickItem* pButton : *pRow)
        {
            if (pButton->isEnabled())
            {
                EXPECT_GE(quelm::test::signContrast(pictureOf(Grab, pButton), 1), 3.0)
                    << pButton->property("sourceUp").toString().toStdString();
            }
        }
    }
    EXPECT_TRUE(Apart) << "button bar: " << lookalikes(Grab, ButtonBar).join(", ").toStdString()
                       << "; combat controls: " << lookalikes(Grab, CombatControls).join(", ").toStdString()
                       << "; inventory: " << lookalikes(Grab, InventorySlots).join(", ").toStdString()
                       << "; pictures from strips: " << stripRowsLookalikes(Grab).join(", ").toStdString();
    // The marks that unjustified kills lead to, the first and the worse, differ at a glance at
    // their own size: in most of their pixels, not in a detail.
    const auto creatureFlag = [&](const char* pName)
    {
        const QList<QQuickItem*>& Flags = StripRowItems[2];
        const auto Found = std::find_if(Flags.begin(), Flags.end(),
                                        [&](const QQuickItem* pFlag)
                                        { return pFlag->objectName() == QLatin1String(pName); });
        return Found == Flags.end() ? QImage() : pictureOf(Grab, *Found);
    };
    const QImage FirstSkull = creatureFlag("playerkiller/3");
    const QImage WorseSkull = creatureFlag("playerkiller/4");
    EXPECT_EQ(FirstSkull.size(), QSize(11, 11));
    EXPECT_GT(differingPixels(FirstSkull, WorseSkull), FirstSkull.width() * FirstSkull.height() / 2);
    delete pStripRows;
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
    pPanels.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using quelm::test::contrastRatio;
using quelm::test::signContrast;
using quelm::test::VisibleContrast;

// Every button the interface marks with a sign rather than a picture, with its pressed face and,
// where it can be disabled, its disabled face.
const struct TSignButton
{
    const char* name;
    const char* enabled;
    const char* pressed;
    const char* disabled;
} SignButtons[] = {
    {"add a sidebar", "button-sidebar-add-up", "button-sidebar-add-down", "button-sidebar-add-disabled"},
    {"remove a sidebar", "button-sidebar-remove-up", "button-sidebar-remove-down",
     "button-sidebar-remove-disabled"},
    {"expert mode", "button-expert-up", "button-expert-down", "button-expert-disabled"},
    {"expert mode, small", "button-expert-small-up", "button-expert-small-down",
     "button-expert-small-disabled"},
    {"open a chat channel", "console-buttonnew-up", "console-buttonnew-down", nullptr},
    {"close a chat channel", "console-buttonclose-up", "console-buttonclose-down", nullptr},
    {"chat tabs left", "console-buttonleft-up", "console-buttonleft-down", nullptr},
    {"chat tabs left, flashing", "console-buttonleft-flash-up", "console-buttonleft-flash-down", nullptr},
    {"chat tabs left, updated", "console-buttonleft-update-up", "console-buttonleft-update-down", nullptr},
    {"chat tabs right", "console-buttonright-up", "console-buttonright-down", nullptr},
    {"chat tabs right, flashing", "console-buttonright-flash-up", "console-buttonright-flash-down", nullptr},
    {"chat tabs right, updated", "console-buttonright-update-up", "console-buttonright-update-down", nullptr},
    {"button bar menu", "button-menu-up", "button-menu-down", nullptr},
    {"shop, on the button bar and over the outfit and the mount", "button-storeicon-up",
     "button-storeicon-down", nullptr},
    {"minimap floor up", "automap-button-moveup-up", "automap-button-moveup-down", nullptr},
    {"minimap floor down", "automap-button-movedown-up", "automap-button-movedown-down", nullptr},
    {"widget close", "skin/classic/exit-button-small-up", "skin/classic/exit-button-small-down", nullptr},
    {"widget shrink", "skin/classic/min-button-small-up", "skin/classic/min-button-small-down", nullptr},
    {"widget grow", "skin/classic/max-button-small-up", "skin/classic/max-button-small-down", nullptr},
    {"widget grow, highlighted", "skin/classic/max-button-small-highlight-up",
     "skin/classic/max-button-small-highlight-down", nullptr},
    {"widget menu", "skin/classic/button-contextmenu-12x12-idle",
     "skin/classic/button-contextmenu-12x12-pressed", nullptr},
    {"widget expand", "skin/classic/button-expand-12x12-up", "skin/classic/button-expand-12x12-down",
     nullptr},
    {"container up a level", "skin/classic/container-level-up-up", "skin/classic/container-level-up-down",
     nullptr},
    {"container browse left", "container-browse-left-up", "container-browse-left-down", nullptr},
    {"container browse right", "container-browse-right-up", "container-browse-right-down", nullptr},
    {"scroll up", "skin/classic/scrollbar-buttonup-up", "skin/classic/scrollbar-buttonup-down", nullptr},
    {"scroll down", "skin/classic/scrollbar-buttondown-up", "skin/classic/scrollbar-buttondown-down",
     nullptr},
    {"scroll left", "skin/classic/scrollbar-buttonleft-up", "skin/classic/scrollbar-buttonleft-down",
     nullptr},
    {"scroll right", "skin/classic/scrollbar-buttonright-up", "skin/classic/scrollbar-buttonright-down",
     nullptr},
    {"slider left", "skin/classic/slider-buttonleft-up", "skin/classic/slider-buttonleft-down", nullptr},
    {"slider right", "skin/classic/slider-buttonright-up", "skin/classic/slider-buttonright-down", nullptr},
    {"drop-down", "skin/classic/button-dropdown-20x20-idle", "skin/classic/button-dropdown-20x20-pressed",
     nullptr},
    {"page left", "button-arrow-left-up", "button-arrow-left-down", nullptr},
    {"page right", "button-arrow-right-up", "button-arrow-right-down", nullptr},
    {"shop picture back", "skin/classic/button-storeimage-previous-up",
     "skin/classic/button-storeimage-previous-down", nullptr},
    {"shop picture on", "skin/classic/button-storeimage-next-up", "skin/classic/button-storeimage-next-down",
     nullptr},
    {"empty imbuing slot", "imbuing/imbuing-slot-empty", nullptr, nullptr},
};

// The speech flag over a creature (its last cell, the teacher's cap) on a dark ground; it has no
// button of its own, so its rim is the ground around it.
const struct TSignOnGround
{
    const char* name;
    const char* ground;
} SpeechFlagGrounds[] = {{"speechFlagOnDarkGround", "#262626"}};

// Whether every picture below the item has loaded.
bool allPicturesReady(QQuickItem* pRoot)
{
    constexpr int Ready = 1;
    for (const QQuickItem* pItem : pRoot->findChildren<QQuickItem*>())
    {
        const QVariant Status = pItem->property("status");
        if (Status.isValid() && Status.toInt() != Ready)
        {
            return false;
        }
    }
    return true;
}

// A line of a test document: the picture at the source, named after it.
QString namedPictureLine(const QString& Source)
{
    return QStringLiteral("    Image { objectName: \"%1\"; source: \"%1\" }\n").arg(Source);
}

// A test document of pictures in the environment's window of the given size, drawn once every
// picture has loaded, and the window's grab, saved under the name. Without a root item the failure
// says why.
struct TShownPictures
{
    std::unique_ptr<QQuickItem> m_pRoot;
    QImage m_Grab;
    std::string m_Failure;
};

TShownPictures showPictures(quelm::test::TQmlDocumentEnvironment& Environment, const QByteArray& Document,
                            const QSize& WindowSize, const QString& Name)
{
    TShownPictures Shown;
    QQmlComponent Component(Environment.engine());
    Component.setData(Document, QUrl(QStringLiteral("qrc:/test/%1.qml").arg(Name)));
    std::unique_ptr<QQuickItem> pRoot(qobject_cast<QQuickItem*>(Component.create()));
    if (pRoot == nullptr)
    {
        Shown.m_Failure = Component.errorString().toStdString();
        return Shown;
    }
    pRoot->setParentItem(Environment.window()->contentItem());
    pRoot->setPosition(QPointF(10, 10));
    // Every picture has arrived: a missing one would measure as a face without a sign.
    if (!Environment.showWindow(WindowSize.width(), WindowSize.height()) ||
        !quelm::test::waitUntil([&pRoot] { return allPicturesReady(pRoot.get()); }, 10000) ||
        !Environment.waitForFrames(2, 10000))
    {
        Shown.m_Failure = "the pictures were not drawn in time";
        return Shown;
    }
    Shown.m_Grab = Environment.window()->grabWindow();
    EXPECT_TRUE(Shown.m_Grab.save(picturesArtifactPath(Name)));
    Shown.m_pRoot = std::move(pRoot);
    return Shown;
}

QString signButtonSource(const char* pPicture)
{
    return QStringLiteral("/images/%1.png").arg(QLatin1String(pPicture));
}

// Every face of every sign button side by side, and the speech flag on its grounds.
QByteArray signButtonsDocument()
{
    QString Document = QStringLiteral("import QtQuick 2.5\nFlow {\n    width: 760\n    spacing: 4\n");
    for (const TSignButton& Button : SignButtons)
    {
        for (const char* pPicture : {Button.enabled, Button.pressed, Button.disabled})
        {
            if (pPicture != nullptr)
            {
                Document += namedPictureLine(signButtonSource(pPicture));
            }
        }
    }
    for (const TSignOnGround& Ground : SpeechFlagGrounds)
    {
        Document += QStringLiteral(
                        "    Rectangle { objectName: \"%1\"; color: \"%2\"; width: 15; height: 15\n"
                        "        Image { x: 2; y: 2; source: \"image://creaturestateflags-speech/7\" } }\n")
                        .arg(QLatin1String(Ground.name), QLatin1String(Ground.ground));
    }
    return (Document + QStringLiteral("}\n")).toUtf8();
}

// A sign on a button reads at a glance: its body stands out from the button's face by 4.5:1 or more,
// pressed or not, like text. A disabled button is plainly another: its sign stays in place, so the
// player sees what the button would do, but faint, below 3:1. The speech flag's cap reads whole on
// a dark ground.
TEST(InterfacePicturesDrawingTest, SignsStandOutFromTheirButtonsAndFadeWhenDisabled)
{
    quelm::test::TQmlDocumentEnvironment environment;
    quelm::shared::registerImagestripImageProviders(*environment.engine());
    const TShownPictures Shown =
        showPictures(environment, signButtonsDocument(), QSize(780, 400), QStringLiteral("button-signs"));
    ASSERT_NE(Shown.m_pRoot, nullptr) << Shown.m_Failure;
    const QImage& Grab = Shown.m_Grab;
    const auto pictureNamed = [&Shown](const QString& Name)
    { return Shown.m_pRoot->findChild<QQuickItem*>(Name, Qt::FindDirectChildrenOnly); };
    const auto contrastOf = [&](const char* pPicture, int Rim)
    {
        QQuickItem* pItem = pictureNamed(pPicture == nullptr ? QString() : signButtonSource(pPicture));
        EXPECT_NE(pItem, nullptr) << pPicture;
        return pItem == nullptr ? 0.0 : signContrast(pictureOf(Grab, pItem), Rim);
    };
    for (const TSignButton& Button : SignButtons)
    {
        SCOPED_TRACE(Button.name);
        EXPECT_GE(contrastOf(Button.enabled, 1), 4.5) << Button.enabled;
        if (Button.pressed != nullptr)
        {
            EXPECT_GE(contrastOf(Button.pressed, 1), 4.5) << Button.pressed;
        }
        if (Button.disabled != nullptr)
        {
            const double Disabled = contrastOf(Button.disabled, 1);
            EXPECT_LT(Disabled, 3.0) << Button.disabled;
            EXPECT_GE(Disabled, VisibleContrast) << Button.disabled;
        }
    }
    for (const TSignOnGround& Ground : SpeechFlagGrounds)
    {
        QQuickItem* pGround = pictureNamed(QLatin1String(Ground.name));
        ASSERT_NE(pGround, nullptr);
        EXPECT_GE(signContrast(pictureOf(Grab, pGround), 0), 4.5) << Ground.name;
    }
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
}

// The cells of a Side x Side grid, sampled from a picture, that its sign covers: those that differ
// visibly from its face, the colour most of its inside has. A band a tenth of the picture wide along
// its edges, where a frame lies, is left out.
std::vector<bool> signCells(const QImage& Picture, int Side)
{
    const int Edge = std::max(1, Picture.width() / 10);
    const QRect Inside = Picture.rect().adjusted(Edge, Edge, -Edge, -Edge);
    std::map<QRgb, int> Colours;
    for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y)
    {
        for (int X = Inside.left(); X <= Inside.right(); ++X)
        {
            ++Colours[Picture.pixel(X, Y)];
        }
    }
    const QRgb Face = std::max_element(Colours.begin(), Colours.end(),
                                       [](const auto& A, const auto& B) { return A.second < B.second; })
                          ->first;
    std::vector<bool> Cells(Side * Side, false);
    for (int Row = 0; Row < Side; ++Row)
    {
        for (int Column = 0; Column < Side; ++Column)
        {
            const QPoint At(Column * Picture.width() / Side, Row * Picture.height() / Side);
            Cells[Row * Side + Column] =
                Inside.contains(At) && contrastRatio(Picture.pixel(At), Face) >= VisibleContrast;
        }
    }
    return Cells;
}

// The share of the cells either sign covers that both cover: 1 for the same sign.
double sharedCells(const std::vector<bool>& First, const std::vector<bool>& Second)
{
    int Both = 0;
    int Either = 0;
    for (std::size_t Index = 0; Index < First.size(); ++Index)
    {
        Both += First[Index] && Second[Index] ? 1 : 0;
        Either += First[Index] || Second[Index] ? 1 : 0;
    }
    return Either == 0 ? 1.0 : double(Both) / Either;
}

// A shop picture that failed to load must not look like a ticked box (a player would read "owned"
// or "done"), nor the help marks of the option pages like a chosen radio button, which tells
// nothing about the help they hold. Each is compared with that mark at the same size.
TEST(InterfacePicturesDrawingTest, FailedPictureAndHelpMarksLookUnlikeChoiceMarks)
{
    const struct
    {
        const char* picture;
        const char* unlike;
    } Pairs[] = {
        {"/images/dynamic/dynamic-image-error.png", "/images/skin/classic/checkbox-checked.png"},
        {"/images/skin/classic/show-gui-help-grey.png", "/images/skin/classic/radiobutton-checked.png"},
        {"/images/skin/classic/show-gui-help-red.png", "/images/skin/classic/radiobutton-checked.png"},
        {"/images/skin/classic/show-gui-help-orange.png", "/images/skin/classic/radiobutton-checked.png"},
    };
    quelm::test::TQmlDocumentEnvironment environment;
    QString Document = QStringLiteral("import QtQuick 2.5\nRow {\n    spacing: 4\n");
    for (const auto& Pair : Pairs)
    {
        for (const char* pPicture : {Pair.picture, Pair.unlike})
        {
            Document += namedPictureLine(QLatin1String(pPicture));
        }
    }
    const TShownPictures Shown =
        showPictures(environment, (Document + QStringLiteral("}\n")).toUtf8(), QSize(300, 60),
                     QStringLiteral("help-and-failed-picture-marks"));
    ASSERT_NE(Shown.m_pRoot, nullptr) << Shown.m_Failure;
    const QImage& Grab = Shown.m_Grab;
    for (const auto& Pair : Pairs)
    {
        SCOPED_TRACE(Pair.picture);
        auto* pPicture = Shown.m_pRoot->findChild<QQuickItem*>(QLatin1String(Pair.picture));
        auto* pUnlike = Shown.m_pRoot->findChild<QQuickItem*>(QLatin1String(Pair.unlike));
        ASSERT_TRUE(pPicture != nullptr && pUnlike != nullptr);
        ASSERT_GT(pPicture->width(), 0);
        const int Side = static_cast<int>(pPicture->width());
        EXPECT_LT(sharedCells(signCells(pictureOf(Grab, pPicture), Side),
                              signCells(pictureOf(Grab, pUnlike), Side)),
                  0.5);
    }
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
}

namespace pictureWire = quelm::protobuf::protocol;
namespace pictureThing = quelm::assetgenerator::object;

// The sprite sheets of the run command's asset folder, where every object is painted as what it is,
// published to the documents the way the client publishes its texture provider. The sheets hold
// the same sprite ids in both styles, so the replay's appearance data finds its pictures here.
class TPictureSprites
{
public:
    explicit TPictureSprites(quelm::test::TQmlDocumentEnvironment& Environment)
        : m_pSpritesheets(std::make_shared<quelm::sprites::TSpritesheetManager>(
              std::make_shared<quelm::sprites::TSpritesheetDecompressorSynchronous>(),
              std::make_shared<quelm::sprites::TSpritesheetCache>(50)))
    {
        const quelm::assetgenerator::TAssetGenerator Generator(quelm::assetgenerator::ESpriteStyle::Pictures);
        for (std::size_t Index = 0; Index < Generator.spritesheets().size(); ++Index)
        {
            m_pSpritesheets->addCompressedSpritesheet(
                Generator.spritesheets()[Index].m_File,
                std::make_shared<::shared::TLZMACompressedReadOnlyMemoryBlob>(
                    Generator.packedSpritesheet(Index)));
        }
        m_pProvider = std::make_unique<quelm::renderer::TAppearanceInstanceSpriteInfoTextureProvider>(
            Environment.window(),
            std::make_shared<quelm::renderer::TAppearanceInstanceSpriteResolver>(m_pSpritesheets));
        Environment.engine()->rootContext()->setContextProperty(
            QString::fromLatin1(
                quelm::renderer::TAppearanceInstanceSpriteInfoTextureProvider::ContextPropertyName),
            m_pProvider.get());
    }

private:
    std::shared_ptr<quelm::sprites::TSpritesheetManager> m_pSpritesheets;
    std::unique_ptr<quelm::renderer::TAppearanceInstanceSpriteInfoTextureProvider> m_pProvider;
};

// The area of the grab where two grabs differ clearly; empty when they do not.
QRect changedArea(const QImage& Before, const QImage& After, const QRect& Within)
{
    QRect Area;
    for (int Y = Within.top(); Y <= Within.bottom(); ++Y)
    {
        for (int X = Within.left(); X <= Within.right(); ++X)
        {
            if (clearlyDiffer(Before.pixel(X, Y), After.pixel(X, Y)))
            {
                Area |= QRect(X, Y, 1, 1);
            }
        }
    }
    return Area;
}

// The player's backpack in the test world, opened in a container widget that draws its objects from
// the generated pictures: each object looks unlike the others and unlike an empty slot, and a
// stack's count sits in the slot's bottom right corner over its picture.
TEST(InterfacePicturesDrawingTest, ContainerObjectsDifferAndShowTheirCountBottomRight)
{
    quelm::test::TQmlDocumentEnvironment environment;
    quelm::test::TEnteredWorldReplay replay;
    TPictureSprites sprites(environment);
    QQuickWindow* pWindow = environment.window();
    const auto [pGameWindow, pSidebars] = gameWindowWithSidebars(environment, QSize(240, 360));
    quelm::gamewindow::TContainerStorageController containers(pSidebars, {}, pGameWindow);
    containers.setGameSession(replay.session());
    auto& handler = *replay.session()->getContainerProtocolMessageHandler();
    const auto openBackpack = [&](std::uint8_t Coins)
    {
        handler.handleContainerMessage(
            quelm::test::makeOpenContainer(
                0, pictureThing::Chest, "backpack", 8,
                {quelm::test::makeCumulativeObject(pictureThing::Coins, Coins),
                 quelm::test::makeObject(pictureThing::Ring), quelm::test::makeObject(pictureThing::Book),
                 quelm::test::makeObject(pictureThing::Letter), quelm::test::makeObject(pictureThing::Vial)})
                .GetExtension(pictureWire::GameserverMessageContainer::extension));
    };
    openBackpack(37);
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow, 10000));

    // The pictures of the first six slots: five objects and an empty slot.
    const auto pictureSlots = [&]()
    {
        QList<QQuickItem*> Viewers;
        for (QQuickItem* pMouseArea : quelm::test::itemsNamed(
                 containers.containerWidget(0)->widgetQuickItem(), QStringLiteral("containerMouseArea")))
        {
            Viewers.append(
                pMouseArea->parentItem()->findChild<QQuickItem*>(QStringLiteral("slotSpriteViewer")));
        }
        return Viewers.mid(0, 6);
    };
    ASSERT_EQ(pictureSlots().size(), 6);
    ASSERT_FALSE(pictureSlots().contains(nullptr));
    QImage Grab;
    const bool Apart = quelm::test::waitUntil(
        [&]()
        {
            Grab = pWindow->grabWindow();
            return lookalikes(Grab, pictureSlots()).isEmpty();
        },
        10000);
    EXPECT_TRUE(Grab.save(picturesArtifactPath(QStringLiteral("container-pictures"))));
    ASSERT_TRUE(Apart) << lookalikes(Grab, pictureSlots()).join(", ").toStdString();

    // Another count of the same picture: only the count changes, drawn at the bottom right, inside
    // the picture's square.
    openBackpack(48);
    QQuickItem* pCoins = pictureSlots().front();
    const QRect Coins =
        pCoins->mapRectToScene(QRectF(0, 0, pCoins->width(), pCoins->height())).toAlignedRect();
    QRect Count;
    ASSERT_TRUE(quelm::test::waitUntil(
        [&]()
        {
            const QImage Recount = pWindow->grabWindow();
            Count = changedArea(Grab, Recount, Coins.adjusted(-4, -4, 4, 4));
            return !Count.isEmpty() && lookalikes(Recount, pictureSlots()).isEmpty();
        },
        10000));
    EXPECT_TRUE(Coins.contains(Count))
        << Count.x() << "," << Count.y() << " " << Count.width() << "x" << Count.height();
    EXPECT_GE(Count.left(), Coins.left() + Coins.width() / 3);
    EXPECT_GE(Count.top(), Coins.top() + Coins.height() / 2);
    EXPECT_GE(Count.right(), Coins.right() - 4);
    EXPECT_GE(Count.bottom(), Coins.bottom() - 4);
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
    containers.setGameSession(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The horse of the outfit dialog's mount pane is a sprite of four fields; the pane shows all of
// it, filling most of its viewer, not the corner of one field.
TEST(InterfacePicturesDrawingTest, TheMountPaneShowsAMountLargerThanOneFieldWhole)
{
    quelm::test::TQmlDocumentEnvironment environment;
    quelm::test::TInstalledDialogStack dialogStack;
    quelm::test::TEnteredWorldReplay replay;
    TPictureSprites sprites(environment);
    quelm::shared::registerImagestripImageProviders(*environment.engine());
    quelm::gamewindow::TSelectOutfitDialogController dialog(quelm::test::TSessionServices::factory(),
                                                            environment.makeClientOptions(),
                                                            environment.engine(), environment.dialogParent());
    dialog.connectToGameSession(replay.session());
    pictureWire::GameserverMessageOutfit offer;
    offer.mutable_outfit()->set_outfit_id(quelm::assetgenerator::outfit::Citizen);
    auto* pOutfit = offer.add_available_outfits();
    pOutfit->set_outfit_id(quelm::assetgenerator::outfit::Citizen);
    pOutfit->set_name("Citizen");
    offer.set_mount_id(quelm::assetgenerator::outfit::Horse);
    auto* pMount = offer.add_available_mounts();
    pMount->set_outfit_id(quelm::assetgenerator::outfit::Horse);
    pMount->set_name("Horse");
    emit replay.session()->getPlayerProtocolMessageHandler()->showSelectOutfitDialog(
        std::make_shared<quelm::game::TSelectOutfitDialogData>(offer));
    ASSERT_TRUE(environment.showWindow(700, 500));
    ASSERT_NE(dialog.dialogQuickItem(), nullptr);
    QQuickItem* pViewer =
        dialog.dialogQuickItem()->findChild<QQuickItem*>(QStringLiteral("mountOutfitSpriteViewer"));
    ASSERT_NE(pViewer, nullptr);
    const QRect Pane =
        pViewer->mapRectToScene(QRectF(0, 0, pViewer->width(), pViewer->height())).toAlignedRect();
    QImage Grab;
    QRect Drawn;
    const bool Whole = quelm::test::waitUntil(
        [&]()
        {
            Grab = environment.window()->grabWindow();
            // The dialog's ground between the viewer and its frame.
            const QRgb Ground = Grab.pixel(Pane.left() - 4, Pane.top() - 4);
            Drawn = QRect();
            for (int Y = Pane.top(); Y <= Pane.bottom(); ++Y)
            {
                for (int X = Pane.left(); X <= Pane.right(); ++X)
                {
                    if (clearlyDiffer(Grab.pixel(X, Y), Ground))
                    {
                        Drawn |= QRect(X, Y, 1, 1);
                    }
                }
            }
            return Drawn.width() >= Pane.width() * 3 / 4 && Drawn.height() >= Pane.height() / 2;
        },
        10000);
    EXPECT_TRUE(Grab.save(picturesArtifactPath(QStringLiteral("outfit-dialog-mount"))));
    EXPECT_TRUE(Whole) << "the horse covers " << Drawn.width() << "x" << Drawn.height() << " of the "
                       << Pane.width() << "x" << Pane.height() << " viewer";
    EXPECT_TRUE(environment.warnings().isEmpty()) << environment.warnings().join('\n').toStdString();
    dialog.closeDialog();
    dialog.connectToGameSession(nullptr);
}

} // namespace
