// The cooldown bar's controller on the real bar document, with a spell storage and a clock of the test.
#include "gamewindow/cooldownbarcontroller.h"
#include "gamewindow/cooldownprogressdataforqml.h"

#include "game/spellstorage.h"
#include "game/spelltable.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "qmlcomponents/tooltipquickitem.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "support/objectsbuilt.h"

#include <gtest/gtest.h>

#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <limits>
#include <memory>

namespace
{

using quelm::gamewindow::TCooldownBarController;

// Repeated delegates are found through the item tree only.
void collectItems(QQuickItem* pItem, const QString& Name, QList<QQuickItem*>& Found)
{
    // Walks depth-first and appends a match before searching its own children, so Found keeps tree
    // order; the tests below rely on that order, with the four group strips before any spell
    // strip.
    for (QQuickItem* pChild : pItem->childItems())
    {
        if (pChild->objectName() == Name)
        {
            Found.append(pChild);
        }
        collectItems(pChild, Name, Found);
    }
}

// Builds the real CooldownBar.qml under the window's content item and wraps it in a controller;
// the spell storage and the clock m_Now reach the controller only through startSession.
class CooldownBarTest : public ::testing::Test
{
protected:
    CooldownBarTest()
    {
        quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
        m_pBar = quelm::qmlcomponents::createQmlItem(
            QUrl(QStringLiteral("qrc:/qmlcomponents/CooldownBar.qml")), m_Environment.engine(),
            m_Environment.window()->contentItem(), nullptr);
        m_pController = std::make_unique<TCooldownBarController>(m_pBar);
    }

