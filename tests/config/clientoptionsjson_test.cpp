/*
 * Tests the JSON reading and writing of TClientOptions and its groups, and the signals of their
 * setters, with no file helper behind them. Most reading rules are tables: TReadCase pairs one
 * small document with a check on what was read; TBadLayoutCase pairs a bad sidebar layout with the
 * layout kept and the members that must each be told in one log line; TContentHeightCase gives the
 * bound of every widget's content height. Other tests count the written members, read a written
 * layout back, check that a hotkey failure keeps the groups already read, check which setters emit
 * and in what order, and check the control scheme lookups and the added global shortcuts.
 */
#include "config/clientoptions.h"

#include "support/logcollector.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <vector>

namespace quelm::config
{
namespace
{

QJsonDocument documentWith(const char* pJson)
{
    // All callers pass valid JSON; fromJson of invalid text would give a null document.
    return QJsonDocument::fromJson(QByteArray(pJson));
}

std::unique_ptr<TClientOptions> readOptions(const char* pJson)
{
    // No parent and no file helper: fromJson works on the given document alone and nothing is
    // saved.
    auto options = std::make_unique<TClientOptions>(nullptr, nullptr);
    options->fromJson(documentWith(pJson));
    return options;
}

TEST(ClientOptionsJson, EmptyDocumentKeepsEveryDefault)
{
    const auto options = readOptions("{}");
    const TClientOptions defaults(nullptr, nullptr);
    // Comparing toJson covers every group at once, not only the members named below.
    EXPECT_EQ(options->toJson(), defaults.toJson());
    EXPECT_EQ(options->graphicsOptions(), TGraphicsOptions());
    EXPECT_EQ(options->battleListWidgetOptions(), TBattleListWidgetOptions());
    EXPECT_TRUE(options->useProtectedNetworkRoute());
    // The control scheme a default object holds is left smart click.
    EXPECT_EQ(options->generalOptions()->getControlScheme(), EControlScheme::LeftSmartClick);
}

TEST(ClientOptionsJson, EmptyGraphicsObjectTakesTheReadFallbacks)
{
    // A graphics object that is present but empty gives each member the value checked below.
    const auto options = readOptions(R"({"graphicsOptions": {}})");
    const TGraphicsOptions& graphics = options->graphicsOptions();
    EXPECT_EQ(graphics.renderer, 0);
    EXPECT_FALSE(graphics.lightEffects);
    EXPECT_FLOAT_EQ(graphics.ambientLight, 0.0f);
    EXPECT_FLOAT_EQ(graphics.levelSeparator, 0.0f);
    EXPECT_EQ(graphics.frameRateLimit, 50);
    EXPECT_TRUE(graphics.frameRateLimitEnabled);
    EXPECT_TRUE(graphics.vSync);
}

struct TReadCase
{
    const char* name;
    const char* json;
    // Runs the expectations on the options that were read; name becomes the test's name suffix.
    std::function<void(const TClientOptions&)> check;
};

class ClientOptionsReadRule : public ::testing::TestWithParam<TReadCase>
{
};

TEST_P(ClientOptionsReadRule, Applies)
{
    const auto options = readOptions(GetParam().json);
    GetParam().check(*options);
}

// Worked bounds: renderer 7 reads as 0; frame rate 5 becomes 10, 500 becomes 200 and 60.5 becomes
// 10; ambient light 150 becomes 1.0; control scheme 9 gives index 2; keyboard delay -50 gives 0;
// map height 100 becomes 176 and 70000 becomes 65535; minimap zoom 350 becomes 2.0 and -300
// becomes -1.0, with the file value 100 read as 1.0.
INSTANTIATE_TEST_SUITE_P(
    Table, ClientOptionsReadRule,
    ::testing::Values(
        TReadCase{"RendererSevenIsAutomatic", R"({"graphicsOptions": {"renderer": 7}})",
                  [](const TClientOptions& o) { EXPECT_EQ(o.graphicsOptions().renderer, 0); }},
        TReadCase{"FrameRateBelowRange", R"({"graphicsOptions": {"frameRateLimit": 5}})",
                  [](const TClientOptions& o) { EXPECT_EQ(o.graphicsOptions().frameRateLimit, 10); }},
        TReadCase{"FrameRateAboveRangeIsNotWrapped", R"({"graphicsOptions": {"frameRateLimit": 500}})",
                  [](const TClientOptions& o) { EXPECT_EQ(o.graphicsOptions().frameRateLimit, 200); }},
        TReadCase{"AmbientLightAboveRange", R"({"graphicsOptions": {"ambientLight": 150}})",
                  [](const TClientOptions& o) { EXPECT_FLOAT_EQ(o.graphicsOptions().ambientLight, 1.0f); }},
        TReadCase{"FractionIsNoInteger", R"({"graphicsOptions": {"frameRateLimit": 60.5}})",
                  [](const TClientOptions& o) { EXPECT_EQ(o.graphicsOptions().frameRateLimit, 10); }},
        TReadCase{"ControlSchemeAboveRange", R"({"generalOptions": {"controlScheme": 9}})",
                  [](const TClientOptions& o) { EXPECT_EQ(o.generalOptions()->controlSchemeIndex(), 2); }},
        TReadCase{"ControlSchemeBelowRange", R"({"generalOptions": {"controlScheme": -1}})",
                  [](const TClientOptions& o)
                  {
                      // Index -1 is raised to 0, which is the Classic scheme.
                      EXPECT_EQ(o.generalOptions()->controlSchemeIndex(), 0);
                      EXPECT_EQ(o.generalOptions()->getControlScheme(), EControlScheme::Classic);
                  }},
        TReadCase{"NegativeKeyboardDelay", R"({"generalOptions": {"keyboardDelay": -50}})",
                  [](const TClientOptions& o) { EXPECT_EQ(o.generalOptions()->keyboardDelayMillis(), 0); }},
        TReadCase{"InPlaceGroupKeepsMissingMembers", R"({"generalOptions": {"autoChase": "yes"}})",
                  [](const TClientOptions& o)
                  {
                      // "yes" is no boolean, so autoChase reads false; rotateWithCtrl is missing
                      // from the group and keeps its true value.
                      EXPECT_FALSE(o.generalOptions()->autoChase());
                      EXPECT_TRUE(o.generalOptions()->rotateWithCtrl());
                  }},
        TReadCase{"MapWindowHeightMinimum", R"({"gameWindowOptions": {"mapWindowHeight": 100}})",
                  [](const TClientOptions& o) { EXPECT_EQ(o.gameWindowOptions().mapWindowHeight, 176); }},
        TReadCase{"MapWindowHeightIsNotWrapped", R"({"gameWindowOptions": {"mapWindowHeight": 70000}})",
                  [](const TClientOptions& o) { EXPECT_EQ(o.gameWindowOptions().mapWindowHeight, 65535); }},
        TReadCase{"GeometryIsReplacedWhole",
                  R"({"gameWindowOptions": {"clientWindowPositionX": -5, "clientWindowPositionY": 7,
                      "clientWindowHeight": 600}})",
                  [](const TClientOptions& o)
                  {
                      // The geometry comes from the four members alone: x -5 becomes 0, y stays 7,
                      // the missing width is 0 and the height is 600.
                      EXPECT_EQ(o.gameWindowOptions().clientWindowGeometry, QRect(0, 7, 0, 600));
                      // Reading also sets the last-written window options to what was read.
                      EXPECT_EQ(o.lastWrittenGameWindowOptions(), o.gameWindowOptions());
                  }},
        TReadCase{"ZoomAboveRange", R"({"gameWindowOptions": {"minimapZoomLevel": 350}})",
                  [](const TClientOptions& o)
                  { EXPECT_FLOAT_EQ(o.gameWindowOptions().minimapZoomLevel, 2.0f); }},
        TReadCase{"ZoomBelowRange", R"({"gameWindowOptions": {"minimapZoomLevel": -300}})",
                  [](const TClientOptions& o)
                  { EXPECT_FLOAT_EQ(o.gameWindowOptions().minimapZoomLevel, -1.0f); }},
        TReadCase{"BattleListFirstKnownKeyThenAge",
                  R"({"battleListWidgetOptions": {"battleListSortOrder":
                      ["nonsense", "byNameDescending", "byAgeDescending"]}})",
                  [](const TClientOptions& o)
                  {
                      // "nonsense" is skipped, the first known key is kept and the rest are
                      // dropped, here byAgeDescending; ByAgeAscending is then appended.
                      EXPECT_EQ(o.battleListWidgetOptions().battleListSortOrder,
                                std::vector<EBattleListSortKey>({EBattleListSortKey::ByNameDescending,
                                                                 EBattleListSortKey::ByAgeAscending}));
                      // The missing showMonsters keeps its true value.
                      EXPECT_TRUE(o.battleListWidgetOptions().showMonsters);
                  }},
        TReadCase{"BattleListAgeAloneIsNotDoubled",
                  R"({"battleListWidgetOptions": {"battleListSortOrder": ["byAgeAscending"]}})",
                  [](const TClientOptions& o)
                  { EXPECT_EQ(o.battleListWidgetOptions(), TBattleListWidgetOptions()); }},
        TReadCase{"ChannelsOfOtherTypesBecomeZero",
                  R"({"chatOptions": {"openChannels": [5, "x", 70000, -3]}})",
                  [](const TClientOptions& o)
                  {
                      // 5 stays; "x" and -3 become 0; 70000 becomes 65535. The missing chatModeOn
                      // stays true.
                      EXPECT_EQ(o.chatOptions().openChannels, std::vector<uint16_t>({5, 0, 65535, 0}));
                      EXPECT_TRUE(o.chatOptions().chatModeOn);
                  }},
        TReadCase{"MissingNetworkRouteStaysOn", R"({"networkOptions": {}})",
                  [](const TClientOptions& o) { EXPECT_TRUE(o.useProtectedNetworkRoute()); }},
        TReadCase{"ExplicitNetworkRouteOff", R"({"networkOptions": {"useProtectedNetworkRoute": false}})",
                  [](const TClientOptions& o) { EXPECT_FALSE(o.useProtectedNetworkRoute()); }},
        TReadCase{"SurveyNegativeIdAndNoStatus", R"({"survey": {"id": -5}})",
                  [](const TClientOptions& o)
                  {
                      // The negative id becomes 0, and a missing status reads 0.
                      EXPECT_EQ(o.surveyOptions().id, 0u);
                      EXPECT_EQ(o.surveyOptions().status, 0);
                  }},
        TReadCase{"SurveyLargeIdIsBounded", R"({"survey": {"id": 1e12, "status": 9}})",
                  [](const TClientOptions& o)
                  {
                      // 1e12 is bounded to the largest uint32_t, 4294967295, and status 9 to 2.
                      EXPECT_EQ(o.surveyOptions().id, 4294967295u);
                      EXPECT_EQ(o.surveyOptions().status, 2);
                  }},
        TReadCase{"UnknownHudStyleLeavesTheStyle",
                  R"({"statusOptions": {"playerHudStyle": "circle", "showFrames": false}})",
                  [](const TClientOptions& o)
                  {
                      // The unknown style name leaves the bar style, and the other members of the
                      // group are still read.
                      EXPECT_EQ(o.statusOptions()->playerHudStyle(), TStatusOptions::HudStyleBar);
                      EXPECT_FALSE(o.statusOptions()->showFrames());
                  }},
        TReadCase{"SidebarLayoutKeepsHowItShowedWithinTheListsRead",
                  R"({"sidebarWidgetsMangerOptions": {"openWidgetsOrderPerSidebar": [["skills", "vip"]],
                      "shownWidgetsPerSidebar": [5, 1], "shownWidgetHeights": {"skills": 120, "nope": 3, "vip": -4},
                      "minimisedWidgets": ["vip", "x"]}})",
                  [](const TClientOptions& o)
                  {
                      const auto& Layout = o.sidebarWidgetsManagerOptions();
                      // With one column, the second count 1 is dropped and 5 is bounded to that
                      // column's two widgets.
                      EXPECT_EQ(Layout.shownWidgetsPerSidebar, std::vector<int>{2});
                      // The unknown "nope" is dropped and vip's -4 becomes 0.
                      EXPECT_EQ(Layout.shownWidgetHeights,
                                (std::map<ESidebarWidget, int>{{ESidebarWidget::Skills, 120},
                                                               {ESidebarWidget::Vip, 0}}));
                      // "x" names no widget and is dropped.
                      EXPECT_EQ(Layout.minimisedWidgets, std::vector<ESidebarWidget>{ESidebarWidget::Vip});
                  }},
        TReadCase{"SidebarLayoutOfAnOlderFileKeepsTheOrderOnly",
                  R"({"sidebarWidgetsMangerOptions": {"openWidgetsOrderPerSidebar": [["prey"], []]}})",
                  [](const TClientOptions& o)
                  {
                      const auto& Layout = o.sidebarWidgetsManagerOptions();
                      EXPECT_EQ(Layout.openWidgetsOrderPerSidebar,
                                (std::vector<std::vector<ESidebarWidget>>{{ESidebarWidget::Prey}, {}}));
                      // Members that an older file lacks stay empty instead of being filled from
                      // the order.
                      EXPECT_TRUE(Layout.shownWidgetsPerSidebar.empty());
                      EXPECT_TRUE(Layout.shownWidgetHeights.empty());
                      EXPECT_TRUE(Layout.minimisedWidgets.empty());
                  }},
        TReadCase{"ConvertedFlagOnlyFromBoolean", R"({"convertedLegacyConfiguration": 1})",
                  [](const TClientOptions& o) { EXPECT_FALSE(o.convertedLegacyConfiguration()); }},
        TReadCase{"GroupOfWrongTypeIsIgnored", R"({"playerOptions": [1, 2], "chatOptions": "x"})",
                  [](const TClientOptions& o)
                  {
                      // An array and a string where objects are expected leave both groups at
                      // their defaults.
                      EXPECT_EQ(o.playerOptions(), TPlayerOptions());
                      EXPECT_EQ(o.chatOptions(), TChatOptions());
                  }},
        TReadCase{"WhiteListElementOfOtherTypeIsEmptyName",
                  R"({"whiteBlacklistOptions": {"whitelistedNames": ["Ana", 3], "blacklistedNames": "Bob"}})",
                  [](const TClientOptions& o)
                  {
                      // The number 3 becomes an empty name; a string in place of the blacklist
                      // array gives an empty list.
                      EXPECT_EQ(o.whiteBlacklistOptions().whitelistedNames, QStringList({"Ana", ""}));
                      EXPECT_TRUE(o.whiteBlacklistOptions().blacklistedNames.isEmpty());
                  }}),
    [](const ::testing::TestParamInfo<TReadCase>& Info) { return std::string(Info.param.name); });

