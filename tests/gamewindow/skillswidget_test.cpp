// The skills widget: the values, colours, bars and tooltips of its rows, and its controller on the
// real document with its menu and saved options.
#include "gamewindow/skillswidgetcontroller.h"

#include "config/clientoptions.h"
#include "game/playerdata.h"
#include "gamewindow/numbertexts.h"
#include "gamewindow/skillsrows.h"
#include "qmldocumentenvironment.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtQuick/QQuickItem>

#include <memory>

namespace
{

using quelm::game::TPlayerData;
using quelm::gamewindow::skillsRowValues;

// Loaded row items are found through the item tree only.
QQuickItem* skillsItemNamed(QQuickItem* pItem, const QString& Name)
{
    // Searches depth first: each child is compared before its own descendants are searched, and
    // the first match wins. It returns nullptr when no item in the subtree has the name.
    for (QQuickItem* pChild : pItem->childItems())
    {
        if (pChild->objectName() == Name)
        {
            return pChild;
        }
        if (QQuickItem* pFound = skillsItemNamed(pChild, Name))
        {
            return pFound;
        }
    }
    return nullptr;
}
using quelm::gamewindow::TSkillsRowContext;
using quelm::gamewindow::TSkillsRowValues;
using quelm::gamewindow::TSkillsWidgetController;
using quelm::gamewindow::TSkillsWidgetEntryData;

// The wording of the texts with placeholders that these rows fill.
quelm::test::TTestTranslator skillsTexts()
{
    // Callers keep the returned translator in a local for the whole test, so qtTrId resolves these
    // ids while the checks run. Ids missing from this table are always compared through qtTrId on
    // both sides, so those checks hold whatever the ids resolve to.
    return quelm::test::TTestTranslator(
        {{"no_stamina_left_tooltip", "No stamina left."},
         {"stamina_left_malus_tooltip", "Stamina %1, experience lowered."},
         {"stamina_left_tooltip", "Stamina %1."},
         {"stamina_left_premium_tooltip", "Stamina %1 with bonus."},
         {"time_hours_and_minutes", "%1 h %2 min"},
         {"skill_progress_tooltip", "%1 % to go"},
         {"x_of_y_foos_left_tooltips", "%1 of %2 %3"},
         {"exp_to_levelup_tooltip", "%1 to the next level"},
         {"exp_to_levelup_progress_tooltip", "%1 to the next level, %2 per hour, %3"},
         {"xp_gain_default_tooltip", "Rate %1, base %2 %."},
         {"xp_gain_lowlevel_tooltip", " Low level %1 %."},
         {"xp_gain_hunting_bonus_tooltip", " Hunting x%1 for %2."},
         {"xp_gain_hunting_malus_tooltip", " Hunting x%1."}});
}

// One stamina boundary: the minutes to set, the id of the tooltip expected, the bar colour and the
// expected fill of the bar.
struct TStaminaCase
{
    int minutes;
    const char* pTooltipId;
    QColor barColour;
    // The fill is the minutes over 2520, so 840 gives 1/3; the last two cases show it never
    // exceeds 1.0.
    double progress;
};

class SkillsStamina : public ::testing::TestWithParam<TStaminaCase>
{
};

TEST_P(SkillsStamina, ChoosesTooltipAndBarColourByTheMinutesLeft)
{
    const auto Texts = skillsTexts();
    TPlayerData PlayerData(0, 0);
    PlayerData.setStamina(GetParam().minutes);
    const TSkillsRowValues Row = skillsRowValues(quelm::gamewindow::SkillsRowStamina, PlayerData, {});
    // Only the wording before the first '%' is compared, because the placeholder is filled with a
    // time. For example, "Stamina %1." gives the prefix "Stamina ".
    EXPECT_TRUE(Row.tooltip.startsWith(qtTrId(GetParam().pTooltipId).section(QLatin1Char('%'), 0, 0)))
        << Row.tooltip.toStdString();
    EXPECT_EQ(Row.progressColour, GetParam().barColour);
    EXPECT_DOUBLE_EQ(Row.progress, GetParam().progress);
}

// The cases sit on both sides of each boundary. 0 minutes is red with the no-stamina text, up to
// 840 is dark red with the malus text, 841 to 2400 is orange with the plain text, and 2401 upwards
// is green with the premium text.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, SkillsStamina,
    ::testing::Values(TStaminaCase{0, "no_stamina_left_tooltip", QColor(255, 0, 0), 0.0},
                      TStaminaCase{840, "stamina_left_malus_tooltip", QColor(192, 0, 0), 840.0 / 2520},
                      TStaminaCase{841, "stamina_left_tooltip", QColor(192, 96, 0), 841.0 / 2520},
                      TStaminaCase{2400, "stamina_left_tooltip", QColor(192, 96, 0), 2400.0 / 2520},
                      TStaminaCase{2401, "stamina_left_premium_tooltip", QColor(0, 255, 0), 2401.0 / 2520},
                      TStaminaCase{2520, "stamina_left_premium_tooltip", QColor(0, 255, 0), 1.0},
                      // More than the bar holds still fills it only once.
                      TStaminaCase{3000, "stamina_left_premium_tooltip", QColor(0, 255, 0), 1.0}));

