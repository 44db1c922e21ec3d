/*
 * Checks that migrateClientOptions lifts client option JSON from every older version up to version
 * 5, and that the result loads into TClientOptions. Each version test starts from a JSON file in
 * the test data directory, migrates it and loads it through loadFixture the same way a load from
 * disk does. It then asserts on the loaded option objects. The version 5 test also writes the
 * options out and reads them back, which covers the reader and writer that the older versions pass
 * through last.
 */
#include "config/clientoptions.h"
#include "config/clientoptionsmigration.h"
#include "config/defaulthotkeyoptions.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>

#include <gtest/gtest.h>

namespace quelm::config
{
namespace
{

// Uses EXPECT rather than ASSERT, so a missing or malformed file records a failure and the test
// goes on. In that case QJsonDocument::object() returns an empty object, which is then migrated
// like an empty document.
QJsonObject fixture(const char* pFileName)
{
    QFile file(QStringLiteral(QUELM_CONFIG_TEST_DATA_DIR "/") + QString::fromLatin1(pFileName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << pFileName;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    EXPECT_TRUE(document.isObject()) << pFileName;
    return document.object();
}

// Migrated and applied the way a load from disk does it.
std::unique_ptr<TClientOptions> loadFixture(const char* pFileName, QJsonObject* pMigrated = nullptr)
{
    // Migration runs on the raw file before fromJson sees it, so TClientOptions only ever parses
    // the current layout.
    const QJsonObject migrated = migrateClientOptions(fixture(pFileName));
    if (pMigrated)
    {
        *pMigrated = migrated;
    }
    auto options = std::make_unique<TClientOptions>(nullptr, nullptr);
    options->fromJson(QJsonDocument(migrated));
    // This runs after fromJson, so global shortcuts fill only the keys the loaded sets leave free.
    // The version 1 test depends on it to find Ctrl+B, which its file does not bind.
    options->addMissingGlobalShortcuts();
    return options;
}

// An empty object counts as version 0, so every step runs on it. The steps leave a version of 5, a
// hotkeyOptions section with an empty hotkeySets, and empty general, status and messages sections.
TEST(ClientOptionsMigration, EmptyDocumentPassesEveryStep)
{
    const QJsonObject migrated = migrateClientOptions(QJsonObject());
    EXPECT_EQ(migrated.value("clientOptionsVersion").toInt(), 5);
    EXPECT_EQ(migrated.value("hotkeyOptions").toObject(), QJsonObject({{"hotkeySets", QJsonObject()}}));
    EXPECT_EQ(migrated.value("generalOptions").toObject(), QJsonObject());
    EXPECT_EQ(migrated.value("statusOptions").toObject(), QJsonObject());
    EXPECT_EQ(migrated.value("messagesOptions").toObject(), QJsonObject());
}

// Only a JSON integer is taken as the version. A double such as 5.5 or the string "5" reads as 0,
// so that file is migrated from the start. A version above 5 is returned untouched, including
// sections such as consoleOptions that migration would otherwise remove.
TEST(ClientOptionsMigration, VersionThatIsNoIntegerCountsAsZero)
{
    EXPECT_EQ(clientOptionsVersion(QJsonObject{{"clientOptionsVersion", 5.5}}), 0);
    EXPECT_EQ(clientOptionsVersion(QJsonObject{{"clientOptionsVersion", "5"}}), 0);
    EXPECT_EQ(clientOptionsVersion(QJsonObject{{"clientOptionsVersion", 4}}), 4);
    const QJsonObject future{{"clientOptionsVersion", 9}, {"consoleOptions", QJsonObject{{"x", true}}}};
    EXPECT_EQ(migrateClientOptions(future), future);
}

TEST(ClientOptionsMigration, FromVersion0GivesHotkeySetsBothChatModesAndTheControlSchemeAnIndex)
{
    QJsonObject migrated;
    const auto options = loadFixture("clientoptions-v0.json", &migrated);
    EXPECT_EQ(migrated.value("clientOptionsVersion").toInt(), 5);
    // consoleOptions is emptied into the other sections and dropped, unlike the version 2 and 4
    // cases without generalOptions.
    EXPECT_FALSE(migrated.contains("consoleOptions"));

    // classicControl true becomes the classic scheme.
    EXPECT_EQ(options->generalOptions()->getControlScheme(), EControlScheme::Classic);
    EXPECT_FALSE(options->generalOptions()->highlightMouseTarget());
    EXPECT_FALSE(options->statusOptions()->playerShowName());
    EXPECT_FALSE(options->statusOptions()->creatureShowName());
    EXPECT_FALSE(options->statusOptions()->playerShowHealth());
    EXPECT_FALSE(options->statusOptions()->creatureShowHealth());
    EXPECT_TRUE(options->statusOptions()->playerShowMana());
    EXPECT_FALSE(options->messagesOptions()->showTextualEffects());
    EXPECT_FALSE(options->messagesOptions()->showTimestampsInConsole());

    // The old binding follows the global shortcuts in both modes and wins on the same key.
    const THotkeyOptions& hotkeys = options->hotkeyOptions();
    EXPECT_EQ(hotkeys.currentHotkeySetName(), "Mine");
    // The old single binding list is copied into both chat modes of the set, so every check here
    // must hold for each mode.
    for (const bool mode : {THotkeyOptions::ChatModeOff, THotkeyOptions::ChatModeOn})
    {
        const THotkeyBindings& bindings = hotkeys.hotkeySets().at("Mine").at(mode);
        EXPECT_EQ(bindings.at(QKeySequence("Ctrl+B")).action(), "Logout");
        EXPECT_EQ(bindings.at(QKeySequence("F5")).chatText(), "hello there");
        EXPECT_EQ(bindings.at(QKeySequence("Esc")).action(), "StopPlayer");
    }
    // Checked only in chat-on mode, because the global shortcut SelectAll on Ctrl+A exists only
    // there.
    EXPECT_EQ(hotkeys.hotkeySets().at("Mine").at(true).at(QKeySequence("Ctrl+A")).action(), "SelectAll");

    // The migrated flat widget order becomes the only inner list, meaning one sidebar.
    EXPECT_EQ(options->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
              std::vector<std::vector<ESidebarWidget>>({{ESidebarWidget::Vip, ESidebarWidget::Skills}}));
}

// The whole generalOptions object is compared, so this also shows that classicControl is removed
// once it becomes controlScheme 1. The true case above yields Classic.
TEST(ClientOptionsMigration, ClassicControlFalseBecomesLegacy)
{
    const QJsonObject migrated =
        migrateClientOptions(QJsonObject{{"generalOptions", QJsonObject{{"classicControl", false}}}});
    EXPECT_EQ(migrated.value("generalOptions").toObject(), QJsonObject({{"controlScheme", 1}}));
}

TEST(ClientOptionsMigration, FromVersion1RenamesTheMouseTargetHighlight)
{
    const auto options = loadFixture("clientoptions-v1.json");
    EXPECT_EQ(options->generalOptions()->getControlScheme(), EControlScheme::Legacy);
    EXPECT_FALSE(options->generalOptions()->highlightMouseTarget());
    EXPECT_FALSE(options->statusOptions()->playerShowMana());
    EXPECT_FALSE(options->messagesOptions()->showMessagesInGameWindow());
    EXPECT_FALSE(options->messagesOptions()->showLevelsInConsole());
    const THotkeyBindings& chatOff = options->hotkeyOptions().hotkeySets().at("Mine").at(false);
    EXPECT_EQ(chatOff.at(QKeySequence("F6")).useType(), EHotkeyUseType::UseOnTarget);
    // Hotkey sets are not migrated again after version 0; the global shortcuts are added on load.
    EXPECT_EQ(chatOff.at(QKeySequence("Ctrl+B")).action(), "ToggleBattlelist");
}

TEST(ClientOptionsMigration, FromVersion2MovesOnlyBooleanCreatureOptionsToStatusOptions)
{
    QJsonObject migrated;
    const auto options = loadFixture("clientoptions-v2.json", &migrated);
    EXPECT_FALSE(options->statusOptions()->npcShowIcon());
    EXPECT_FALSE(options->statusOptions()->playerShowMarks());
    EXPECT_FALSE(options->statusOptions()->creatureShowMarks());
    EXPECT_TRUE(options->statusOptions()->playerShowName());
    // showCreatureNames is an integer, not a boolean, so it stays in generalOptions with its value
    // 3.
    EXPECT_EQ(migrated.value("generalOptions").toObject().value("showCreatureNames").toInt(), 3);
    EXPECT_FALSE(options->messagesOptions()->showInfoMessagesInConsole());
}

// A document starting at version 2 with no generalOptions gets no messagesOptions, and its
// consoleOptions is kept. Because fromJson does not read consoleOptions, showLevels false is lost
// and the default true shows through.
TEST(ClientOptionsMigration, Version2WithoutGeneralOptionsKeepsConsoleOptions)
{
    const QJsonObject migrated = migrateClientOptions(
        QJsonObject{{"clientOptionsVersion", 2}, {"consoleOptions", QJsonObject{{"showLevels", false}}}});
    EXPECT_TRUE(migrated.contains("consoleOptions"));
    EXPECT_FALSE(migrated.contains("messagesOptions"));
    TClientOptions options(nullptr, nullptr);
    options.fromJson(QJsonDocument(migrated));
    EXPECT_TRUE(options.messagesOptions()->showLevelsInConsole());
}

TEST(ClientOptionsMigration, FromVersion3MovesMessageOptionsOutOfGeneralAndConsoleOptions)
{
    const auto options = loadFixture("clientoptions-v3.json");
    EXPECT_FALSE(options->messagesOptions()->showPrivateMessagesInGameWindow());
    EXPECT_FALSE(options->messagesOptions()->showLinkCopyWarning());
    EXPECT_FALSE(options->messagesOptions()->showStatusMessagesOfOthersInConsole());
    EXPECT_EQ(options->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
              std::vector<std::vector<ESidebarWidget>>({{ESidebarWidget::BattleList}}));
}

TEST(ClientOptionsMigration, FromVersion4PutsTheWidgetOrderIntoItsFirstSidebar)
{
    QJsonObject migrated;
    const auto options = loadFixture("clientoptions-v4.json", &migrated);
    // Without generalOptions the console options stay where they are, and nothing reads them.
    EXPECT_TRUE(migrated.contains("consoleOptions"));
    EXPECT_TRUE(options->messagesOptions()->showLevelsInConsole());
    EXPECT_EQ(options->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
              std::vector<std::vector<ESidebarWidget>>(
                  {{ESidebarWidget::Prey, ESidebarWidget::UnjustifiedPoints}}));

    // A version 4 document whose order is already a list of lists is left alone apart from its
    // version. This proves the step does not wrap the order a second time.
    const QJsonObject alreadyPerSidebar{
        {"clientOptionsVersion", 4},
        {"sidebarWidgetsMangerOptions",
         QJsonObject{{"openWidgetsOrderPerSidebar", QJsonArray{QJsonArray{"vip"}}}}}};
    QJsonObject expected = alreadyPerSidebar;
    expected.insert("clientOptionsVersion", 5);
    EXPECT_EQ(migrateClientOptions(alreadyPerSidebar), expected);
}

TEST(ClientOptionsMigration, Version5IsUsedAsItIs)
{
    QJsonObject migrated;
    const auto options = loadFixture("clientoptions-v5.json", &migrated);
    // Migration of a current file must be an exact no-op on the JSON.
    EXPECT_EQ(migrated, fixture("clientoptions-v5.json"));

    const TGraphicsOptions& graphics = options->graphicsOptions();
    EXPECT_EQ(graphics.renderer, 3);
    EXPECT_FLOAT_EQ(graphics.ambientLight, 0.4f);
    EXPECT_FLOAT_EQ(graphics.levelSeparator, 0.55f);
    EXPECT_EQ(graphics.frameRateLimit, 120);
    EXPECT_TRUE(graphics.frameRateLimitEnabled);
    EXPECT_FALSE(graphics.vSync);
    EXPECT_EQ(options->generalOptions()->controlSchemeIndex(), 0);
    EXPECT_EQ(options->generalOptions()->keyboardDelayMillis(), 300);
    EXPECT_EQ(options->gameWindowOptions().clientWindowGeometry, QRect(10, 20, 1024, 768));
    EXPECT_EQ(options->gameWindowOptions().clientWindowScreenName, "HDMI-1");
    EXPECT_FLOAT_EQ(options->gameWindowOptions().minimapZoomLevel, 1.5f);
    EXPECT_EQ(options->playerOptions(), (TPlayerOptions{3, false, true}));
    EXPECT_TRUE(options->panelOptions().controllButtonsVisible);
    EXPECT_EQ(options->statusOptions()->playerHudStyle(), TStatusOptions::HudStyleArc);
    EXPECT_EQ(options->npcTradeOptions().sortFieldWhenBuying, ENpcTradeSortField::Weight);
    EXPECT_EQ(options->npcTradeOptions().sortFieldWhenSelling, ENpcTradeSortField::Price);
    EXPECT_EQ(options->skillsWidgetOptions().invisibleProgressBars, std::set<int>({2, 16}));
    EXPECT_EQ(options->vipWidgetOptions().vipSortOrder,
              std::vector<EVipSortKey>({EVipSortKey::ByState, EVipSortKey::ByName}));
    EXPECT_EQ(options->battleListWidgetOptions().battleListSortOrder,
              std::vector<EBattleListSortKey>(
                  {EBattleListSortKey::ByHitpointsDescending, EBattleListSortKey::ByAgeAscending}));
    EXPECT_EQ(options->sidebarWidgetsManagerOptions().openWidgetsOrderPerSidebar,
              std::vector<std::vector<ESidebarWidget>>(
                  {{ESidebarWidget::Skills, ESidebarWidget::Vip}, {}, {ESidebarWidget::Prey}}));
    EXPECT_EQ(options->sidebarPanelsManagerOptions().panelsOrder,
              std::vector<ESidebarPanel>({ESidebarPanel::Buttons, ESidebarPanel::Minimap}));
    EXPECT_EQ(options->chatOptions(), (TChatOptions{{7, 9}, false, true}));
    EXPECT_TRUE(options->convertedLegacyConfiguration());
    EXPECT_EQ(options->surveyOptions(), (TSurveyOptions{77, 1}));
    EXPECT_FALSE(options->useProtectedNetworkRoute());
    const THotkeyActionSetting& f1 =
        options->hotkeyOptions().hotkeySets().at("Knight").at(false).at(QKeySequence("F1"));
    EXPECT_TRUE(f1.hasLiquidType());
    EXPECT_EQ(f1.liquidType(), 3);
    EXPECT_FALSE(options->hotkeyOptions().showStaticHotkeysFirst());

    // What is written reads back to the same options.
    TClientOptions reread(nullptr, nullptr);
    reread.fromJson(options->toJson());
    EXPECT_EQ(reread.toJson(), options->toJson());
}

} // namespace
} // namespace quelm::config