TEST(ClientOptionsJson, WritesEveryGroupAndTheVersion)
{
    TClientOptions options(nullptr, nullptr);
    TSkillsWidgetOptions skills;
    skills.invisibleProgressBars = {3, 16};
    options.setSkillsWidgetOptions(skills);
    TGraphicsOptions graphics;
    graphics.ambientLight = 0.255f;
    options.setGraphicsOptions(graphics);

    const QJsonObject document = options.toJson().object();
    // The version and 20 more top-level members.
    EXPECT_EQ(document.size(), 21);
    EXPECT_EQ(document.value("clientOptionsVersion").toInt(), 5);
    EXPECT_TRUE(document.contains("sidebarWidgetsMangerOptions"));
    // The ambient light is written as a rounded percentage: 0.255 times 100 is 25.5, which becomes
    // 26.
    EXPECT_EQ(document.value("graphicsOptions").toObject().value("ambientLight").toInt(), 26);
    EXPECT_EQ(document.value("graphicsOptions").toObject().value("noFrameRateLimit").toBool(), true);
    // The skill code 3 has no name, so it is not written.
    EXPECT_EQ(document.value("skillsWidgetOptions").toObject().value("invisibleProgressBars").toArray(),
              QJsonArray({"fishing"}));
    // The default HUD style is written by its name.
    EXPECT_EQ(document.value("statusOptions").toObject().value("playerHudStyle").toString(), "bar");
}

