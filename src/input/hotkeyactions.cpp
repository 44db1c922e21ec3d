/*
 * Holds the fixed table that maps hotkey action names to the game action each one publishes, built
 * once on first use and shared afterwards. Helpers decide which names count as movement, turn
 * key-sequence text into display text, and give the auto-repeat interval for a game action type.
 * The movement names appear both in the table, with null actions, and in the movement list;
 * StopPlayer is the one movement name that also has a real action.
 */
#include "input/hotkeyactions.h"

#include "config/hotkeyactionsetting.h"
#include "gamemodel/gameactionattacknexttarget.h"
#include "gamemodel/gameactionattackprevioustarget.h"
#include "gamemodel/gameactionchangecharacter.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactionclearoldestmessagefrommapwindow.h"
#include "gamemodel/gameactionclosecurrentchatchannel.h"
#include "gamemodel/gameactiondisplaynextchatchanneltab.h"
#include "gamemodel/gameactiondisplaypreviouschatchanneltab.h"
#include "gamemodel/gameactiongetchatchannellist.h"
#include "gamemodel/gameactionopenoptiondialog.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamemodel/gameactionrequestcopyselectedtexttoclipboard.h"
#include "gamemodel/gameactionrequestoutfitsfromserver.h"
#include "gamemodel/gameactionselectalltext.h"
#include "gamemodel/gameactionsetcombatmode.h"
#include "gamemodel/gameactionsetpvpmode.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionswitchchatmode.h"
#include "gamemodel/gameactiontogglecreaturehudsvisible.h"
#include "gamemodel/gameactiontogglemounted.h"
#include "gamemodel/gameactiontoggleserverlogsubscriptionincurrentchatchannel.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/helpchannelidentifier.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/lootchannelidentifier.h"
#include "gamemodel/npcchatchannelidentifier.h"
#include "gamemodel/serverlogchannelidentifier.h"

#include <QtCore/QStringList>