struct TSkillColourCase
{
    // Used as the suffix of the generated test name by the name generator below.
    const char* pName;
    quint16 value;
    quint16 base;
    TSkillsWidgetEntryData::EValueColorType colour;
    QString bonusText;
};

class SkillsValueColour : public ::testing::TestWithParam<TSkillColourCase>
{
};

TEST_P(SkillsValueColour, ComparesTheSkillWithItsBase)
{
    const auto Texts = skillsTexts();
    TPlayerData PlayerData(0, 0);
    // The last argument, 30, is the progress percent. It gives a fill of 0.3 and a tooltip of "70
    // % to go" (100 - 30).
    PlayerData.setSkill(quelm::gamewindow::SkillsRowShielding, GetParam().value, GetParam().base, 30);
    const TSkillsRowValues Row = skillsRowValues(quelm::gamewindow::SkillsRowShielding, PlayerData, {});
    EXPECT_EQ(Row.valueColour, GetParam().colour);
    // The bonus text is "value = base" followed by the signed difference, and it is empty when the
    // two are equal. For example, 35 against 40 gives "35 = 40 -5".
    EXPECT_EQ(quelm::gamewindow::skillBonusText(GetParam().value, GetParam().base), GetParam().bonusText);
    const QString Progress = qtTrId("skill_progress_tooltip").arg(70);
    EXPECT_EQ(Row.tooltip,
              GetParam().bonusText.isEmpty() ? Progress : GetParam().bonusText + "\n" + Progress);
    EXPECT_DOUBLE_EQ(Row.progress, 0.3);
    EXPECT_EQ(Row.progressColour, QColor(0, 192, 0));
}

TEST(SkillsProgressColour, OnlyTheFightingSkillsFillInGreenMagicLevelStaysRed)
{
    TPlayerData PlayerData(0, 0);
    // Each kind gets the same 40/40 skill at 30 %, so only the bar colour differs: dark red for
    // magic level, green for the others.
    const std::pair<int, QColor> Cases[] = {
        {quelm::gamewindow::SkillsRowMagicLevel, QColor(192, 0, 0)},
        {quelm::gamewindow::SkillsRowShielding, QColor(0, 192, 0)},
        {quelm::gamewindow::SkillsRowFishing, QColor(0, 192, 0)},
    };
    for (const auto& [Kind, Colour] : Cases)
    {
        // The same player data is reused; each pass overwrites only the skill of its own kind
        // before reading that row.
        PlayerData.setSkill(Kind, 40, 40, 30);
        const TSkillsRowValues Row = skillsRowValues(Kind, PlayerData, {});
        EXPECT_DOUBLE_EQ(Row.progress, 0.3) << Kind;
        EXPECT_EQ(Row.progressColour, Colour) << Kind;
    }
}