TEST(ClientOptionsJson, TheSidebarLayoutComesBackAsItWasWritten)
{
    TClientOptions written(nullptr, nullptr);
    TSidebarWidgetsManagerOptions layout;
    layout.openWidgetsOrderPerSidebar = {
        {ESidebarWidget::BattleList, ESidebarWidget::Prey, ESidebarWidget::Skills}, {ESidebarWidget::Vip}};
    layout.shownWidgetsPerSidebar = {2, 0};
    layout.shownWidgetHeights = {{ESidebarWidget::Prey, 79}};
    layout.minimisedWidgets = {ESidebarWidget::BattleList};
    written.setSidebarWidgetsManagerOptions(layout);
    TClientOptions read(nullptr, nullptr);
    read.fromJson(written.toJson());
    // A whole round trip through toJson and fromJson gives back an equal layout.
    EXPECT_EQ(read.sidebarWidgetsManagerOptions(), layout);
    // The key the older clients read keeps its meaning.
    EXPECT_EQ(written.toJson()
                  .object()
                  .value("sidebarWidgetsMangerOptions")
                  .toObject()
                  .value("openWidgetsOrderPerSidebar")
                  .toArray(),
              (QJsonArray{QJsonArray{"battleList", "prey", "skills"}, QJsonArray{"vip"}}));
}

