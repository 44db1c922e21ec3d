/*
 * Checks that each game action class in the table reports the numeric type code expected from
 * getType, and tests a few accessors and helpers built on those codes. The main test is a table.
 * Each row pairs a class name with a factory lambda and an expected code, and one loop builds each
 * action and compares. The other tests cover subclasses held through base pointers that must
 * report their own code, chat channel actions and the identifiers they carry, marker ids handed
 * out in sequence, context menu label ids chosen by code, and the default colour of a status line
 * action.
 */
#include "gamemodel/defaultmessagecolor.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionaddhintattutorialmarker.h"
#include "gamemodel/gameactionaddmousetrailhintattutorialmarker.h"
#include "gamemodel/gameactionaddnewvip.h"
#include "gamemodel/gameactionaddnewvipgroup.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionattacknexttarget.h"
#include "gamemodel/gameactionattackprevioustarget.h"
#include "gamemodel/gameactionbrowsefield.h"
#include "gamemodel/gameactionchangecharacter.h"
#include "gamemodel/gameactionchangecontextmenuenabled.h"
#include "gamemodel/gameactionchangetutorialmodeenabled.h"
#include "gamemodel/gameactionchatchannel.h"
#include "gamemodel/gameactionchatchannelmoderation.h"
#include "gamemodel/gameactionclearoldestmessagefrommapwindow.h"
#include "gamemodel/gameactionclosecurrentchatchannel.h"
#include "gamemodel/gameactioncontextmenu.h"
#include "gamemodel/gameactioncontextmenuseparator.h"
#include "gamemodel/gameactioncopychatentrytoclipboard.h"
#include "gamemodel/gameactioncopycreaturenametoclipboard.h"
#include "gamemodel/gameactioncopycurrentchatchannelselectiontoclipboard.h"
#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactioncopytrustedtexttoclipboard.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactioncreaturewithname.h"
#include "gamemodel/gameactiondeleteminimapmarker.h"
#include "gamemodel/gameactiondisplaynextchatchanneltab.h"
#include "gamemodel/gameactiondisplaypreviouschatchanneltab.h"
#include "gamemodel/gameactionexcludeplayerfromchatchannel.h"
#include "gamemodel/gameactionfinishedtutorialforcharacter.h"
#include "gamemodel/gameactionforminimapmarkerusingcoordinate.h"
#include "gamemodel/gameactionforminimapmarkerusingfullmarkerdata.h"
#include "gamemodel/gameactiongetchatchannellist.h"
#include "gamemodel/gameactiongetguildmessage.h"
#include "gamemodel/gameactionignorename.h"
#include "gamemodel/gameactioninspectobject.h"
#include "gamemodel/gameactioninviteplayertochatchannel.h"
#include "gamemodel/gameactioninviteplayertoprivatechatchannel.h"
#include "gamemodel/gameactionlabel.h"
#include "gamemodel/gameactionlook.h"
#include "gamemodel/gameactionmountplayer.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionmoveup.h"
#include "gamemodel/gameactionopen.h"
#include "gamemodel/gameactionopenaddvipdialog.h"
#include "gamemodel/gameactionopenaddvipgroupdialog.h"
#include "gamemodel/gameactionopeneditvipdialog.h"
#include "gamemodel/gameactionopeneditvipgroupdialog.h"
#include "gamemodel/gameactionopenexcludefromchatchanneldialog.h"
#include "gamemodel/gameactionopengetpremiumurl.h"
#include "gamemodel/gameactionopeninnewwindow.h"
#include "gamemodel/gameactionopeninvitetochatchanneldialog.h"
#include "gamemodel/gameactionopenmessagetochatchannel.h"
#include "gamemodel/gameactionopenoptiondialog.h"
#include "gamemodel/gameactionopenstorewithservicetype.h"
#include "gamemodel/gameactionopensurveyurl.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionplayertradeitem.h"
#include "gamemodel/gameactionpreysystem.h"
#include "gamemodel/gameactionquitgame.h"
#include "gamemodel/gameactionremovealltutorialmarkers.h"
#include "gamemodel/gameactionremovevip.h"
#include "gamemodel/gameactionremovevipgroup.h"
#include "gamemodel/gameactionreportcharacter.h"
#include "gamemodel/gameactionreportmapbug.h"
#include "gamemodel/gameactionreportstatement.h"
#include "gamemodel/gameactionreporttypo.h"
#include "gamemodel/gameactionrequestconformationforcopyingtexttoclipboard.h"
#include "gamemodel/gameactionrequestcopyselectedtexttoclipboard.h"
#include "gamemodel/gameactionrequestoutfitsfromserver.h"
#include "gamemodel/gameactionrequestresourcebalance.h"
#include "gamemodel/gameactionrequestvipdataupdate.h"
#include "gamemodel/gameactionrequestvipgroupupdate.h"
#include "gamemodel/gameactionrotate.h"
#include "gamemodel/gameactionsavecurrentchatchanneltofile.h"
#include "gamemodel/gameactionselectalltext.h"
#include "gamemodel/gameactionselectpreymonsterfromlist.h"
#include "gamemodel/gameactionselectwholecurrentchatchannel.h"
#include "gamemodel/gameactionsendchatmessage.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionsendchatmessagewithchannelid.h"
#include "gamemodel/gameactionsendchatmessagewithrecipient.h"
#include "gamemodel/gameactionsendchatmessagewithspeechvolume.h"
#include "gamemodel/gameactionsessiondumpskipto.h"
#include "gamemodel/gameactionsetcombatmode.h"
#include "gamemodel/gameactionsetcurrentchatchannelinputtext.h"
#include "gamemodel/gameactionsetplayeroutfit.h"
#include "gamemodel/gameactionsetpvpmode.h"
#include "gamemodel/gameactionsetsharedexperience.h"
#include "gamemodel/gameactionsetstatusline.h"
#include "gamemodel/gameactionsettactics.h"
#include "gamemodel/gameactionshowdialogcreateminimapmarker.h"
#include "gamemodel/gameactionshowdialogeditminimapmarker.h"
#include "gamemodel/gameactionshowlenshelp.h"
#include "gamemodel/gameactionshowsplitstackdialog.h"
#include "gamemodel/gameactionshowtutorialhint.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactionsortfilterviplist.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactionstarttargetselection.h"
#include "gamemodel/gameactionswitchchatmode.h"
#include "gamemodel/gameactionswitchclientoptions.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactionthankyou.h"
#include "gamemodel/gameactiontogglecreaturehudsvisible.h"
#include "gamemodel/gameactiontogglemounted.h"
#include "gamemodel/gameactiontoggleserverlogsubscriptionincurrentchatchannel.h"
#include "gamemodel/gameactiontogglewidget.h"
#include "gamemodel/gameactiontrytoequip.h"
#include "gamemodel/gameactiontrytoswitchhotkeyset.h"
#include "gamemodel/gameactiontutorialprogress.h"
#include "gamemodel/gameactionunignorename.h"
#include "gamemodel/gameactionunmountplayer.h"
#include "gamemodel/gameactionunwrap.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionuseontarget.h"
#include "gamemodel/gameactionuseonyourself.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/gameactionvip.h"
#include "gamemodel/gameactionvipgroup.h"
#include "gamemodel/gameactionwrap.h"
#include "gamemodel/localchatchannelidentifier.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/movementintentstop.h"
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quelm::input
{
namespace
{

// Builds a new TLocationInventoryGameActionContext on each call, so rows that take two contexts
// get two distinct objects rather than one shared pointer. The argument 3 is passed as is. The
// type code checks never read the context back, so what it describes does not affect any expected
// code.
std::shared_ptr<IGameActionContext> location()
{
    return std::make_shared<TLocationInventoryGameActionContext>(3);
}

// One row of the type code table. The action is built through a factory instead of being stored,
// so construction waits until the loop reaches that row rather than running for every row when the
// array is initialised.
struct TTypeCodeCase
{
    // Streamed into a failing expectation so the log names the class, since a bare pair of numbers
    // would not show which row went wrong.
    const char* className;
    // Returns the action through the IGameAction interface so rows of different concrete types fit
    // in one array. Each call builds a new object, which is released once getType has been read.
    std::function<std::shared_ptr<IGameAction>()> make;
    // The code getType must return for that class. When a constructor also takes a code, as
    // TGameActionAddTextMessage does with 132, the row passes the same number in and expects it
    // back unchanged.
    std::int32_t expectedType;
};

// Walks every row of the table and keeps going after a mismatch, because EXPECT_EQ records a
// failure without leaving the test. A single run therefore lists every class whose code is wrong,
// not just the first.
TEST(GameActionTypeCodeTest, EveryClassReportsTheCodeOfItsRowInTheTable)
{
    // Rows are sorted alphabetically by class name, not by code, so a new action class goes in by
    // its name. Each lambda wraps its make_shared result in std::shared_ptr<IGameAction> so all
    // lambdas share the return type of the make field.
    const TTypeCodeCase cases[] = {
        {"TGameActionAddGUITutorialMarker",
         []
         {
             // The GUI tutorial marker takes two contexts. Building it here also takes one id from
             // the marker sequence that TutorialMarkersTakeConsecutiveIds checks, so that test can
             // only compare ids with each other, not with fixed numbers.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionAddGUITutorialMarker>(location(), location()));
         },
         180},
        {"TGameActionAddHintAtTutorialMarker",
         []
         {
             // The leading 1 here is not a type code. Contrast rows such as
             // TGameActionAddTextMessage or TGameActionCopyTextToClipboard, where the leading
             // integer is the code itself and must equal the expected value.
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionAddHintAtTutorialMarker>(
                 1, QStringLiteral("Name"), QStringLiteral("Name"), true));
         },
         182},
        {"TGameActionAddMouseTrailHintAtTutorialMarker",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionAddMouseTrailHintAtTutorialMarker>(1, 1, 1));
         },
         183},
        {"TGameActionAddNewVip",
         [] {
             // TGameActionAddNewVip takes only a name, yet must report 102. The VIP group row
             // below takes the same single name argument and must report 107, so the code cannot
             // come from the argument.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionAddNewVip>(QStringLiteral("Name")));
         },
         102},
        {"TGameActionAddNewVipGroup",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionAddNewVipGroup>(QStringLiteral("Name")));
         },
         107},
        {"TGameActionAddTextMessage",
         []
         {
             // Here the code is a constructor argument: 132 goes in first and the row expects 132
             // back, so this checks that the value is stored and returned rather than replaced.
             // defaultMessageColor fills the colour argument, but the colour is not compared in
             // this row.
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionAddTextMessage>(
                 132, QStringLiteral("Name"), defaultMessageColor()));
         },
         132},
        {"TGameActionAttackNextTarget",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionAttackNextTarget>()); }, 134},
        {"TGameActionAttackPreviousTarget",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionAttackPreviousTarget>()); },
         135},
        {"TGameActionBrowseField",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionBrowseField>(location())); },
         22},
        {"TGameActionChangeCharacter",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionChangeCharacter>()); }, 124},
        {"TGameActionChangeContextMenuEnabled",
         [] {
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionChangeContextMenuEnabled>(true));
         },
         186},
        {"TGameActionChangeTutorialModeEnabled",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionChangeTutorialModeEnabled>(1)); },
         187},
        {"TGameActionClearOldestMessageFromMapwindow",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionClearOldestMessageFromMapwindow>());
         },
         84},
        {"TGameActionCloseCurrentChatChannel",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionCloseCurrentChatChannel>()); },
         38},
        {"TGameActionContextMenu",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionContextMenu>()); }, 2},
        {"TGameActionContextMenuSeparator",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionContextMenuSeparator>()); }, 1},
        {"TGameActionCopyChatEntryToClipboard",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionCopyChatEntryToClipboard>(QStringLiteral("Name")));
         },
         45},
        {"TGameActionCopyCreatureNameToClipboard",
         []
         {
             // The name given to TGameActionCopyCreatureNameToClipboard is read back through
             // getText in SubclassesReportTheirOwnCodeNotTheirBasesCode. Here only its code, 46,
             // is checked.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionCopyCreatureNameToClipboard>(QStringLiteral("Name")));
         },
         46},
        {"TGameActionCopyCurrentChatChannelSelectionToClipboard",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionCopyCurrentChatChannelSelectionToClipboard>());
         },
         47},
        {"TGameActionCopyTextToClipboard",
         []
         {
             // Like AddTextMessage, this copy action takes its code first, 120, and must report it
             // unchanged. The trusted variant in the next row takes only text, yet still has to
             // report 121.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionCopyTextToClipboard>(120, QStringLiteral("Name")));
         },
         120},
        {"TGameActionCopyTrustedTextToClipboard",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionCopyTrustedTextToClipboard>(QStringLiteral("Name")));
         },
         121},
        {"TGameActionCreature",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionCreature>(10, 1)); }, 10},
        {"TGameActionCreatureWithName",
         []
         {
             // TGameActionCreatureWithName also takes the code first: 12 in, 12 expected, like
             // TGameActionCreature with 10 in the row above. The second argument, 1, is not the
             // code in either row.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionCreatureWithName>(12, 1, QStringLiteral("Name")));
         },
         12},
        {"TGameActionDeleteMinimapMarker",
         []
         {
             // The same worldmap::TWorldMapCoordinate(1, 2, 7) is built in each row that takes a
             // coordinate. Only the code is compared, so the coordinate's components are never
             // read back.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionDeleteMinimapMarker>(worldmap::TWorldMapCoordinate(1, 2, 7)));
         },
         73},
        {"TGameActionDisplayNextChatChannelTab",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionDisplayNextChatChannelTab>()); },
         88},
        {"TGameActionDisplayPreviousChatChannelTab",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionDisplayPreviousChatChannelTab>());
         },
         89},
        {"TGameActionExcludePlayerFromChatChannel",
         []
         {
             // The exclude and invite rows take an integer and a name. The private invite class is
             // also used through its TGameActionChatChannelModeration base in the subclass test
             // below, where it must still report 49.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionExcludePlayerFromChatChannel>(1, QStringLiteral("Name")));
         },
         50},
        {"TGameActionFinishedTutorialForCharacter",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionFinishedTutorialForCharacter>(QStringLiteral("Name")));
         },
         184},
        {"TGameActionGetChatChannelList",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionGetChatChannelList>()); }, 34},
        {"TGameActionGetGuildMessage",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionGetGuildMessage>()); }, 140},
        {"TGameActionIgnoreName",
         [] {
             // TGameActionIgnoreName and TGameActionUnignoreName further down take the same single
             // name argument but must report different codes, 136 and 137.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionIgnoreName>(QStringLiteral("Name")));
         },
         136},
        {"TGameActionInspectObject",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionInspectObject>(location())); },
         11},
        {"TGameActionInvitePlayerToChatChannel",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionInvitePlayerToChatChannel>(1, QStringLiteral("Name")));
         },
         48},
        {"TGameActionInvitePlayerToPrivateChatChannel",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionInvitePlayerToPrivateChatChannel>(1, QStringLiteral("Name")));
         },
         49},
        {"TGameActionLook",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionLook>(location(), location())); },
         9},
        {"TGameActionMountPlayer",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionMountPlayer>()); }, 52},
        {"TGameActionMoveObject",
         [] {
             // TGameActionMoveObject and TGameActionMoveUp take the same argument shapes, two
             // contexts and an integer, yet expect 32 and 25. The code therefore depends on the
             // class, not on the arguments.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionMoveObject>(location(), location(), 1));
         },
         32},
        {"TGameActionMoveUp",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionMoveUp>(location(), location(), 1));
         },
         25},
        {"TGameActionOpen",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionOpen>(location(), location())); },
         23},
        {"TGameActionOpenAddVipDialog",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionOpenAddVipDialog>()); }, 101},
        {"TGameActionOpenAddVipGroupDialog",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionOpenAddVipGroupDialog>()); },
         106},
        {"TGameActionOpenEditVipDialog",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionOpenEditVipDialog>(QStringLiteral("Name")));
         },
         104},
        {"TGameActionOpenEditVipGroupDialog",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionOpenEditVipGroupDialog>(QStringLiteral("Name")));
         },
         109},
        {"TGameActionOpenExcludeFromChatChannelDialog",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionOpenExcludeFromChatChannelDialog>());
         },
         69},
        {"TGameActionOpenGetPremiumUrl",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionOpenGetPremiumUrl>(1)); }, 144},
        {"TGameActionOpenInNewWindow",
         []
         {
             // TGameActionOpenInNewWindow is checked again below through a TGameActionUse pointer.
             // Here it goes through IGameAction, and it must report 24.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionOpenInNewWindow>(location(), location()));
         },
         24},
        {"TGameActionOpenInviteToChatChannelDialog",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionOpenInviteToChatChannelDialog>());
         },
         68},
        {"TGameActionOpenOptionDialog",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionOpenOptionDialog>(1)); }, 66},
        {"TGameActionOpenStoreWithServiceType",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionOpenStoreWithServiceType>(1)); },
         188},
        {"TGameActionOpenSurveyUrl",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionOpenSurveyUrl>(1, QStringLiteral("Name")));
         },
         156},
        {"TGameActionPlayerMovementIntent",
         []
         {
             // The movement intent action holds a separately built intent object, here a default
             // constructed TMovementIntentStop. Only the outer action's code, 33, is compared, and
             // nothing about the intent is read.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionPlayerMovementIntent>(std::make_shared<TMovementIntentStop>()));
         },
         33},
        {"TGameActionPlayerTradeItem",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionPlayerTradeItem>(location(), location(), 1));
         },
         123},
        {"TGameActionPreySystem",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionPreySystem>(173, 1)); }, 173},
        {"TGameActionQuitGame",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionQuitGame>(1)); }, 56},
        {"TGameActionRemoveAllTutorialMarkers",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionRemoveAllTutorialMarkers>()); },
         181},
        {"TGameActionRemoveVip",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionRemoveVip>(QStringLiteral("Name")));
         },
         103},
        {"TGameActionRemoveVipGroup",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionRemoveVipGroup>(QStringLiteral("Name")));
         },
         108},
        {"TGameActionReportCharacter",
         []
         {
             // TGameActionReportCharacter takes its code first: 128 in, 128 out. The subclass test
             // below also builds it with GameActionReportBot, expecting 129, and derives
             // TGameActionReportStatement from it.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionReportCharacter>(128, QStringLiteral("Name")));
         },
         128},
        {"TGameActionReportMapBug",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionReportMapBug>(worldmap::TWorldMapCoordinate(1, 2, 7)));
         },
         142},
        {"TGameActionReportStatement",
         []
         {
             // TGameActionReportStatement takes a name, an integer and text instead of a code, and
             // must report 127. That is neither of the codes its base class is built with
             // elsewhere in this file.
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionReportStatement>(
                 QStringLiteral("Name"), 1, QStringLiteral("Name")));
         },
         127},
        {"TGameActionReportTypo",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionReportTypo>(QStringLiteral("Name"), QStringLiteral("Name")));
         },
         143},
        {"TGameActionRequestConformationForCopyingTextToClipboard",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionRequestConformationForCopyingTextToClipboard>(
                     QStringLiteral("Name")));
         },
         122},
        {"TGameActionRequestCopySelectedTextToClipboard",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionRequestCopySelectedTextToClipboard>());
         },
         119},
        {"TGameActionRequestOutfitsFromServer",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionRequestOutfitsFromServer>()); },
         86},
        {"TGameActionRequestResourceBalance",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionRequestResourceBalance>(1)); },
         191},
        {"TGameActionRequestVipDataUpdate",
         []
         {
             // Default constructed creatures::TVipData is enough to build the update request. The
             // VIP related rows in this table expect codes 101 through 111, and this one expects
             // 105.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionRequestVipDataUpdate>(creatures::TVipData()));
         },
         105},
        {"TGameActionRequestVipGroupUpdate",
         []
         {
             // Default constructed creatures::TVipGroupData builds the group update request, which
             // must report 110.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionRequestVipGroupUpdate>(creatures::TVipGroupData()));
         },
         110},
        {"TGameActionRotate",
         [] {
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionRotate>(location(), location()));
         },
         21},
        {"TGameActionSaveCurrentChatChannelToFile",
         [] {
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSaveCurrentChatChannelToFile>());
         },
         43},
        {"TGameActionSelectAllText",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSelectAllText>()); }, 118},
        {"TGameActionSelectPreyMonsterFromList",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionSelectPreyMonsterFromList>(1, 1));
         },
         174},
        {"TGameActionSelectWholeCurrentChatChannel",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionSelectWholeCurrentChatChannel>());
         },
         44},
        {"TGameActionSendChatMessage",
         []
         {
             // TGameActionSendChatMessage takes its code first, 169. Its siblings with speech
             // volume, channel id, recipient and NPC take no code argument and must report 168,
             // 170, 171 and 172.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionSendChatMessage>(169, QStringLiteral("Name")));
         },
         169},
        {"TGameActionSendChatMessageToNpc",
         []
         {
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSendChatMessageToNpc>(
                 QStringLiteral("Name"), QStringLiteral("Name"), 1));
         },
         172},
        {"TGameActionSendChatMessageWithChannelID",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionSendChatMessageWithChannelID>(QStringLiteral("Name"), 1, 1));
         },
         170},
        {"TGameActionSendChatMessageWithRecipient",
         []
         {
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSendChatMessageWithRecipient>(
                 QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Name"), 1, 1));
         },
         171},
        {"TGameActionSendChatMessageWithSpeechVolume",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionSendChatMessageWithSpeechVolume>(QStringLiteral("Name"), 1));
         },
         168},
        {"TGameActionSessiondumpSkipTo",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSessiondumpSkipTo>(1)); }, 179},
        {"TGameActionSetCombatMode",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSetCombatMode>(1)); }, 97},
        {"TGameActionSetCurrentChatChannelInputText",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionSetCurrentChatChannelInputText>(QStringLiteral("Name"), 1));
         },
         57},
        {"TGameActionSetPlayerOutfit",
         [] {
             // Seven integers are passed, all 1. Only the code 87 is compared, so none of them is
             // read back.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionSetPlayerOutfit>(1, 1, 1, 1, 1, 1, 1));
         },
         87},
        {"TGameActionSetPvPMode",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSetPvPMode>(1)); }, 98},
        {"TGameActionSetSharedExperience",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSetSharedExperience>(1)); },
         96},
        {"TGameActionSetStatusLine",
         []
         {
             // Builds a status line action directly with defaultMessageColor. The last test builds
             // one through makeStatusLineGameAction instead and checks its colour and text as
             // well.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionSetStatusLine>(QStringLiteral("Name"), defaultMessageColor()));
         },
         83},
        {"TGameActionSetTactics",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSetTactics>(TTacticsData())); },
         189},
        {"TGameActionShowDialogCreateMinimapMarker",
         []
         {
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionShowDialogCreateMinimapMarker>(
                 worldmap::TWorldMapCoordinate(1, 2, 7)));
         },
         70},
        {"TGameActionShowDialogEditMinimapMarker",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionShowDialogEditMinimapMarker>(minimap::TMinimapMarker()));
         },
         71},
        {"TGameActionShowLenshelp",
         []
         {
             // The lens help action takes an integer, a coordinate and a default constructed
             // QRectF, which is an empty rectangle. The action is still expected to report 164.
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionShowLenshelp>(
                 1, worldmap::TWorldMapCoordinate(1, 2, 7), QRectF()));
         },
         164},
        {"TGameActionShowSplitStackDialog",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionShowSplitStackDialog>(nullptr)); },
         65},
        {"TGameActionShowTutorialHint",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionShowTutorialHint>(1)); }, 166},
        {"TGameActionSimple",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSimple>(17)); }, 17},
        {"TGameActionSmartClick",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSmartClick>(nullptr)); }, 167},
        {"TGameActionSortFilterVipList",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSortFilterVipList>(111)); },
         111},
        {"TGameActionStartTalkingToNPC",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionStartTalkingToNPC>(1)); }, 58},
        {"TGameActionStartTargetSelection",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionStartTargetSelection>()); },
         62},
        {"TGameActionSwitchChatMode",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSwitchChatMode>(1)); }, 190},
        {"TGameActionSwitchClientOptions",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionSwitchClientOptions>(1)); },
         176},
        {"TGameActionTargetSelected",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionTargetSelected>(location(), location()));
         },
         63},
        {"TGameActionThankYou",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionThankYou>(1)); }, 131},
        {"TGameActionToggleCreatureHudsVisible",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionToggleCreatureHudsVisible>()); },
         85},
        {"TGameActionToggleMounted",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionToggleMounted>()); }, 54},
        {"TGameActionToggleServerLogSubscriptionInCurrentChatChannel",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionToggleServerLogSubscriptionInCurrentChatChannel>());
         },
         42},
        {"TGameActionToggleWidget",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionToggleWidget>(1, 1)); }, 60},
        {"TGameActionTryToEquip",
         []
         {
             // A default constructed container::TObjectTypeKey is enough to build
             // TGameActionTryToEquip, which must report 8.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionTryToEquip>(container::TObjectTypeKey()));
         },
         8},
        {"TGameActionTryToSwitchHotkeySet",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionTryToSwitchHotkeySet>(QStringLiteral("Name"), 1));
         },
         158},
        {"TGameActionTutorialProgress",
         []
         {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionTutorialProgress>(QStringLiteral("Name")));
         },
         185},
        {"TGameActionUnignoreName",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionUnignoreName>(QStringLiteral("Name")));
         },
         137},
        {"TGameActionUnmountPlayer",
         [] { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionUnmountPlayer>()); }, 53},
        {"TGameActionUnwrap",
         [] {
             // TGameActionUnwrap and TGameActionWrap take the same two contexts but expect 20 and
             // 19.
             return std::shared_ptr<IGameAction>(std::make_shared<TGameActionUnwrap>(location(), location()));
         },
         20},
        {"TGameActionUse",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionUse>(location(), location())); },
         3},
        {"TGameActionUseOnCreature",
         []
         {
             // The use family shares two contexts, and TGameActionUseOnCreature adds an integer.
             // Plain use is 3, UseWith 4, UseOnCreature 5, UseOnTarget 6 and UseOnYourself 7.
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionUseOnCreature>(location(), location(), 1));
         },
         5},
        {"TGameActionUseOnTarget",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionUseOnTarget>(location(), location()));
         },
         6},
        {"TGameActionUseOnYourself",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionUseOnYourself>(location(), location()));
         },
         7},
        {"TGameActionUseWith",
         [] {
             return std::shared_ptr<IGameAction>(
                 std::make_shared<TGameActionUseWith>(location(), location()));
         },
         4},
        {"TGameActionWrap",
         []
         { return std::shared_ptr<IGameAction>(std::make_shared<TGameActionWrap>(location(), location())); },
         19},
    };
    // Rows are built and dropped one at a time, in table order. The rows share nothing except the
    // location helper and the marker id sequence that the GUI tutorial marker row advances.
    for (const auto& testCase : cases)
    {
        // The class name appears only in the failure output. A wrong code shows, for example,
        // TGameActionWrap next to the value it returned and the expected 19.
        EXPECT_EQ(testCase.make()->getType(), testCase.expectedType) << testCase.className;
    }
}