// The generator turns each case's pName into the test name, so a failure reads as, for example,
// Skills/SkillsValueColour.ComparesTheSkillWithItsBase/Lowered.
INSTANTIATE_TEST_SUITE_P(
    Skills, SkillsValueColour,
    ::testing::Values(
        TSkillColourCase{"Raised", 45, 40, TSkillsWidgetEntryData::MODIFIER_POSITIVE, "45 = 40 +5"},
        TSkillColourCase{"Lowered", 35, 40, TSkillsWidgetEntryData::MODIFIER_NEGATIVE, "35 = 40 -5"},
        TSkillColourCase{"LoweredToZero", 0, 40, TSkillsWidgetEntryData::MODIFIER_ZERO, "0 = 40 -40"},
        TSkillColourCase{"Plain", 40, 40, TSkillsWidgetEntryData::DEFAULT, QString()}),
    [](const ::testing::TestParamInfo<TSkillColourCase>& Info) { return std::string(Info.param.pName); });

TEST(SkillsRows, FoodOfZeroIsHungryAndCapacityIsShownInWholeUnits)
{
    const auto Texts = skillsTexts();
    TPlayerData PlayerData(0, 0);
    // A food time of zero shows as "00:00" and switches the tooltip to the hungry text.
    PlayerData.setFoodTime(0);
    TSkillsRowValues Row = skillsRowValues(quelm::gamewindow::SkillsRowFood, PlayerData, {});
    EXPECT_EQ(Row.value, QStringLiteral("00:00"));
    EXPECT_EQ(Row.tooltip, qtTrId("food_hungry_tooltip"));

    // 123456 is shown as "1,234": the row divides by 100, drops the remainder and groups the
    // thousands.
    PlayerData.setFreeCapacity(123456);
    // A negative total capacity appears as "0" in the tooltip's "of" part.
    PlayerData.setTotalCapacity(-5);
    Row = skillsRowValues(quelm::gamewindow::SkillsRowCapacity, PlayerData, {});
    EXPECT_EQ(Row.value, QStringLiteral("1,234"));
    EXPECT_EQ(Row.tooltip, qtTrId("x_of_y_foos_left_tooltips").arg("1,234", "0", qtTrId("capacity")));
}

TEST(SkillsRows, ExperienceTooltipNeedsAGainToForecastTheLevel)
{
    const auto Texts = skillsTexts();
    TPlayerData PlayerData(0, 0);
    PlayerData.setLevel(1);
    PlayerData.setExperience(0);
    // With the default context the tooltip is the plain level-up text with "0".
    EXPECT_EQ(skillsRowValues(quelm::gamewindow::SkillsRowExperience, PlayerData, {}).tooltip,
              qtTrId("exp_to_levelup_tooltip").arg(QStringLiteral("0")));
    TSkillsRowContext NoGain;
    NoGain.experiencePerMinute = 0;
    // A gain of zero per minute still gives the plain text, so only a positive gain switches to
    // the forecast below.
    const TSkillsRowValues Row = skillsRowValues(quelm::gamewindow::SkillsRowExperience, PlayerData, NoGain);
    EXPECT_TRUE(Row.tooltip.startsWith(qtTrId("exp_to_levelup_tooltip").section(QLatin1Char('%'), 0, 0)));
    TSkillsRowContext Gaining;
    Gaining.experiencePerMinute = 10;
    EXPECT_TRUE(
        skillsRowValues(quelm::gamewindow::SkillsRowExperience, PlayerData, Gaining)
            .tooltip.startsWith(qtTrId("exp_to_levelup_progress_tooltip").section(QLatin1Char('%'), 0, 0)));
}

TEST(SkillsRows, ExperienceGainRateOfExactlyOneHundredIsPlain)
{
    const auto Texts = skillsTexts();
    TPlayerData PlayerData(0, 0);
    // Default gain factors give exactly 100, which keeps the default colour.
    EXPECT_EQ(quelm::gamewindow::experienceGainRate(PlayerData.getExperienceGainFactors()), 100);
    EXPECT_EQ(skillsRowValues(quelm::gamewindow::SkillsRowExperienceGain, PlayerData, {}).valueColour,
              TSkillsWidgetEntryData::DEFAULT);
    // These five factors together give 225, which is above 100 and so is shown in the positive
    // colour.
    PlayerData.setExperienceGainFactors(1.0, 0.0, 0.5, 0.0, 1.5);
    const TSkillsRowValues Row = skillsRowValues(quelm::gamewindow::SkillsRowExperienceGain, PlayerData, {});
    EXPECT_EQ(Row.value, QStringLiteral("225%"));
    EXPECT_EQ(Row.valueColour, TSkillsWidgetEntryData::MODIFIER_POSITIVE);
    // Without premium the hunting bonus never reads a negative time.
    EXPECT_FALSE(Row.tooltip.contains(QLatin1Char('-')));
}