// Builds an array holding Name Times times; the bad layout cases use it to make 100000 entries.
QJsonArray repeated(const QString& Name, int Times)
{
    QJsonArray array;
    for (int time = 0; time < Times; ++time)
    {
        array.append(Name);
    }
    return array;
}

// A layout member of a bad options file, what the reader keeps of it, and the members it tells of.
struct TBadLayoutCase
{
    const char* name;
    // The sidebarWidgetsMangerOptions object handed to the reader.
    QJsonObject layout;
    TSidebarWidgetsManagerOptions expected;
    // Each member named here must appear in exactly one log line; members not named must appear in
    // none.
    QStringList membersTold;
};

using EW = ESidebarWidget;

// Builds the layout a case expects from its four members.
TSidebarWidgetsManagerOptions layoutOf(std::vector<std::vector<EW>> Order, std::vector<int> Shown,
                                       std::map<EW, int> Heights, std::vector<EW> Minimised)
{
    TSidebarWidgetsManagerOptions options;
    options.openWidgetsOrderPerSidebar = std::move(Order);
    options.shownWidgetsPerSidebar = std::move(Shown);
    options.shownWidgetHeights = std::move(Heights);
    options.minimisedWidgets = std::move(Minimised);
    return options;
}

std::vector<TBadLayoutCase> badLayoutCases()
{
    const QJsonArray All{"battleList", "vip", "skills", "prey"};
    // Reading bounds values without telling of them: heights of 100000, 1e9, INT_MAX or 1e300
    // become MaximumSidebarHeight, negatives and INT_MIN become 0, a count of -2 becomes 0, and
    // counts past their list's length become that length (1e9 gives 1, INT_MAX gives 2). Only
    // refused entries are told: members or entries of the wrong type, unknown or miscased names
    // ("Vip", "VIP"), duplicates (in a column after the first as well, so vip leaves the second
    // column empty and its count 100000 becomes 0), and counts past the last column.
    std::vector<TBadLayoutCase> cases{
        {"HeightsOfABillionAndMoreAreBoundedToTheTallestColumn",
         QJsonObject{
             {"openWidgetsOrderPerSidebar", QJsonArray{QJsonValue(All)}},
             {"shownWidgetHeights",
              QJsonObject{{"battleList", 1e9}, {"vip", 100000}, {"skills", INT_MAX}, {"prey", 1e300}}}},
         layoutOf({{EW::BattleList, EW::Vip, EW::Skills, EW::Prey}}, {},
                  {{EW::BattleList, MaximumSidebarHeight},
                   {EW::Vip, MaximumSidebarHeight},
                   {EW::Skills, MaximumSidebarHeight},
                   {EW::Prey, MaximumSidebarHeight}},
                  {}),
         {}},
        {"NegativeHeightsAndCountsReadAsNone",
         QJsonObject{{"openWidgetsOrderPerSidebar", QJsonArray{QJsonValue(All)}},
                     {"shownWidgetsPerSidebar", QJsonArray{-2}},
                     {"shownWidgetHeights", QJsonObject{{"vip", -300}, {"prey", INT_MIN}}}},
         layoutOf({{EW::BattleList, EW::Vip, EW::Skills, EW::Prey}}, {0}, {{EW::Vip, 0}, {EW::Prey, 0}}, {}),
         {}},
        {"CountsPastTheirListCountTheList",
         QJsonObject{
             {"openWidgetsOrderPerSidebar", QJsonArray{QJsonArray{"vip"}, QJsonArray{"skills", "prey"}}},
             {"shownWidgetsPerSidebar", QJsonArray{1e9, INT_MAX}}},
         layoutOf({{EW::Vip}, {EW::Skills, EW::Prey}}, {1, 2}, {}, {}),
         {}},
        {"MembersOfTheWrongTypeAreRefusedOnceEach",
         QJsonObject{{"openWidgetsOrderPerSidebar", "vip"},
                     {"shownWidgetsPerSidebar", QJsonObject{{"a", 1}}},
                     {"shownWidgetHeights", QJsonArray{80}},
                     {"minimisedWidgets", QJsonValue()}},
         layoutOf({}, {}, {}, {}),
         {"openWidgetsOrderPerSidebar", "shownWidgetsPerSidebar", "shownWidgetHeights", "minimisedWidgets"}},
        {"EntriesOfTheWrongTypeAreRefusedOnceForEachMember",
         QJsonObject{{"openWidgetsOrderPerSidebar",
                      QJsonArray{QJsonArray{"vip", 3, QJsonValue(), QJsonArray{"skills"}}, "skills"}},
                     {"shownWidgetsPerSidebar", QJsonArray{"1", 0.5}},
                     {"shownWidgetHeights", QJsonObject{{"vip", "80"}, {"skills", 12.5}, {"prey", true}}},
                     {"minimisedWidgets", QJsonArray{1, QJsonObject{}, "prey"}}},
         layoutOf({{EW::Vip}, {}}, {0, 0}, {}, {EW::Prey}),
         {"openWidgetsOrderPerSidebar", "shownWidgetsPerSidebar", "shownWidgetHeights", "minimisedWidgets"}},
        {"UnknownNamesAreRefusedOnceForEachMember",
         QJsonObject{{"openWidgetsOrderPerSidebar",
                      QJsonArray{QJsonValue(QJsonArray{"compass", "vip", "Vip", "map"})}},
                     {"shownWidgetsPerSidebar", QJsonArray{3}},
                     {"shownWidgetHeights", QJsonObject{{"nope", 3}, {"vip", 80}, {"VIP", 90}}},
                     {"minimisedWidgets", QJsonArray{"x", "vip", "y"}}},
         // Of the three widgets that showed, the one kept was the vip.
         layoutOf({{EW::Vip}}, {1}, {{EW::Vip, 80}}, {EW::Vip}),
         {"openWidgetsOrderPerSidebar", "shownWidgetHeights", "minimisedWidgets"}},
        {"AHundredThousandRepeatedNamesAreRefusedOnceForEachMember",
         QJsonObject{{"openWidgetsOrderPerSidebar",
                      QJsonArray{repeated("vip", 100000) + QJsonValue("skills"), repeated("vip", 100000)}},
                     {"shownWidgetsPerSidebar", QJsonArray{100001, 100000}},
                     {"minimisedWidgets", repeated("skills", 100000)}},
         layoutOf({{EW::Vip, EW::Skills}, {}}, {2, 0}, {}, {EW::Skills}),
         {"openWidgetsOrderPerSidebar", "minimisedWidgets"}},
        {"CountsPastTheColumnsAreRefused",
         QJsonObject{{"openWidgetsOrderPerSidebar", QJsonArray{QJsonValue(QJsonArray{"vip"})}},
                     {"shownWidgetsPerSidebar", QJsonArray{1, 1, 1}}},
         layoutOf({{EW::Vip}}, {1}, {}, {}),
         {"shownWidgetsPerSidebar"}},
    };
    // 100000 empty columns, far more than MaximumSidebars.
    QJsonArray columns;
    // MaximumSidebars empty columns are kept, and the rest are refused in one line.
    std::vector<std::vector<EW>> kept(MaximumSidebars);
    for (int column = 0; column < 100000; ++column)
    {
        columns.append(QJsonArray{});
    }
    cases.push_back({"ColumnsPastTheLastColumnNumberAreRefused",
                     QJsonObject{{"openWidgetsOrderPerSidebar", columns}},
                     layoutOf(kept, {}, {}, {}),
                     {"openWidgetsOrderPerSidebar"}});
    return cases;
}