namespace quelm::input
{

namespace
{

// Entries are written with operator[], so a repeated name would replace the earlier entry; each
// name is set only once here.
std::map<QString, std::shared_ptr<IGameAction>> buildStaticHotkeyActionTable()
{
    std::map<QString, std::shared_ptr<IGameAction>> Table;
    // simple wraps a bare game action type code; the numbers passed to it are type codes, and the
    // minimap scroll codes are the ones the repeat table below uses.
    auto simple = [&Table](const char* Name, std::int32_t Type)
    { Table[Name] = std::make_shared<TGameActionSimple>(Type); };
    // Every channel entry uses the open-channel action type and differs from the others only in
    // the channel identifier it holds.
    auto chatChannel =
        [&Table](const char* Name, std::shared_ptr<chat::TChatChannelIdentifierBase> pIdentifier)
    {
        Table[Name] =
            std::make_shared<TGameActionChatChannel>(GameActionOpenChatChannel, std::move(pIdentifier));
    };

    // The first argument selects the widget; all four entries pass the same second argument, 255.
    Table["ToggleBattlelist"] = std::make_shared<TGameActionToggleWidget>(1, 255);
    Table["ToggleSkillsWidget"] = std::make_shared<TGameActionToggleWidget>(0, 255);
    Table["ToggleVipWidget"] = std::make_shared<TGameActionToggleWidget>(2, 255);
    Table["TogglePreyWidget"] = std::make_shared<TGameActionToggleWidget>(4, 255);
    Table["ToggleMounted"] = std::make_shared<TGameActionToggleMounted>();
    Table["RequestOutfitsFromServer"] = std::make_shared<TGameActionRequestOutfitsFromServer>();
    Table["Logout"] = std::make_shared<TGameActionQuitGame>(1);
    // The options entries open pages 0, 2, 3, 4 and 5; no entry here opens page 1.
    Table["ShowOptionsGeneral"] = std::make_shared<TGameActionOpenOptionDialog>(0);
    Table["ShowOptionsGraphics"] = std::make_shared<TGameActionOpenOptionDialog>(2);
    Table["ShowOptionsMessages"] = std::make_shared<TGameActionOpenOptionDialog>(3);
    Table["ShowOptionsHotkeys"] = std::make_shared<TGameActionOpenOptionDialog>(4);
    Table["ShowOptionsHelp"] = std::make_shared<TGameActionOpenOptionDialog>(5);
    Table["SelectAll"] = std::make_shared<TGameActionSelectAllText>();
    Table["ClearOldestMessage"] = std::make_shared<TGameActionClearOldestMessageFromMapwindow>();
    Table["ToggleCreatureHudsVisible"] = std::make_shared<TGameActionToggleCreatureHudsVisible>();
    chatChannel("OpenHelpChannel", std::make_shared<chat::THelpChannelIdentifier>());
    chatChannel("ShowDefaultChannel", std::make_shared<chat::TLocalChatChannelIdentifier>());
    chatChannel("OpenServerChannel", std::make_shared<chat::TServerLogChannelIdentifier>());
    chatChannel("OpenNPCChannel", std::make_shared<chat::TNpcChatChannelIdentifier>());
    chatChannel("OpenLootChannel", std::make_shared<chat::TLootChannelIdentifier>());
    Table["OpenChannelList"] = std::make_shared<TGameActionGetChatChannelList>();
    Table["CloseCurrentChannel"] = std::make_shared<TGameActionCloseCurrentChatChannel>();
    Table["ToggleShowServermessagesInCurrentChannel"] =
        std::make_shared<TGameActionToggleServerLogSubscriptionInCurrentChatChannel>();
    Table["NextChannel"] = std::make_shared<TGameActionDisplayNextChatChannelTab>();
    Table["PreviousChannel"] = std::make_shared<TGameActionDisplayPreviousChatChannelTab>();
    Table["AttackNextTarget"] = std::make_shared<TGameActionAttackNextTarget>();
    Table["AttackPreviousTarget"] = std::make_shared<TGameActionAttackPreviousTarget>();
    Table["Copy"] = std::make_shared<TGameActionRequestCopySelectedTextToClipboard>();
    Table["ChangeCharacter"] = std::make_shared<TGameActionChangeCharacter>();
    Table["SetCombatModeOffensive"] = std::make_shared<TGameActionSetCombatMode>(1);
    Table["SetCombatModeBalanced"] = std::make_shared<TGameActionSetCombatMode>(2);
    Table["SetCombatModeDefensive"] = std::make_shared<TGameActionSetCombatMode>(3);
    // PvP modes are numbered from 0, while the combat modes above are numbered from 1.
    Table["SetPvPModeDove"] = std::make_shared<TGameActionSetPvPMode>(0);
    Table["SetPvPModeWhiteHand"] = std::make_shared<TGameActionSetPvPMode>(1);
    Table["SetPvPModeYellowHand"] = std::make_shared<TGameActionSetPvPMode>(2);
    Table["SetPvPModeRedFist"] = std::make_shared<TGameActionSetPvPMode>(3);
    Table["ChatModeOff"] = std::make_shared<TGameActionSwitchChatMode>(0);
    Table["ChatModeOn"] = std::make_shared<TGameActionSwitchChatMode>(1);
    Table["ChatModeTemporaryOn"] = std::make_shared<TGameActionSwitchChatMode>(2);
    // StopPlayer gets a real action here even though isMovementHotkeyAction also counts it as
    // movement.
    simple("StopPlayer", 161);
    simple("PressEnterInChat", 51);
    simple("ShowIgnorelist", 130);
    simple("ToggleFPSLagIndicator", 138);
    simple("Bugreport", 141);
    simple("ToggleFullscreen", 162);
    simple("ShowLenshelp", 163);
    simple("ShowPrey", 67);
    simple("ShowQuestlog", 126);
    simple("MinimapFloorUp", 74);
    simple("MinimapFloorDown", 75);
    simple("MinimapZoomIn", 76);
    simple("MinimapZoomOut", 77);
    simple("MinimapScrollNorth", 78);
    simple("MinimapScrollEast", 79);
    simple("MinimapScrollSouth", 80);
    simple("MinimapScrollWest", 81);
    simple("MinimapCenter", 82);
    simple("NextHotkeyPreset", 159);
    simple("PreviousHotkeyPreset", 160);
    // The movement names stay as keys with a null action, so find() succeeds for them and every
    // caller must test the pointer before publishing it.
    for (const char* Name : {"GoNorth", "GoWest", "GoSouth", "GoEast", "GoNorthWest", "GoSouthWest",
                             "GoNorthEast", "GoSouthEast"})
    {
        Table[Name] = nullptr;
    }
    return Table;
}

} // namespace

// Function-local static, so the table is built on the first call, is initialised once even if the
// first calls are concurrent, and every later call returns the same map. The action objects in it
// are therefore shared by every hotkey bound to the same name.
const std::map<QString, std::shared_ptr<IGameAction>>& staticHotkeyActionTable()
{
    static const std::map<QString, std::shared_ptr<IGameAction>> Table = buildStaticHotkeyActionTable();
    return Table;
}

// The match is exact and case-sensitive, because QStringList::contains compares that way by
// default.
bool isMovementHotkeyAction(const config::THotkeyActionSetting& Setting)
{
    static const QStringList Names = {"GoNorth",     "GoEast",      "GoWest",      "GoSouth",   "GoNorthWest",
                                      "GoSouthWest", "GoNorthEast", "GoSouthEast", "StopPlayer"};
    return Names.contains(Setting.action());
}

// Works on a copy because QString::replace changes the string it is called on and Text is const.
// Every occurrence is replaced, so "Shift+Backtab" becomes "Shift+Tab"; text without "Backtab"
// comes back unchanged.
QString normalizeHotkeyText(const QString& Text)
{
    QString Normalized = Text;
    return Normalized.replace(QLatin1String("Backtab"), QLatin1String("Tab"), Qt::CaseSensitive);
}

// Any type not listed, for example look, returns nullopt and does not auto-repeat; the values
// listed are in milliseconds.
std::optional<qint64> hotkeyAutoRepeatIntervalMilliseconds(std::int32_t GameActionType)
{
    switch (GameActionType)
    {
    case GameActionUse:
    case GameActionTryToEquip:
        return 100;
    case GameActionUseWith:
    case GameActionUseOnCreature:
    case GameActionUseOnTarget:
    case GameActionUseOnYourself:
        return 500;
    case GameActionSetCurrentChatChannelInputText:
        return 1000;
    // These four codes are the same ones the table gives the MinimapScroll entries.
    case 78:
    case 79:
    case 80:
    case 81:
        // The minimap scrolls on every repeated press.
        return 1;
    default:
        return std::nullopt;
    }
}

} // namespace quelm::input
