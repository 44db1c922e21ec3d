// The prey and imbuing dialogs drawn in a real window over a replayed session fed with the
// server's prey and shrine messages: the slots in their states with the monsters' pictures, a
// picked monster, and the shrine's two modes, each grabbed as a picture and checked by its pixels.
#include "assetgenerator/generatedassets.h"
#include "enteredworldreplay.h"
#include "game/playerdata.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/imbuingdialogcontroller.h"
#include "gamewindow/preydialogcontroller.h"
#include "imbuing/imbuingprotocolmessagehandler.h"
#include "imbuing/imbuingstorage.h"
#include "prey/preyprotocolmessagehandler.h"
#include "prey/preystorage.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "session/sessionservices.h"
#include "support/contrast.h"
#include "support/sidebarwidgetmessages.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <set>

namespace quelm::gamewindow
{
namespace
{

namespace objects = assetgenerator::object;
namespace pp = protobuf::protocol;

QString dialogArtifactPath(const QString& Name)
{
    return test::drawingArtifactPath(QStringLiteral(QUELM_TEST_ARTIFACT_DIR), Name);
}

// The colours inside an item's rectangle of a grab.
std::set<QRgb> coloursWithin(const QImage& Image, const QQuickItem* pItem)
{
    const QRectF Rect = pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height()));
    std::set<QRgb> Colours;
    for (int Y = int(Rect.top()); Y < int(Rect.bottom()) && Y < Image.height(); ++Y)
    {
        for (int X = int(Rect.left()); X < int(Rect.right()) && X < Image.width(); ++X)
        {
            Colours.insert(Image.pixel(X, Y) & 0xFFFFFF);
        }
    }
    return Colours;
}

QQuickItem* itemNamed(QQuickItem* pRoot, const QString& Name)
{
    return pRoot == nullptr ? nullptr : test::itemsNamed(pRoot, Name).value(0);
}

QRect sceneRectOf(const QQuickItem* pItem)
{
    return pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height())).toAlignedRect();
}