class ClientOptionsBadLayout : public ::testing::TestWithParam<TBadLayoutCase>
{
};

// The reader keeps what the columns can use, tells of what it leaves out in one line for each
// member that held it, and the next save writes back none of it.
TEST_P(ClientOptionsBadLayout, IsReadWithinWhatTheColumnsUseAndToldOncePerMember)
{
    const TBadLayoutCase& Case = GetParam();
    TClientOptions read(nullptr, nullptr);
    QStringList messages;
    {
        // Scoped so that only the messages of this one fromJson are collected.
        quelm::test::TLogCollector Log;
        read.fromJson(QJsonDocument(QJsonObject{{"sidebarWidgetsMangerOptions", Case.layout}}));
        messages = Log.messages();
    }
    EXPECT_EQ(read.sidebarWidgetsManagerOptions(), Case.expected);

    // The join is cut at 2000 characters so that a failure does not print the 100000-entry cases
    // whole.
    EXPECT_EQ(messages.size(), Case.membersTold.size()) << messages.join('\n').left(2000).toStdString();
    for (const QString& Member : Case.membersTold)
    {
        EXPECT_EQ(messages.filter(Member).size(), 1) << Member.toStdString();
    }
    for (const QString& Message : messages)
    {
        // The 100000-name arrays must not be copied into a log line.
        EXPECT_LT(Message.size(), 400) << "a line of the log is no copy of the file";
    }

    TClientOptions clean(nullptr, nullptr);
    clean.setSidebarWidgetsManagerOptions(Case.expected);
    // Writing what was read equals writing the expected layout, so nothing refused is written
    // back.
    EXPECT_EQ(read.toJson(), clean.toJson()) << "what was refused is written back";
    TClientOptions again(nullptr, nullptr);
    {
        quelm::test::TLogCollector Log;
        again.fromJson(read.toJson());
        // The written layout reads again with no message at all, and gives the same layout.
        EXPECT_TRUE(Log.messages().isEmpty()) << Log.messages().join('\n').toStdString();
    }
    EXPECT_EQ(again.sidebarWidgetsManagerOptions(), Case.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ClientOptionsBadLayout, ::testing::ValuesIn(badLayoutCases()),
                         [](const ::testing::TestParamInfo<TBadLayoutCase>& Info)
                         { return std::string(Info.param.name); });

struct TContentHeightCase
{
    const char* name;
    QJsonValue height;
    int expected;
};

class ClientOptionsWidgetContentHeight : public ::testing::TestWithParam<TContentHeightCase>
{
};

// Every widget's content height is read within the tallest column, so that the header added to it
// never overflows.
TEST_P(ClientOptionsWidgetContentHeight, IsReadWithinTheTallestColumn)
{
    // The same content height goes into all four widget groups, and each is bounded the same way.
    const QJsonObject Group{{"contentHeight", GetParam().height}};
    TClientOptions options(nullptr, nullptr);
    options.fromJson(QJsonDocument(QJsonObject{{"battleListWidgetOptions", Group},
                                               {"vipWidgetOptions", Group},
                                               {"skillsWidgetOptions", Group},
                                               {"preyWidgetOptions", Group}}));
    EXPECT_EQ(options.battleListWidgetOptions().contentHeight, GetParam().expected);
    EXPECT_EQ(options.vipWidgetOptions().contentHeight, GetParam().expected);
    EXPECT_EQ(options.skillsWidgetOptions().contentHeight, GetParam().expected);
    EXPECT_EQ(options.preyWidgetOptions().contentHeight, GetParam().expected);
}

// 77 is kept; 1e9, 100000, INT_MAX and 1e15 become MaximumSidebarHeight; a negative, a text or a
// fraction becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ClientOptionsWidgetContentHeight,
    ::testing::Values(TContentHeightCase{"PlayersHeight", 77, 77},
                      TContentHeightCase{"Billion", 1e9, MaximumSidebarHeight},
                      TContentHeightCase{"HundredThousand", 100000, MaximumSidebarHeight},
                      TContentHeightCase{"LargestInt", INT_MAX, MaximumSidebarHeight},
                      TContentHeightCase{"PastAnyInt", 1e15, MaximumSidebarHeight},
                      TContentHeightCase{"Negative", -77, 0}, TContentHeightCase{"Text", "77", 0},
                      TContentHeightCase{"Fraction", 77.5, 0}),
    [](const ::testing::TestParamInfo<TContentHeightCase>& Info) { return std::string(Info.param.name); });