// Holds subclasses through base class pointers, so getType must yield the most derived class's
// code even when it is called through the base type.
TEST(GameActionTypeCodeTest, SubclassesReportTheirOwnCodeNotTheirBasesCode)
{
    // The declared pointer type is TGameActionUse, and this initialisation compiles only because a
    // TGameActionOpenInNewWindow pointer converts to it, which requires TGameActionUse to be a
    // base.
    const std::shared_ptr<TGameActionUse> openInNewWindow =
        std::make_shared<TGameActionOpenInNewWindow>(location(), location());
    EXPECT_EQ(openInNewWindow->getType(), GameActionOpenInNewWindow);
    // Paired with the check above. If GameActionOpenInNewWindow and GameActionUse held the same
    // value, these two expectations could not both pass.
    EXPECT_NE(openInNewWindow->getType(), GameActionUse);

    // The same pattern as above: a report statement held through a TGameActionReportCharacter
    // pointer, which again requires the base relation in order to compile.
    const std::shared_ptr<TGameActionReportCharacter> statement =
        std::make_shared<TGameActionReportStatement>(QStringLiteral("Ann"), 7, QStringLiteral("text"));
    EXPECT_EQ(statement->getType(), GameActionReportStatement);
    // getPlayerName is called through the base pointer and must return the first constructor
    // argument, Ann.
    EXPECT_EQ(statement->getPlayerName(), QStringLiteral("Ann"));
    // Temporaries built directly from the base class with two named codes. The expected numbers
    // require GameActionReportName to give 128 and GameActionReportBot to give 129.
    EXPECT_EQ(TGameActionReportCharacter(GameActionReportName, QStringLiteral("Ann")).getType(), 128);
    EXPECT_EQ(TGameActionReportCharacter(GameActionReportBot, QStringLiteral("Ann")).getType(), 129);

    // A private invite held through TGameActionChatChannelModeration. The integer 12 is its first
    // argument, and the expected code 49 is the same as in the table row.
    const std::shared_ptr<TGameActionChatChannelModeration> privateInvite =
        std::make_shared<TGameActionInvitePlayerToPrivateChatChannel>(12, QStringLiteral("Ann"));
    EXPECT_EQ(privateInvite->getType(), 49);
    // getText on the creature name copy action returns the name it was built with.
    EXPECT_EQ(std::make_shared<TGameActionCopyCreatureNameToClipboard>(QStringLiteral("Ann"))->getText(),
              QStringLiteral("Ann"));
    // TGameActionVip can be built directly from a name and a code constant, and it still returns
    // the name through getPlayerName.
    EXPECT_EQ(TGameActionVip(QStringLiteral("Ann"), GameActionAddNewVip).getPlayerName(),
              QStringLiteral("Ann"));
}