    ~CooldownBarTest() override
    {
        // The controller holds m_pBar, so it goes first; the warning check runs after both are
        // gone, so warnings raised during teardown fail the test too.
        m_pController.reset();
        delete m_pBar;
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // A list can come back wrapped in a QJSValue, which is turned into a variant list first; each
    // entry is then read as a QObject pointer, and an entry that is not an object gives null.
    QList<QObject*> entries(const char* pProperty) const
    {
        QVariant Value = m_pBar->property(pProperty);
        if (Value.userType() == qMetaTypeId<QJSValue>())
        {
            Value = Value.value<QJSValue>().toVariant();
        }
        QList<QObject*> Result;
        for (const QVariant& Entry : Value.toList())
        {
            Result.append(Entry.value<QObject*>());
        }
        return Result;
    }

    // Finds the Repeater by its object name and reads its count, the number of delegates it has
    // made.
    int delegates(const char* pRepeater) const
    {
        return m_pBar->findChild<QObject*>(QString::fromLatin1(pRepeater))->property("count").toInt();
    }

    void startSession()
    {
        // The clock lambda reads m_Now on every call, so a test moves time forward just by
        // changing m_Now.
        m_pController->connectToSpellStorage(m_pStorage, [this] { return m_Now; });
    }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    QQuickItem* m_pBar = nullptr;
    std::unique_ptr<TCooldownBarController> m_pController;
    std::shared_ptr<quelm::game::TSpellStorage> m_pStorage = std::make_shared<quelm::game::TSpellStorage>();
    // Milliseconds on the test's clock, advanced only by hand.
    qint64 m_Now = 100000;
};

TEST_F(CooldownBarTest, AtStartTheFourGroupsAreIdleAndNoSpellIsShown)
{
    // The four group entries exist before any session is connected.
    const QList<QObject*> Groups = entries("spellGroupCooldowns");
    ASSERT_EQ(Groups.size(), 4);
    for (int Index = 0; Index < 4; ++Index)
    {
        EXPECT_EQ(Groups[Index]->property("sourceURL").toString(),
                  QStringLiteral("image://spellgroup-icons/%1").arg(Index));
        EXPECT_EQ(Groups[Index]->property("remainingDurationMilliseconds").toInt(), 0);
        // An idle group has 0 remaining over a total of 1.
        EXPECT_EQ(Groups[Index]->property("totalDurationMilliseconds").toInt(), 1);
    }
    EXPECT_EQ(Groups[0]->property("tooltip").toString(), qtTrId("spellcooldown_spell_attack"));
    EXPECT_EQ(delegates("spellGroupCooldownsRepeater"), 4);
    EXPECT_EQ(delegates("spellCooldownsRepeater"), 0);
    QList<QQuickItem*> Shades;
    collectItems(m_pBar, QStringLiteral("cooldownShade"), Shades);
    ASSERT_EQ(Shades.size(), 4);
    EXPECT_TRUE(Shades[0]->isVisible());
}

TEST_F(CooldownBarTest, ListsAreRebuiltOnceAtTheFrameAfterAChange)
{
    startSession();
    const auto& Table = quelm::game::getSpellTable();
    ASSERT_FALSE(Table.empty());
    const quint8 SpellId = Table.begin()->first;
    m_pStorage->setSpellCooldown(SpellId, m_Now + 2000);
    // Group ids count from 1: group 2 shows at index 1 below.
    m_pStorage->setSpellGroupCooldown(2, m_Now, m_Now + 1000);
    m_pController->updateCooldowns();
    QList<QObject*> Spells = entries("spellCooldowns");
    ASSERT_EQ(Spells.size(), 1);
    EXPECT_EQ(Spells[0]->property("remainingDurationMilliseconds").toInt(), 2000);
    // The tooltip text takes the spell's words and its cooldown in whole seconds, cooldown / 1000.
    EXPECT_EQ(Spells[0]->property("tooltip").toString(), qtTrId("spellcooldown_individual_spell")
                                                             .arg(Table.begin()->second.words)
                                                             .arg(Table.begin()->second.cooldown / 1000));
    EXPECT_EQ(entries("spellGroupCooldowns")[1]->property("remainingDurationMilliseconds").toInt(), 1000);
    EXPECT_EQ(delegates("spellCooldownsRepeater"), 1);

    QObject* pFirst = entries("spellGroupCooldowns")[0];
    m_Now += 10;
    m_pController->updateCooldowns();
    // Only 10 ms passed and no cooldown started or ended, so the same entry object must still be
    // in the list.
    EXPECT_EQ(entries("spellGroupCooldowns")[0], pFirst) << "nothing changed, nothing rebuilt";

    // The clock is now 1510 ms past the start, beyond the group's end at 1000, so its remaining
    // time is 0.
    m_Now += 1500;
    m_pController->updateCooldowns();
    EXPECT_EQ(entries("spellGroupCooldowns")[1]->property("remainingDurationMilliseconds").toInt(), 0)
        << "the ended group cooldown is dropped and the bar rebuilt";

    // With a null storage and clock, the spells' list is emptied while the groups keep theirs.
    m_pController->connectToSpellStorage(nullptr, nullptr);
    EXPECT_TRUE(entries("spellCooldowns").isEmpty());
    EXPECT_EQ(entries("spellGroupCooldowns").size(), 4) << "the groups keep their last list";
}

// Cooldowns that change while their icons are shown, as a server's burst of them does: the icons
// and their delegates stay and their strips start again from what remains; only a spell that
// starts or ends makes the spells' list anew.
TEST_F(CooldownBarTest, ChangedCooldownsRestartTheIconsTheBarHas)
{
    startSession();
    const quint8 SpellId = quelm::game::getSpellTable().begin()->first;
    m_pStorage->setSpellCooldown(SpellId, m_Now + 2000);
    m_pStorage->setSpellGroupCooldown(2, m_Now, m_Now + 1000);
    m_pController->updateCooldowns();
    const QList<QObject*> Groups = entries("spellGroupCooldowns");
    const QList<QObject*> Spells = entries("spellCooldowns");
    ASSERT_EQ(Groups.size(), 4);
    ASSERT_EQ(Spells.size(), 1);
    QList<QQuickItem*> Strips;
    collectItems(m_pBar, QStringLiteral("cooldownProgress"), Strips);
    // Four group strips plus the one spell strip.
    ASSERT_EQ(Strips.size(), 5);
    QSignalSpy SpellRestarted(Spells[0], SIGNAL(restarted()));

    {
        // Counts the objects built within this scope; 0 means the update reused the existing
        // entries and delegates.
        const quelm::test::TObjectsBuilt Built;
        m_Now += 500;
        // Group 3 starts now and lasts 4000 ms, so it shows at index 2 with 4000 remaining.
        m_pStorage->setSpellGroupCooldown(3, m_Now, m_Now + 4000);
        m_pStorage->setSpellCooldown(SpellId, m_Now + 3000);
        m_pController->updateCooldowns();
        EXPECT_EQ(Built.count(), 0);
    }
    // A bar made anew would have destroyed the entries and strips read below.
    ASSERT_EQ(entries("spellGroupCooldowns"), Groups);
    ASSERT_EQ(entries("spellCooldowns"), Spells);
    EXPECT_EQ(SpellRestarted.count(), 1);
    EXPECT_EQ(Spells[0]->property("remainingDurationMilliseconds").toInt(), 3000);
    EXPECT_EQ(Groups[2]->property("remainingDurationMilliseconds").toInt(), 4000);
    // Group 2 had 1000 ms from the start; 500 ms later 500 remain, which is also why its strip
    // restarts at 500 / 1000 = 0.5.
    EXPECT_EQ(Groups[1]->property("remainingDurationMilliseconds").toInt(), 500);
    QList<QQuickItem*> StripsAfter;
    collectItems(m_pBar, QStringLiteral("cooldownProgress"), StripsAfter);
    ASSERT_EQ(StripsAfter, Strips);
    // The group's strip starts again from the half that remains.
    EXPECT_DOUBLE_EQ(Strips[1]->property("startFraction").toDouble(), 0.5);
    // Its animation starts again too: over the next moments it runs down from there, where the
    // first one would still be near the full strip.
    QTest::qWait(200);
    // After 200 ms the strip that restarted at 0.5 has run below 0.45.
    EXPECT_LT(Strips[1]->property("remainingFraction").toDouble(), 0.45);

    // The spell's cooldown ends: the spells' list is new, and empty.
    m_Now += 3500;
    // The clock is now 4000 ms past the start: past the spell's end at 3500 but not group 3's at
    // 4500, so only the spells' list changes.
    m_pController->updateCooldowns();
    EXPECT_TRUE(entries("spellCooldowns").isEmpty());
    EXPECT_EQ(entries("spellGroupCooldowns"), Groups);
}

TEST(CooldownProgressData, DurationsBeyondAnIntStayLongCooldowns)
{
    // The largest int, 2147483647.
    constexpr qint64 Largest = std::numeric_limits<int>::max();
    struct TCase
    {
        const char* m_pName;
        qint64 m_Given;
        int m_Kept;
    };
    // Values above the largest int are kept as that int, and a negative value as 0.
    for (const TCase& Case :
         {TCase{"an ordinary cooldown", 1500, 1500}, TCase{"the largest int", Largest, int(Largest)},
          // The longest delay a server message can carry (32 bits unsigned).
          TCase{"a server delay above 2^31", 3000000000LL, int(Largest)},
          TCase{"just past 2^32", (qint64(1) << 32) + 5, int(Largest)},
          TCase{"an end already passed", -20, 0}})
    {
        // The arguments are icon URL, remaining milliseconds, total milliseconds and tooltip; both
        // durations get the same value here.
        quelm::gamewindow::TCooldownProgressDataForQML Entry(QString(), Case.m_Given, Case.m_Given,
                                                             QString());
        EXPECT_EQ(Entry.remainingDurationMilliseconds(), Case.m_Kept) << Case.m_pName;
        EXPECT_EQ(Entry.totalDurationMilliseconds(), Case.m_Kept) << Case.m_pName;
    }
}

TEST_F(CooldownBarTest, AGroupDelayAboveTwoToTheThirtyFirstShowsAsRunning)
{
    startSession();
    // Group 1 shows at index 0; its 3000000000 ms delay is above the largest int and is kept as
    // 2147483647.
    m_pStorage->setSpellGroupCooldown(1, m_Now, m_Now + 3000000000LL);
    m_pController->updateCooldowns();
    QObject* pAttack = entries("spellGroupCooldowns").value(0);
    ASSERT_NE(pAttack, nullptr);
    EXPECT_EQ(pAttack->property("remainingDurationMilliseconds").toInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(pAttack->property("totalDurationMilliseconds").toInt(), std::numeric_limits<int>::max());
}

TEST_F(CooldownBarTest, ABadTotalShowsNoCooldown)
{

    // A total of 0 or below gives a strip that starts at 0 with no width, even with 500 ms
    // remaining.
    for (const int Total : {0, -100})
    {
        QList<QObject*> Entries{
            new quelm::gamewindow::TCooldownProgressDataForQML(QString(), 500, Total, QString())};
        // The list is set on the bar directly, without the controller; the test owns the entries.
        m_pBar->setProperty("spellCooldowns", QVariant::fromValue(Entries));
        QList<QQuickItem*> Strips;
        collectItems(m_pBar, QStringLiteral("cooldownProgress"), Strips);
        // The four group icons come first.
        ASSERT_EQ(Strips.size(), 5);
        // The last strip belongs to the single spell entry, after the four group strips.
        QQuickItem* pProgress = Strips.last();
        EXPECT_DOUBLE_EQ(pProgress->property("startFraction").toDouble(), 0.0) << Total;
        EXPECT_DOUBLE_EQ(pProgress->property("width").toDouble(), 0.0) << Total;
        // The property is cleared before the entries are deleted, so no delegate is still bound to
        // a deleted entry.
        m_pBar->setProperty("spellCooldowns", QVariant());
        qDeleteAll(Entries);
    }
}

TEST_F(CooldownBarTest, AFullStripStartsAsWideAsItsIconAndEveryIconTellsItsTooltip)
{
    // A shown window is needed for layout, frames and the mouse moves below.
    ASSERT_TRUE(m_Environment.showWindow(600, 100));
    QList<QObject*> Entries{
        new quelm::gamewindow::TCooldownProgressDataForQML(QStringLiteral("image://spell-icons/0"), 1000000,
                                                           1000000, QStringLiteral("Running")),
        new quelm::gamewindow::TCooldownProgressDataForQML(QStringLiteral("image://spellgroup-icons/1"), 0,
                                                           1000, QStringLiteral("Ready"))};
    m_pBar->setProperty("spellCooldowns", QVariant::fromValue(Entries));
    // Laid out only when the window polishes, before its next frame.
    QSignalSpy Swapped(m_Environment.window(), &QQuickWindow::frameSwapped);
    // Asks for a frame and waits up to five seconds for it to be swapped, so the layout has run.
    m_Environment.window()->update();
    ASSERT_TRUE(Swapped.wait(5000));

    QList<QQuickItem*> Strips;
    collectItems(m_pBar, QStringLiteral("cooldownProgress"), Strips);
    // Four group strips and then the two entries, so Strips[4] is the running spell and Strips[5]
    // the ready one.
    ASSERT_EQ(Strips.size(), 6);
    QQuickItem* pRunning = Strips[4];
    const QQuickItem* pBackground = pRunning->parentItem();
    // A spell icon is narrower than the frame picture, whose width its cell has until the row
    // lays it out: the strip runs under the icon, inside the one-pixel frame of its cell.
    const QQuickItem* pCell = pBackground->parentItem();
    // The background is 2 pixels narrower than its cell, one pixel of frame on each side.
    EXPECT_EQ(pBackground->width(), pCell->width() - 2);
    EXPECT_LE(pRunning->width(), pBackground->width());
    // Remaining equals total, so the strip starts at nearly its background's full width; the 1%
    // margin leaves room for the animation having begun.
    EXPECT_GT(pRunning->width(), pBackground->width() * 0.99);
    // The ready entry has 0 remaining, so its strip has no width.
    EXPECT_EQ(Strips[5]->width(), 0.0);

    QList<QQuickItem*> Tooltips;
    collectItems(m_pBar, QStringLiteral("cooldownTooltip"), Tooltips);
    ASSERT_EQ(Tooltips.size(), 6);
    const QStringList Texts{QStringLiteral("Running"), QStringLiteral("Ready")};
    for (int Index = 0; Index < 2; ++Index)
    {
        // Tooltips 4 and 5 belong to the two entries, in the order they were given.
        auto* pTooltip = qobject_cast<quelm::qmlcomponents::TTooltipQuickItem*>(Tooltips[4 + Index]);
        ASSERT_NE(pTooltip, nullptr);
        EXPECT_EQ(pTooltip->text(), Texts[Index]);
        EXPECT_EQ(pTooltip->parentItem()->size(), pTooltip->size()) << "over the whole framed icon";
        // A zero delay lets the tooltip show within the wait below.
        pTooltip->setDelayInMs(0);
        // Moving first to the window's far corner makes the next move to the tooltip's centre a
        // fresh arrival over it.
        QTest::mouseMove(m_Environment.window(), QPoint(599, 99));
        QTest::mouseMove(m_Environment.window(),
                         pTooltip->mapRectToScene(pTooltip->boundingRect()).center().toPoint());
        EXPECT_TRUE(QTest::qWaitFor([&] { return pTooltip->tooltipVisible(); }, 2000)) << Index;
    }
    // The pointer leaves the tooltips before the list is cleared and its entries deleted.
    QTest::mouseMove(m_Environment.window(), QPoint(599, 99));
    m_pBar->setProperty("spellCooldowns", QVariant());
    qDeleteAll(Entries);
}

} // namespace