TEST(ClientOptionsJson, HotkeyFailureKeepsTheGroupsReadBefore)
{
    TClientOptions options(nullptr, nullptr);
    const QString longText(300, QLatin1Char('y'));
    const QJsonObject binding{{"keysequence", "F1"}, {"actionsetting", QJsonObject{{"chatText", longText}}}};
    const QJsonObject document{
        {"playerOptions", QJsonObject{{"combatMode", 3}}},
        {"hotkeyOptions",
         QJsonObject{{"hotkeySets", QJsonObject{{"A", QJsonObject{{"chatOn", QJsonArray{binding}}}}}}}},
        {"chatOptions", QJsonObject{{"chatModeOn", false}}}};
    // The 300-character chat text makes fromJson throw std::runtime_error.
    EXPECT_THROW(options.fromJson(QJsonDocument(document)), std::runtime_error);
    EXPECT_EQ(options.playerOptions().combatMode, 3);
    // The player group's combat mode 3 is kept, while the chat group's false is not applied and
    // chatModeOn stays true.
    EXPECT_TRUE(options.chatOptions().chatModeOn);
}

TEST(ClientOptionsSetters, EqualRecordsEmitNothing)
{
    TClientOptions options(nullptr, nullptr);
    QSignalSpy anyChange(&options, &TClientOptions::clientOptionsChanged);
    QSignalSpy graphicsChange(&options, &TClientOptions::graphicsOptionsChanged);
    // The general group is its own object with its own changed signal, so it is watched apart from
    // the client signals.
    QSignalSpy generalGroupChange(options.generalOptions(), &TGeneralOptions::changed);

    options.setGraphicsOptions(options.graphicsOptions());
    options.setPlayerOptions(options.playerOptions());
    options.setHotkeyOptions(options.hotkeyOptions());
    options.setBattleListWidgetOptions(options.battleListWidgetOptions());
    options.setSurveyOptions(options.surveyOptions());
    options.setGameWindowOptions(options.gameWindowOptions());
    // True is already the route's default value, so this is no change.
    options.setUseProtectedNetworkRoute(true);
    TGeneralOptions sameGeneral;
    // The general group is handed over through values and setValues rather than copied.
    sameGeneral.setValues(options.generalOptions()->values());
    options.setGeneralOptions(sameGeneral);
    options.setConvertedLegacyConfiguration(true);
    // Giving every setter its current value emits no signal at all; the legacy-conversion flag
    // still reads true afterwards.
    EXPECT_EQ(anyChange.count(), 0);
    EXPECT_EQ(graphicsChange.count(), 0);
    EXPECT_EQ(generalGroupChange.count(), 0);
    EXPECT_TRUE(options.convertedLegacyConfiguration());
}