TEST(SkillsRows, SpeedFollowsThePlayersCreatureAgainstTheReportedBase)
{
    TPlayerData PlayerData(0, 0);
    // The reported speed and base are both 220. The row instead takes the current speed from the
    // context and compares it with the reported base.
    PlayerData.setSpeedAndBaseSpeed(220, 220);
    TSkillsRowContext Context;
    Context.currentSpeed = 250;
    const TSkillsRowValues Row = skillsRowValues(quelm::gamewindow::SkillsRowSpeed, PlayerData, Context);
    EXPECT_EQ(Row.value, QStringLiteral("250"));
    EXPECT_EQ(Row.valueColour, TSkillsWidgetEntryData::MODIFIER_POSITIVE);
    // 250 against a base of 220 gives "+30", in the same format as the skill bonus text.
    EXPECT_EQ(Row.tooltip, QStringLiteral("250 = 220 +30"));
    // Building the row leaves the player data's own speed at 220.
    EXPECT_EQ(PlayerData.getSpeed().value, 220);
}

class SkillsWidgetControllerTest : public ::testing::Test
{
protected:
    SkillsWidgetControllerTest()
    {
        // The game window item sits under the window's content item. The controller's widget item
        // is then parented to it so the document is part of a real scene.
        m_pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
        m_pOptions = m_Environment.makeClientOptions();
        quelm::config::TSkillsWidgetOptions Options;
        // The options start with only the level's bar hidden. Row 0's bar is therefore off, and
        // the saved options hold one entry until the widget saves again.
        Options.invisibleProgressBars = {quelm::gamewindow::SkillsRowLevel};
        m_pOptions->setSkillsWidgetOptions(Options);
        m_pController =
            std::make_unique<TSkillsWidgetController>(m_pOptions, m_pGameWindow, m_Environment.engine());
        m_pController->widgetQuickItem()->setParentItem(m_pGameWindow);
        m_pController->widgetQuickItem()->setSize(QSizeF(180, 400));
        quelm::gamewindow::TWidgetMenuHost Host;
        // Each menu request replaces m_Menu with a fresh snapshot, so the tests reopen the menu to
        // see changed check marks.
        Host.showMenu = [this](std::vector<quelm::gamewindow::TCheckableMenuEntry> Entries)
        { m_Menu = std::move(Entries); };
        m_pController->setMenuHost(Host);
    }