TEST(GameActionTypeCodeTest, ChatChannelActionsCarryTheirChannelIdentifier)
{
    // A plain TGameActionChatChannel is built from a code constant and a local chat identifier
    // object it is given. The check below expects code 37.
    const auto close = std::make_shared<TGameActionChatChannel>(
        GameActionCloseChatChannel, std::make_shared<chat::TLocalChatChannelIdentifier>());
    EXPECT_EQ(close->getType(), 37);
    // kind on the identifier must be LocalChatKind, matching the TLocalChatChannelIdentifier
    // passed to the constructor.
    EXPECT_EQ(close->getChannelIdentifier()->kind(), chat::TChatChannelIdentifierBase::LocalChatKind);

    // TGameActionOpenMessageToChatChannel takes only a name. The checks below require it to report
    // 36 and to carry an identifier of MessageToKind whose name is Ann.
    const std::shared_ptr<TGameActionChatChannel> message =
        std::make_shared<TGameActionOpenMessageToChatChannel>(QStringLiteral("Ann"));
    EXPECT_EQ(message->getType(), 36);
    EXPECT_EQ(message->getChannelIdentifier()->kind(), chat::TChatChannelIdentifierBase::MessageToKind);
    EXPECT_EQ(message->getChannelIdentifier()->name(), QStringLiteral("Ann"));
}