TEST(ClientOptionsSetters, ChangedRecordEmitsGroupSignalThenClientOptionsChanged)
{
    TClientOptions options(nullptr, nullptr);
    QStringList order;
    QObject::connect(&options, &TClientOptions::graphicsOptionsChanged, [&order] { order << "graphics"; });
    QObject::connect(&options, &TClientOptions::clientOptionsChanged, [&order] { order << "client"; });
    TGraphicsOptions graphics = options.graphicsOptions();
    graphics.vSync = !graphics.vSync;
    options.setGraphicsOptions(graphics);
    // A changed group emits its own signal first, then clientOptionsChanged.
    EXPECT_EQ(order, QStringList({"graphics", "client"}));

    order.clear();
    QStringList groupOrder;
    QObject::connect(options.statusOptions(), &TStatusOptions::changed, [&order] { order << "group"; });
    QObject::connect(&options, &TClientOptions::statusOptionsChanged, [&order] { order << "status"; });
    TStatusOptions status;
    status.setValues(options.statusOptions()->values());
    status.setPlayerHudStyle(TStatusOptions::HudStyleArc);
    options.setStatusOptions(status);
    // For the status group, the group object's changed comes first, then statusOptionsChanged,
    // then clientOptionsChanged.
    EXPECT_EQ(order, QStringList({"group", "status", "client"}));

    order.clear();
    options.setUseProtectedNetworkRoute(false);
    options.setGameWindowOptions(TGameWindowOptions{200, "x", QRect(), false, 0.0f});
    // The network route and the game window emit only clientOptionsChanged, once each.
    EXPECT_EQ(order, QStringList({"client", "client"}));
}