class PreyAndImbuingDialogsTest : public ::testing::Test
{
protected:
    PreyAndImbuingDialogsTest()
        : m_pOptions((quelm::shared::registerImagestripImageProviders(*m_Environment.engine()),
                      m_Environment.makeClientOptions())),
          m_Prey(m_pOptions, m_Environment.engine(), m_Environment.dialogParent()),
          m_Imbuing(test::TSessionServices::factory(), m_pOptions, m_Environment.engine(),
                    m_Environment.dialogParent())
    {
        m_Exposed = m_Environment.showWindow(1000, 700);
        m_Replay.session()->getPlayerData()->setHasReachedMain(1);
        m_Replay.session()->getPlayerData()->setBankBalance(100000);
        m_Prey.connectToGameSession(m_Replay.session());
        m_Imbuing.connectToGameSession(m_Replay.session());
    }
    ~PreyAndImbuingDialogsTest() override
    {
        m_Prey.connectToGameSession(nullptr);
        m_Imbuing.connectToGameSession(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void SetUp() override { ASSERT_TRUE(m_Exposed); }
    void TearDown() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // Two drawn frames after the state just set, saved.
    QImage grab(const QString& Name)
    {
        QQuickWindow* pWindow = m_Environment.window();
        int Frames = 0;
        const auto Connection =
            QObject::connect(pWindow, &QQuickWindow::frameSwapped, [&Frames]() { ++Frames; });
        for (const int Wanted : {1, 2})
        {
            pWindow->update();
            test::waitUntil([&Frames, Wanted]() { return Frames >= Wanted; });
        }
        QObject::disconnect(Connection);
        const QImage Image = pWindow->grabWindow();
        EXPECT_TRUE(Image.save(dialogArtifactPath(Name))) << Name.toStdString();
        return Image;
    }
    void click(const QQuickItem* pItem)
    {
        QTest::mouseClick(m_Environment.window(), Qt::LeftButton, {},
                          pItem->mapToScene(QPointF(pItem->width() / 2, pItem->height() / 2)).toPoint());
    }
    void receivePrey(const pp::GameserverMessage& Envelope)
    {
        m_Replay.session()->getPreyProtocolMessageHandler()->handlePreyDataMessage(
            Envelope.GetExtension(pp::GameserverMessagePreyData::extension));
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::TEnteredWorldReplay m_Replay;
    test::TInstalledDialogStack m_DialogStack;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    TPreyDialogController m_Prey;
    TImbuingDialogController m_Imbuing;
    bool m_Exposed = false;
};

TEST_F(PreyAndImbuingDialogsTest, PreySlotsShowTheirStatesAndAPickedMonster)
{
    receivePrey(test::makePreyActive(0, {"Rotworm", assetgenerator::outfit::Plain}, 2, 25, 6, 5400));
    receivePrey(test::makePreySelection(1, {{"Rat", assetgenerator::outfit::Plain},
                                            {"Wolf", assetgenerator::outfit::Citizen},
                                            {"Bear", assetgenerator::outfit::Plain}}));
    receivePrey(test::makePreyLocked(2, 0));
    for (quint8 Slot = 0; Slot < 3; ++Slot)
    {
        m_Replay.session()->getPreyStorage()->markSlotReceived(Slot);
    }
    m_Replay.session()->getPreyStorage()->setBonusRerollAmount(2);
    m_Prey.showDialog();
    QQuickItem* pDialog = m_Prey.dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);
    QQuickItem* pActive = itemNamed(pDialog, QStringLiteral("preyView0"));
    QQuickItem* pSelecting = itemNamed(pDialog, QStringLiteral("preyView1"));
    QQuickItem* pLocked = itemNamed(pDialog, QStringLiteral("preyView2"));
    ASSERT_TRUE(pActive && pSelecting && pLocked);
    QImage Picture = grab(QStringLiteral("prey-dialog"));
    // Every text reads: the slots' captions, a regular price struck through beside the one asked.
    EXPECT_EQ(test::textsReadingBelow(Picture, pDialog, 4.5), "");
    // The shop's cart on the button for more bonus rerolls, and the time left on the active
    // slot's bar, read.
    QQuickItem* pMoreRerolls = itemNamed(pDialog, QStringLiteral("getMoreBonusRerollsButton"));
    ASSERT_NE(pMoreRerolls, nullptr);
    EXPECT_GE(test::signContrast(Picture.copy(sceneRectOf(pMoreRerolls)), 1), 3.0);
    QQuickItem* pTimeLeft = itemNamed(pActive, QStringLiteral("timeLeftText"));
    ASSERT_NE(pTimeLeft, nullptr);
    EXPECT_FALSE(pTimeLeft->property("text").toString().isEmpty());
    EXPECT_GE(test::inkOnGround(Picture, sceneRectOf(pTimeLeft)).contrast, 4.5);
    // Three views of their own width side by side, and the dialog's border around them.
    const qreal ViewsWidth = itemNamed(pDialog, QStringLiteral("preyViewsLayout"))->width();
    EXPECT_DOUBLE_EQ(pLocked->x() + pLocked->width(), ViewsWidth);
    EXPECT_DOUBLE_EQ(pActive->width(), 213);
    EXPECT_DOUBLE_EQ(pDialog->width(), ViewsWidth + 2 * 16);
    // Centred once the three views have widened it.
    EXPECT_NEAR(pDialog->x(), (1000 - pDialog->width()) / 2, 1);
    // The active slot shows its monster, the others their empty frame.
    QQuickItem* pMonster = itemNamed(pActive, QStringLiteral("preyMonsterDisplay"));
    ASSERT_NE(pMonster, nullptr);
    EXPECT_TRUE(pMonster->isVisible());
    EXPECT_TRUE(pMonster->property("filled").toBool());
    EXPECT_FALSE(itemNamed(pLocked, QStringLiteral("preyMonsterDisplay"))->isVisible());
    EXPECT_TRUE(itemNamed(pLocked, QStringLiteral("noPreyImage"))->isVisible());
    QQuickItem* pPermanently = itemNamed(pLocked, QStringLiteral("unlockPermanentlyButton"));
    QQuickItem* pTemporarily = itemNamed(pLocked, QStringLiteral("unlockTemporarilyButton"));
    EXPECT_TRUE(pPermanently->isVisible());
    EXPECT_TRUE(pTemporarily->isVisible());
    EXPECT_DOUBLE_EQ(pPermanently->height(), pTemporarily->height());
    const std::set<QRgb> UnlockColours = coloursWithin(Picture, pPermanently);
    EXPECT_TRUE(std::any_of(UnlockColours.begin(), UnlockColours.end(),
                            [](QRgb Colour)
                            { return qBlue(Colour) > 100 && qBlue(Colour) > qRed(Colour) + 60; }));

    // A click on the second monster picks it: the cell is marked and the confirm button opens.
    QQuickItem* pConfirm = itemNamed(pSelecting, QStringLiteral("confirmSelection"));
    EXPECT_FALSE(pConfirm->isEnabled());
    QQuickItem* pCell = itemNamed(pSelecting, QStringLiteral("monsterCell1"));
    ASSERT_NE(pCell, nullptr);
    const std::set<QRgb> Before = coloursWithin(Picture, pCell);
    click(pCell);
    EXPECT_TRUE(pConfirm->isEnabled());
    EXPECT_EQ(pSelecting->property("selectedPreymonsterName").toString(), QStringLiteral("Wolf"));
    Picture = grab(QStringLiteral("prey-dialog-picked"));
    EXPECT_EQ(test::textsReadingBelow(Picture, pDialog, 4.5), "");
    EXPECT_NE(coloursWithin(Picture, pCell), Before);
}

TEST_F(PreyAndImbuingDialogsTest, ShrineShowsTheChoiceAndTheImbuedSlot)
{
    imbuing::TImbuement Strike;
    Strike.id = 1;
    Strike.name = QStringLiteral("Basic Strike");
    Strike.description = QStringLiteral("Raises the chance of a critical hit.");
    Strike.group = QStringLiteral("Strike");
    Strike.iconId = 1;
    Strike.durationSeconds = 72000;
    Strike.astralSourcesNeeded = {{objects::Crystal, 5, QStringLiteral("Glowing Crystals")}};
    Strike.goldCost = 5000;
    // More than the player has: its price is shown as beyond the balance.
    Strike.protectionGoldCost = 250000;
    Strike.successRate = 0.9;
    imbuing::TImbuementSlot Imbued;
    Imbued.imbuement = Strike;
    Imbued.imbuement.id = 9;
    Imbued.imbuement.name = QStringLiteral("Vampirism");
    Imbued.imbuement.group = QStringLiteral("Vampirism");
    Imbued.imbuement.iconId = 2;
    Imbued.remainingSeconds = 36000;
    Imbued.clearingGoldCost = 15000;
    Imbued.empty = false;
    m_Replay.session()->getImbuingStorage()->setImbuingData(
        objects::Ring, {imbuing::TImbuementSlot{}, Imbued}, {Strike}, {{objects::Crystal, 7, {}}});
    emit m_Replay.session()->getImbuingProtocolMessageHandler()->requestShowOrRefreshImbuingDialog();
    // The dialog is made once the messages of the turn are handled.
    QCoreApplication::processEvents();
    QQuickItem* pDialog = m_Imbuing.dialogQuickItem();
    ASSERT_NE(pDialog, nullptr);
    // The player data tells of the gold at the next turn of the event loop.
    ASSERT_TRUE(test::waitUntil([this] { return m_Imbuing.totalGoldBalance() == 100000; }));
    QQuickItem* pImbue = itemNamed(pDialog, QStringLiteral("imbueButton"));
    QQuickItem* pClear = itemNamed(pDialog, QStringLiteral("clearButton"));
    EXPECT_TRUE(pImbue->isVisible());
    EXPECT_TRUE(pImbue->isEnabled());
    EXPECT_FALSE(pClear->isVisible());
    QImage Picture = grab(QStringLiteral("imbuing-dialog-choice"));
    // Every text reads: the frames' captions, the protection's price beyond the balance.
    QQuickItem* pProtectionPrice = itemNamed(pDialog, QStringLiteral("protectionPriceView"));
    ASSERT_NE(pProtectionPrice, nullptr);
    EXPECT_TRUE(pProtectionPrice->property("tooLowBalance").toBool());
    EXPECT_EQ(test::textsReadingBelow(Picture, pDialog, 4.5), "");
    // The imbue button's picture: its purple face.
    std::set<QRgb> ButtonColours = coloursWithin(Picture, pImbue);
    EXPECT_TRUE(std::any_of(ButtonColours.begin(), ButtonColours.end(),
                            [](QRgb Colour)
                            { return qRed(Colour) > 150 && qBlue(Colour) > 150 && qGreen(Colour) < 140; }));

    click(itemNamed(pDialog, QStringLiteral("imbuementSlot1")));
    EXPECT_FALSE(pImbue->isVisible());
    EXPECT_TRUE(pClear->isVisible());
    QQuickItem* pTimeLeft = itemNamed(pDialog, QStringLiteral("timeLeftProgressBar"));
    ASSERT_NE(pTimeLeft, nullptr);
    // The layouts give the bar its width when the next frame is polished.
    Picture = grab(QStringLiteral("imbuing-dialog-imbued"));
    EXPECT_EQ(test::textsReadingBelow(Picture, pDialog, 4.5), "");
    EXPECT_GE(pTimeLeft->width(), 279);
    ButtonColours = coloursWithin(Picture, pClear);
    EXPECT_TRUE(std::any_of(ButtonColours.begin(), ButtonColours.end(),
                            [](QRgb Colour)
                            { return qRed(Colour) > 200 && qGreen(Colour) < 150 && qBlue(Colour) < 150; }));
    // Half of the twenty hours are left: the bar's left half is orange, its right half not.
    const QPointF BarLeft = pTimeLeft->mapToScene(QPointF(pTimeLeft->width() / 4, pTimeLeft->height() / 2));
    const QPointF BarRight =
        pTimeLeft->mapToScene(QPointF(pTimeLeft->width() * 3 / 4, pTimeLeft->height() / 2));
    const auto isOrange = [](QRgb Colour)
    {
        const QColor Shade(Colour);
        return Shade.hsvHue() >= 15 && Shade.hsvHue() <= 40 && Shade.hsvSaturation() > 150 &&
               Shade.value() > 120;
    };
    EXPECT_TRUE(isOrange(Picture.pixel(BarLeft.toPoint())));
    EXPECT_FALSE(isOrange(Picture.pixel(BarRight.toPoint())));
    // The time left lies half on the orange fill, half on the empty bar, and reads on both.
    QQuickItem* pTimeLeftText = itemNamed(pTimeLeft, QStringLiteral("timeLeftText"));
    ASSERT_NE(pTimeLeftText, nullptr);
    const QRect Text = sceneRectOf(pTimeLeftText);
    const QRect OnFill(Text.topLeft(), QSize(Text.width() / 2 - 1, Text.height()));
    const QRect OnEmpty(QPoint(Text.center().x() + 2, Text.top()), Text.bottomRight());
    ASSERT_TRUE(isOrange(test::inkOnGround(Picture, OnFill).ground));
    ASSERT_FALSE(isOrange(test::inkOnGround(Picture, OnEmpty).ground));
    EXPECT_GE(test::inkOnGround(Picture, OnFill).contrast, 4.5);
    EXPECT_GE(test::inkOnGround(Picture, OnEmpty).contrast, 4.5);
}

} // namespace
} // namespace quelm::gamewindow