    ~SkillsWidgetControllerTest() override
    {
        // The controller goes first and deferred deletions are flushed next. Objects released with
        // deleteLater are thus destroyed, and any warnings they raise are collected, before the
        // warnings are checked.
        m_pController.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    TSkillsWidgetEntryData* row(int Index) const
    {
        // The model holds QObject pointers; the cast relies on every entry being a
        // TSkillsWidgetEntryData.
        return static_cast<TSkillsWidgetEntryData*>(m_pController->skillsModel().at(Index));
    }

    // The menu's checkable entries for the progress bars, in menu order.
    std::vector<quelm::gamewindow::TCheckableMenuEntry*> barEntries()
    {
        std::vector<quelm::gamewindow::TCheckableMenuEntry*> Entries;
        // Skips the first two entries (the rest-experience counter and the separator) and the last
        // two. A 15-entry menu gives indices 2 to 12, which is 11 bar entries. Writing Index + 2 <
        // size avoids unsigned underflow on a menu shorter than two.
        for (std::size_t Index = 2; Index + 2 < m_Menu.size(); ++Index)
        {
            Entries.push_back(&m_Menu[Index]);
        }
        return Entries;
    }

    // Declared first, so it is destroyed last, after the controller and the options that were made
    // from it.
    quelm::test::TQmlDocumentEnvironment m_Environment;
    QQuickItem* m_pGameWindow = nullptr;
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions;
    std::unique_ptr<TSkillsWidgetController> m_pController;
    std::vector<quelm::gamewindow::TCheckableMenuEntry> m_Menu;
};

TEST_F(SkillsWidgetControllerTest, DocumentShowsOneLoadedRowPerDescriptor)
{
    QQuickItem* pItem = m_pController->widgetQuickItem();
    EXPECT_EQ(pItem->property("widgetController").value<QObject*>(), m_pController.get());
    // The document must declare these signals, since the controller talks to it through them.
    for (const char* pSignal : {"rightButtonClicked()", "beforeTooltipShow()", "openStoreWithXpBoost()"})
    {
        EXPECT_GE(pItem->metaObject()->indexOfSignal(pSignal), 0) << pSignal;
    }
    // The model and the document's repeater must agree on the 31 rows.
    ASSERT_EQ(m_pController->skillsModel().size(), 31);
    QObject* pRepeater = pItem->findChild<QObject*>(QStringLiteral("skillsRepeater"));
    ASSERT_NE(pRepeater, nullptr);
    EXPECT_EQ(pRepeater->property("count").toInt(), 31);
    EXPECT_EQ(row(0)->caption(), qtTrId("level"));
    EXPECT_EQ(row(1)->caption(),
              quelm::gamewindow::joinLengthVariants({qtTrId("experience"), qtTrId("experience_short")}));
    // Row 3 carries the separator with the experience boost button.
    EXPECT_EQ(row(3)->separatorType(), TSkillsWidgetEntryData::XP_BOOST_BUTTON);
    // The stored options hide the level's bar; the stamina's shows.
    EXPECT_FALSE(row(0)->progressBarVisible());
    EXPECT_TRUE(row(10)->progressBarVisible());
    QQuickItem* pBoostButton = skillsItemNamed(pItem, QStringLiteral("storeXpBoostButton"));
    ASSERT_NE(pBoostButton, nullptr);
    // The boost button exists in the document but starts hidden.
    EXPECT_FALSE(pBoostButton->isVisible());
}

TEST_F(SkillsWidgetControllerTest, MenuHidesAndShowsBarsAndClosingSavesThem)
{
    QMetaObject::invokeMethod(m_pController->widgetQuickItem(), "rightButtonClicked");
    // The 15 entries are the counter, a separator, 11 bar entries and two entries after them. The
    // last entry is checked only while no bar is hidden, so it starts unchecked because the
    // level's bar is off.
    ASSERT_EQ(m_Menu.size(), 15U);
    EXPECT_EQ(m_Menu.front().text, qtTrId("rest_exp_counter"));
    EXPECT_TRUE(m_Menu[1].separator);
    EXPECT_FALSE(m_Menu.back().checked);
    auto Bars = barEntries();
    ASSERT_EQ(Bars.size(), 11U);
    // The first bar entry is the level's, unchecked because of the stored options.
    EXPECT_FALSE(Bars.front()->checked);
    // Showing the level's bar leaves no bar hidden, which the reopened menu reports through its
    // last entry.
    Bars.front()->triggered(true);
    QMetaObject::invokeMethod(m_pController->widgetQuickItem(), "rightButtonClicked");
    EXPECT_TRUE(m_Menu.back().checked);
    for (auto* pEntry : barEntries())
    {
        // Hiding every bar puts all 11 into the widget's own options.
        pEntry->triggered(false);
    }
    QMetaObject::invokeMethod(m_pController->widgetQuickItem(), "rightButtonClicked");
    EXPECT_FALSE(m_Menu.back().checked);
    EXPECT_EQ(m_pController->widgetOptions().invisibleProgressBars.size(), 11U);
    // Triggering the last entry shows every bar again and empties the hidden list.
    m_Menu.back().triggered(true);
    EXPECT_TRUE(row(0)->progressBarVisible());
    EXPECT_TRUE(m_pController->widgetOptions().invisibleProgressBars.empty());
    // The client options learn of it only when the widget saves.
    EXPECT_EQ(m_pOptions->skillsWidgetOptions().invisibleProgressBars.size(), 1U);
    m_pController->saveWidgetOptions();
    EXPECT_TRUE(m_pOptions->skillsWidgetOptions().invisibleProgressBars.empty());
}

} // namespace