TEST(ClientOptionsSetters, MapWindowHeightAlwaysEmits)
{
    TClientOptions options(nullptr, nullptr);
    QSignalSpy anyChange(&options, &TClientOptions::clientOptionsChanged);
    // Unlike the other setters, setMapWindowHeight emits even when it is given the current height.
    options.setMapWindowHeight(options.gameWindowOptions().mapWindowHeight);
    EXPECT_EQ(anyChange.count(), 1);
}

TEST(ClientOptionsGroups, PropertiesEmitOnlyOnChange)
{
    TStatusOptions status;
    QSignalSpy changed(&status, &TStatusOptions::changed);
    // Style 7 is refused and true is already the icon's value, so neither emits and the style
    // stays bar.
    status.setPlayerHudStyle(7);
    status.setNpcShowIcon(true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(status.playerHudStyle(), TStatusOptions::HudStyleBar);
    status.setNpcShowIcon(false);
    EXPECT_EQ(changed.count(), 1);
    // setProperty finds the declared property, returns true and emits like the setter does.
    EXPECT_TRUE(status.setProperty("playerHudEnabled", false));
    EXPECT_EQ(changed.count(), 2);
}

TEST(ClientOptionsGroups, ControlSchemeLookups)
{
    TGeneralOptions general;
    // The list model holds one text key for each scheme, in index order.
    EXPECT_EQ(general.controlSchemeListModel(),
              QStringList({"generaloptions_controlscheme_classic", "generaloptions_controlscheme_legacy",
                           "generaloptions_controlscheme_leftsmartclick"}));
    EXPECT_EQ(general.findControlSchemeListModelIndex(EControlScheme::Legacy), 1);
    // An index with no scheme gets a fixed placeholder text.
    EXPECT_EQ(TGeneralOptions::controlSchemeDisplayText(9), "dummy_unknown");
    // The setter takes index 5 as it is; only reading it back as a scheme throws std::logic_error.
    general.setControlSchemeIndex(5);
    EXPECT_THROW(general.getControlScheme(), std::logic_error);
}

TEST(ClientOptionsHotkeys, GlobalShortcutsFillOnlyFreeKeysAndUnusedActions)
{
    TClientOptions options(nullptr, nullptr);
    THotkeyOptions hotkeys;
    THotkeyActionSetting logoutOnB;
    logoutOnB.setAction("Logout");
    THotkeyActionSetting copyOnF9;
    copyOnF9.setAction("Copy");
    // Ctrl+B bound to Logout and F9 bound to Copy, in the "Mine" set while chat mode is off.
    hotkeys.setHotkey("Mine", THotkeyOptions::ChatModeOff, QKeySequence("Ctrl+B"), logoutOnB);
    hotkeys.setHotkey("Mine", THotkeyOptions::ChatModeOff, QKeySequence("F9"), copyOnF9);
    options.setHotkeyOptions(hotkeys);
    options.addMissingGlobalShortcuts();

    // The sets are keyed by name and then by chat mode; false is the chat-off table filled above.
    const THotkeyBindings& chatOff = options.hotkeyOptions().hotkeySets().at("Mine").at(false);
    // The user's own binding on Ctrl+B is kept.
    EXPECT_EQ(chatOff.at(QKeySequence("Ctrl+B")).action(), "Logout");
    // Ctrl+C (Copy) is not added: the action is already bound; Ctrl+L and Ctrl+Q (Logout) neither.
    EXPECT_EQ(chatOff.count(QKeySequence("Ctrl+C")), 0u);
    EXPECT_EQ(chatOff.count(QKeySequence("Ctrl+L")), 0u);
    // Esc was free and StopPlayer unbound, so the global shortcut is added.
    EXPECT_EQ(chatOff.at(QKeySequence("Esc")).action(), "StopPlayer");
    // The chat-on table had no bindings and receives 39 global shortcuts.
    EXPECT_EQ(options.hotkeyOptions().hotkeySets().at("Mine").at(true).size(), 39u);
}

} // namespace
} // namespace quelm::config