// Each construction of TGameActionAddGUITutorialMarker is expected to take the next marker id.
TEST(GameActionTypeCodeTest, TutorialMarkersTakeConsecutiveIds)
{
    // nullptr is accepted as the second context, and getObjectContext later returns nullptr for
    // the second marker.
    const auto first = std::make_shared<TGameActionAddGUITutorialMarker>(location(), nullptr);
    const auto second = std::make_shared<TGameActionAddGUITutorialMarker>(location(), nullptr);
    // Only a lower bound is checked, because other marker constructions in the same test binary,
    // such as the type code table row, may already have advanced the sequence.
    EXPECT_GE(first->getMarkerID(), 1);
    // Two back to back constructions must differ by exactly one, for example ids 5 and 6. This
    // holds only as long as nothing else creates a marker between these two lines.
    EXPECT_EQ(second->getMarkerID(), first->getMarkerID() + 1);
    EXPECT_EQ(second->getObjectContext(), nullptr);
}

// gameActionLabelId maps an action to a label id string. For TGameActionSetSharedExperience, the
// constructor's flag picks between the on and off labels, and some codes map to no label.
TEST(GameActionTypeCodeTest, ContextMenuLabelsFollowTheCodeAndTheSharedExperienceFlag)
{
    struct TLabelCase
    {
        // Holds each action through IGameAction so that TGameActionSetSharedExperience rows can
        // sit beside TGameActionSimple rows.
        std::shared_ptr<IGameAction> action;
        const char* expected;
    };
    // TGameActionSimple built from a code constant gives an action of that code. The Simple rows
    // therefore test the mapping by code alone, and the two shared experience rows add the flag.
    const TLabelCase cases[] = {
        {std::make_shared<TGameActionSimple>(GameActionUse), "context_use"},
        {std::make_shared<TGameActionSimple>(GameActionOpenInNewWindow), "context_open_new_window"},
        {std::make_shared<TGameActionSimple>(GameActionCopyCreatureName), "context_copy_name"},
        {std::make_shared<TGameActionSimple>(GameActionHideVipGroups), "context_hide_vip_groups"},
        {std::make_shared<TGameActionSimple>(GameActionReportTypo), "context_report_typo"},
        {std::make_shared<TGameActionSetSharedExperience>(1), "context_shared_exp_on"},
        {std::make_shared<TGameActionSetSharedExperience>(0), "context_shared_exp_off"},
        {std::make_shared<TGameActionSimple>(GameActionContextMenu), ""},
        {std::make_shared<TGameActionSimple>(GameActionEndHeldStep), ""},
        {std::make_shared<TGameActionSimple>(0), ""},
    };
    for (const auto& testCase : cases)
    {
        // Rows with an empty expected string cover codes that have no label here: the context menu
        // code, GameActionEndHeldStep and 0. On failure the action's type code is printed.
        EXPECT_EQ(gameActionLabelId(*testCase.action), QString::fromLatin1(testCase.expected))
            << testCase.action->getType();
    }
}

TEST(GameActionTypeCodeTest, StatusLineAndTextMessagesUseTheOpaqueLightGreyByDefault)
{
    // makeStatusLineGameAction builds a status line action from text alone and fills in the colour
    // itself.
    const auto statusLine = makeStatusLineGameAction(QStringLiteral("hello"));
    // The helper must return an action whose code is GameActionSetStatusLine.
    EXPECT_EQ(statusLine->getType(), GameActionSetStatusLine);
    // QColor equality compares every channel, so the default must be opaque light grey exactly:
    // red, green and blue at 240 and alpha at 255.
    EXPECT_EQ(statusLine->getColor(), QColor(240, 240, 240, 255));
    // The text passed to the helper must come back unchanged through getText.
    EXPECT_EQ(statusLine->getText(), QStringLiteral("hello"));
}

} // namespace
} // namespace quelm::input
