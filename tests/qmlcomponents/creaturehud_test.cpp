/*
 * Checks how TCreatureHUDQmlRenderInfo turns a TCreatureHUDRecord, given through setRecord, into
 * the values the HUD document binds to. Those values are a health colour shaded by health, cover
 * and lightness, two lists of icon image URLs, and a health fraction. The last test counts change
 * signals to show that a property is reported only when its value differs from the previous one.
 */
#include "qmlcomponents/creaturehudqmlrenderinfo.h"
#include "quelmshared/imagestripurls.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>

namespace quelm::worldmap
{
namespace
{

TEST(CreatureHUDRenderInfo, HealthColourFollowsHealthCoverAndLight)
{
    struct TCase
    {
        const char* m_pName;
        quint8 m_Health;
        bool m_ShowBar;
        bool m_Covered;
        quint8 m_Lightness;
        QColor m_Expected;
    };
    // Worked colours: full health is green 192, 3 percent is dark red and 50 is yellow. A hidden
    // bar counts as full health, and cover turns the colour grey whatever the health. Lightness
    // 102 of 255 scales green 192 to 192 x 102 / 255 = 76.8, expected as 76.
    const TCase Cases[] = {
        {"full health", 100, true, false, 255, QColor(0, 192, 0)},
        {"dying", 3, true, false, 255, QColor(96, 0, 0)},
        {"half", 50, true, false, 255, QColor(192, 192, 0)},
        {"bar hidden counts as full", 3, false, false, 255, QColor(0, 192, 0)},
        {"covered is grey whatever the health", 3, true, true, 255, QColor(192, 192, 192)},
        {"in the dark", 100, true, false, 102, QColor(0, 76, 0)},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.m_pName);
        TCreatureHUDRecord Record;
        Record.m_HealthPercent = Case.m_Health;
        Record.m_ShowHealthBar = Case.m_ShowBar;
        Record.m_Covered = Case.m_Covered;
        Record.m_Lightness = Case.m_Lightness;
        TCreatureHUDQmlRenderInfo Info;
        Info.setRecord(Record);
        EXPECT_EQ(Info.healthColor(), Case.m_Expected) << Info.healthColor().name().toStdString();
    }
}

TEST(CreatureHUDRenderInfo, IconListsFollowTheirOrderAndTheSpeechIconStandsAlone)
{
    TCreatureHUDRecord Record;
    // Slots follow the order noted in the next test: summon 2, guild 3, party 4, player killer 5,
    // riskiness 6. Summon, guild, party and player killer show the cell one below their value, so
    // summon 2 gives summon/1 and party 4 gives party/3; riskiness 6 gives riskiness/0. Party and
    // player killer come before summon in the row, and guild and riskiness make the column.
    Record.m_Icons = {2, 0, 3, 4, 5, 6};
    TCreatureHUDQmlRenderInfo Info;
    Info.setRecord(Record);
    EXPECT_EQ(Info.horizontalCreatureIcons(),
              QStringList({"image://creaturestateflags-party/3", "image://creaturestateflags-playerkiller/4",
                           "image://creaturestateflags-summon/1"}));
    EXPECT_EQ(Info.verticalCreatureIcons(),
              QStringList({"image://creaturestateflags-guild/2", "image://creaturestateflags-riskiness/0"}));

    // A speech icon replaces the whole row: the other three flags drop out of it.
    Record.m_Icons[TCreatureHUDRecord::NpcSpeechIcon] = 1;
    Info.setRecord(Record);
    EXPECT_EQ(Info.horizontalCreatureIcons(), QStringList({"image://creaturestateflags-speech/0"}));
}

// A flag over a creature on the map shows the picture its value has in the battle list.
TEST(CreatureHUDRenderInfo, EachFlagShowsThePictureTheListsShow)
{
    struct TCase
    {
        const char* m_pName;
        std::array<quint8, 6> m_Icons; // summon, speech, guild, party, player killer, riskiness
        QStringList m_Horizontal;
        QStringList m_Vertical;
    };
    // Zero in a slot shows nothing. The top values 6, 10 and 5 map to the last cells 5, 9 and 4,
    // and party 11 lies beyond the party strip, so no party flag appears.
    const TCase Cases[] = {
        {"skull 4, party 4, guild 1",
         {0, 0, 1, 4, 4, 0},
         {shared::partyFlagImageUrl(4), shared::creaturePlayerKillerImageUrl(4)},
         {shared::guildFlagImageUrl(1)}},
        {"the last cell of each strip: skull 6, party 10, guild 5",
         {0, 0, 5, 10, 6, 0},
         {"image://creaturestateflags-party/9", "image://creaturestateflags-playerkiller/5"},
         {"image://creaturestateflags-guild/4"}},
        {"party 11 offers no party action and shows no flag",
         {0, 0, 0, 11, 5, 0},
         {shared::creaturePlayerKillerImageUrl(5)},
         {}},
        {"an NPC's speech category 1", {0, 1, 0, 0, 0, 0}, {shared::speechCategoryImageUrl(1)}, {}},
        {"summons and riskiness",
         {2, 0, 0, 0, 0, 1},
         {shared::summonTypeImageUrl(2)},
         {shared::riskinessFlagImageUrl(true)}},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.m_pName);
        TCreatureHUDRecord Record;
        Record.m_Icons = Case.m_Icons;
        TCreatureHUDQmlRenderInfo Info;
        Info.setRecord(Record);
        EXPECT_EQ(Info.horizontalCreatureIcons(), Case.m_Horizontal);
        EXPECT_EQ(Info.verticalCreatureIcons(), Case.m_Vertical);
    }
}

TEST(CreatureHUDRenderInfo, SignalsOnlyWhatChanged)
{
    TCreatureHUDQmlRenderInfo Info;
    QSignalSpy Name(&Info, &TCreatureHUDQmlRenderInfo::nameChanged);
    QSignalSpy Health(&Info, &TCreatureHUDQmlRenderInfo::healthPercentChanged);
    QSignalSpy Colour(&Info, &TCreatureHUDQmlRenderInfo::healthColorChanged);
    QSignalSpy Horizontal(&Info, &TCreatureHUDQmlRenderInfo::horizontalCreatureIconsChanged);
    QSignalSpy Vertical(&Info, &TCreatureHUDQmlRenderInfo::verticalCreatureIconsChanged);
    TCreatureHUDRecord Record;
    // A default record leaves every counted property as the info already holds it, so nothing is
    // reported.
    Info.setRecord(Record);
    EXPECT_EQ(Name.count() + Health.count() + Colour.count() + Horizontal.count(), 0);

    // Lightness alone shades the colour and leaves health untouched.
    Record.m_Lightness = 10;
    Info.setRecord(Record);
    EXPECT_EQ(Colour.count(), 1);
    EXPECT_EQ(Health.count(), 0);

    // One guild flag and a name give one signal on each icon list and on the name.
    Record.m_Icons[TCreatureHUDRecord::GuildFlagIcon] = 1;
    Record.m_Name = QStringLiteral("Alpha");
    Info.setRecord(Record);
    EXPECT_EQ(Name.count(), 1);
    EXPECT_EQ(Horizontal.count(), 1);
    EXPECT_EQ(Vertical.count(), 1);
    // healthPercent is the record's percent over 100 (20 reaches the document as 0.2), so 2.55
    // reflects the untouched record's default health of 255.
    EXPECT_DOUBLE_EQ(Info.healthPercent(), 2.55);
}

} // namespace
} // namespace quelm::worldmap
