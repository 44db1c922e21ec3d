/*
 * Tests how a tutorial condition hint is read from a session-dump JSON object and how it behaves
 * afterwards. createConditionHintFromJsonObject turns conditiontype and conditiondata into a
 * TSessiondumpHintCondition holding one expected game action. It returns null for an unknown type
 * and throws std::invalid_argument with InvalidHintObjectMessage for malformed data.
 * hintGameActions lists the markers, mouse trails and text boxes to show, and gameActionsToPublish
 * drives the hint from shown to waiting to done. matchesExpectedGameAction decides whether a
 * player's action fulfils the expectation.
 */
#include "tutorial/sessiondumphintcondition.h"

#include "tutorial/sessiondumphintjson.h"

#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionaddhintattutorialmarker.h"
#include "gamemodel/gameactionaddmousetrailhintattutorialmarker.h"
#include "gamemodel/gameactioncontextcomparison.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionopeninnewwindow.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionsendchatmessagetonpc.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationnpcchatkeywordgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "tutorialtestsupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace quelm::input;
using quelm::test::as;
using quelm::test::jsonObject;
using quelm::tutorial::createConditionHintFromJsonObject;
using quelm::tutorial::matchesExpectedGameAction;
using quelm::tutorial::TSessiondumpHintCondition;
using quelm::worldmap::TWorldMapCoordinate;

namespace
{

// Parses one condition and reports the JSON text as a test failure when the result is null.
std::shared_ptr<TSessiondumpHintCondition> condition(const char* pJson)
{
    auto pHint = createConditionHintFromJsonObject(jsonObject(pJson));
    EXPECT_TRUE(pHint) << pJson;
    return pHint;
}

// Reduces actions to their type codes so that a whole sequence can be compared in one assertion.
std::vector<std::int32_t> typesOf(const std::vector<std::shared_ptr<IGameAction>>& Actions)
{
    std::vector<std::int32_t> types;
    for (const auto& pAction : Actions)
    {
        types.push_back(pAction->getType());
    }
    return types;
}

std::shared_ptr<IGameActionContext> field(std::int32_t X, std::int32_t Y, std::int32_t Z)
{
    return std::make_shared<TLocationWorldMapCoordinateContext>(TWorldMapCoordinate(X, Y, Z));
}

std::shared_ptr<IGameActionContext> stacked(std::int32_t X, std::int32_t Y, std::int32_t Z,
                                            std::uint8_t Stack)
{
    return std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(TWorldMapCoordinate(X, Y, Z),
                                                                                 Stack);
}

std::shared_ptr<IGameActionContext> object(std::uint16_t TypeID)
{
    return std::make_shared<TObjectApperanceTypeGameActionContext>(TypeID);
}

std::shared_ptr<IGameAction> use(std::shared_ptr<IGameActionContext> pLocation, std::uint16_t TypeID)
{
    return std::make_shared<TGameActionUse>(std::move(pLocation), object(TypeID));
}

std::shared_ptr<IGameAction> move(std::shared_ptr<IGameActionContext> pSource,
                                  std::shared_ptr<IGameActionContext> pObject, std::int32_t Amount,
                                  std::shared_ptr<IGameActionContext> pDestination)
{
    auto pMove = std::make_shared<TGameActionMoveObject>(std::move(pSource), std::move(pObject), Amount);
    pMove->setDestinationLocationContext(std::move(pDestination));
    return pMove;
}

// A null target leaves the use-with without a target, as before the player has picked one.
// TargetTypeID is then ignored.
std::shared_ptr<IGameAction> useWith(std::shared_ptr<IGameActionContext> pSource, std::uint16_t TypeID,
                                     std::shared_ptr<IGameActionContext> pTarget, std::uint16_t TargetTypeID)
{
    auto pUseWith = std::make_shared<TGameActionUseWith>(std::move(pSource), object(TypeID));
    if (pTarget)
    {
        pUseWith->setTarget(std::move(pTarget), object(TargetTypeID));
    }
    return pUseWith;
}

// Amount 300 does not fit in 8 bits and reads back as 300 - 256 = 44. The source is stack position
// 1 on a map field, and x 65535 with y 3 marks inventory slot 3. Only the destination text hint
// sets border and anchor, so the source box keeps the defaults.
const char* const MoveCondition = R"({"type": "CONDITION", "conditiontype": "MOVE", "conditiondata": {
    "objecttypeid": 3031, "amount": 300,
    "source": {"x": 100, "y": 200, "z": 7, "stackposition": 1},
    "destination": {"x": 65535, "y": 3, "z": 0},
    "texthint": {"text": "Drag"}, "destinationtexthint": {"text": "Drop", "border": false, "textanchor": "left"}}})";

// x 65535 with y 66 and z 5 marks container 2, slot 5, and the multi-use target is a plain map
// field. Both hints carry text, yet only Rope becomes a text box.
const char* const UseWithCondition = R"({"type": "CONDITION", "conditiontype": "USE_WITH", "conditiondata": {
    "objecttypeid": 3003, "targettypeid": 3004,
    "coordinate": {"x": 65535, "y": 66, "z": 5},
    "multiusetarget": {"x": 100, "y": 201, "z": 7},
    "texthint": {"text": "Rope"}, "destinationtexthint": {"text": "Hole"}}})";

} // namespace

// Each case splices a coordinate into a USE condition. x 65535 marks a location off the map: y 3
// stays inventory slot 3, y 66 gives container 2 and y 64 gives container 0, with z as the slot in
// both. A stackposition key turns a plain field into a stacked one.
TEST(SessiondumpHintCondition, ReadsLocationsOffAndOnTheMap)
{
    const struct
    {
        const char* name;
        const char* coordinate;
        std::shared_ptr<IGameActionContext> expected;
    } cases[] = {
        {"inventory slot", R"({"x": 65535, "y": 3, "z": 0})",
         std::make_shared<TLocationInventoryGameActionContext>(3)},
        {"container slot", R"({"x": 65535, "y": 66, "z": 5})",
         std::make_shared<TLocationContainerWithSlotGameActionContext>(2, 5)},
        {"first container", R"({"x": 65535, "y": 64, "z": 0})",
         std::make_shared<TLocationContainerWithSlotGameActionContext>(0, 0)},
        {"map field", R"({"x": 100, "y": 200, "z": 7})", field(100, 200, 7)},
        {"stack position", R"({"x": 100, "y": 200, "z": 7, "stackposition": 2})", stacked(100, 200, 7, 2)},
    };
    for (const auto& testCase : cases)
    {
        // The object carries no type key; conditiontype and conditiondata are all the parser is
        // given here.
        const QByteArray json = QByteArray(R"({"conditiontype": "USE", "conditiondata": {"usetypeid": 3031,
                                              "coordinate": )") +
                                testCase.coordinate + "}}";
        auto pHint = condition(json.constData());
        auto pUse = as<TGameActionUse>(pHint->expectedGameAction());
        ASSERT_TRUE(pUse) << testCase.name;
        EXPECT_EQ(pUse->getType(), GameActionUse);
        EXPECT_TRUE(contextsEqual(pUse->getLocationContext(), testCase.expected)) << testCase.name;
        EXPECT_TRUE(contextsEqual(pUse->getObjectContext(), object(3031)));
    }
}

TEST(SessiondumpHintCondition, BuildsTheExpectedActionOfEachType)
{
    // AUTOWALK yields an intent equal to that of a move-to-coordinate action whose flag is true.
    auto pWalk = as<TGameActionPlayerMovementIntent>(
        condition(
            R"({"conditiontype": "AUTOWALK", "conditiondata": {"coordinate": {"x": 1, "y": 2, "z": 7}}})")
            ->expectedGameAction());
    ASSERT_TRUE(pWalk);
    EXPECT_TRUE(pWalk->getIntent()->equals(
        *createMoveToCoordinateGameAction(TWorldMapCoordinate(1, 2, 7), true)->getIntent()));

    auto pMove = as<TGameActionMoveObject>(condition(MoveCondition)->expectedGameAction());
    ASSERT_TRUE(pMove);
    EXPECT_EQ(pMove->getAmount(), 44) << "the amount keeps its low 8 bits";
    EXPECT_TRUE(contextsEqual(pMove->getSourceLocationContext(), stacked(100, 200, 7, 1)));
    EXPECT_TRUE(contextsEqual(pMove->getDestinationLocationContext(),
                              std::make_shared<TLocationInventoryGameActionContext>(3)));

    // 268435460 is above 2^28 = 268435456, and the creature ID still comes back whole.
    auto pAttack = as<TGameActionCreature>(
        condition(R"({"conditiontype": "ATTACK", "conditiondata": {"creatureid": 268435460}})")
            ->expectedGameAction());
    ASSERT_TRUE(pAttack);
    EXPECT_EQ(pAttack->getType(), GameActionAttackCreature);
    EXPECT_EQ(pAttack->getCreatureID(), 268435460u);

    auto pGreet = as<TGameActionStartTalkingToNPC>(
        condition(R"({"conditiontype": "GREET", "conditiondata": {"creatureid": 7}})")->expectedGameAction());
    ASSERT_TRUE(pGreet);
    EXPECT_EQ(pGreet->getCreatureID(), 7u);

    auto pOpen = condition(R"({"conditiontype": "OPEN_IN_NEW_WINDOW", "conditiondata": {"usetypeid": 2854,
                               "coordinate": {"x": 65535, "y": 3, "z": 0}}})")
                     ->expectedGameAction();
    EXPECT_EQ(pOpen->getType(), GameActionOpenInNewWindow);

    // A TALK condition expects only the text. The speaker name stays empty and the level 0, and
    // matching later ignores both.
    auto pTalk = as<TGameActionSendChatMessageToNpc>(
        condition(R"({"conditiontype": "TALK", "conditiondata": {"text": "hi"}})")->expectedGameAction());
    ASSERT_TRUE(pTalk);
    EXPECT_EQ(pTalk->getText(), "hi");
    EXPECT_TRUE(pTalk->getSpeakerName().isEmpty());
    EXPECT_EQ(pTalk->getSpeakerLevel(), 0);

    auto pUseWith = as<TGameActionUseWith>(condition(UseWithCondition)->expectedGameAction());
    ASSERT_TRUE(pUseWith);
    EXPECT_TRUE(contextsEqual(pUseWith->getLocationContext(),
                              std::make_shared<TLocationContainerWithSlotGameActionContext>(2, 5)));
    EXPECT_TRUE(contextsEqual(pUseWith->getObjectContext(), object(3003)));
    EXPECT_TRUE(contextsEqual(pUseWith->getTargetLocationContext(), field(100, 201, 7)));
    EXPECT_TRUE(contextsEqual(pUseWith->getTargetObjectContext(), object(3004)));
}

// An unknown conditiontype is no error: it yields a null hint, while malformed data throws.
TEST(SessiondumpHintCondition, UnknownConditionTypeMakesNoHint)
{
    EXPECT_FALSE(
        createConditionHintFromJsonObject(jsonObject(R"({"conditiontype": "DANCE", "conditiondata": {}})")));
}

// Each case breaks one rule. Failures: missing conditiondata; a non-string conditiontype; a walk
// target with a stack position or off the map; a coordinate missing z or holding a fraction; a
// string where a number belongs; a move without a destination. Also: a null creature ID,
// non-string talk text, a text hint without text, and a multi-use target given as an array instead
// of an object.
TEST(SessiondumpHintCondition, RefusesMalformedConditions)
{
    const char* const cases[] = {
        R"({"conditiontype": "USE"})",
        R"({"conditiontype": 3, "conditiondata": {}})",
        R"({"conditiontype": "AUTOWALK", "conditiondata": {"coordinate": {"x": 1, "y": 2, "z": 7, "stackposition": 0}}})",
        R"({"conditiontype": "AUTOWALK", "conditiondata": {"coordinate": {"x": 65535, "y": 2, "z": 7}}})",
        R"({"conditiontype": "AUTOWALK", "conditiondata": {"coordinate": {"x": 1, "y": 2}}})",
        R"({"conditiontype": "AUTOWALK", "conditiondata": {"coordinate": {"x": 1, "y": 2.5, "z": 7}}})",
        R"({"conditiontype": "USE", "conditiondata": {"usetypeid": "3031", "coordinate": {"x": 1, "y": 2, "z": 7}}})",
        R"({"conditiontype": "USE", "conditiondata": {"usetypeid": 3031, "coordinate": {"x": 1, "y": 2, "z": 7,
            "stackposition": "top"}}})",
        R"({"conditiontype": "MOVE", "conditiondata": {"objecttypeid": 1, "amount": 1,
            "source": {"x": 1, "y": 2, "z": 7}}})",
        R"({"conditiontype": "ATTACK", "conditiondata": {"creatureid": null}})",
        R"({"conditiontype": "TALK", "conditiondata": {"text": 5}})",
        R"({"conditiontype": "TALK", "conditiondata": {"text": "hi", "texthint": {"border": true}}})",
        R"({"conditiontype": "USE_WITH", "conditiondata": {"objecttypeid": 1, "targettypeid": 2,
            "coordinate": {"x": 1, "y": 2, "z": 7}, "multiusetarget": [1, 2, 7]}})",
    };
    for (const char* pJson : cases)
    {
        // Refusing means throwing. A null return reaches ADD_FAILURE, and only
        // std::invalid_argument carrying the shared message is caught.
        try
        {
            createConditionHintFromJsonObject(jsonObject(pJson));
            ADD_FAILURE() << "accepted " << pJson;
        }
        catch (const std::invalid_argument& Error)
        {
            EXPECT_STREQ(Error.what(), quelm::tutorial::InvalidHintObjectMessage) << pJson;
        }
    }
}

// For a move, the hint places source and destination markers with consecutive IDs, then a kind-1
// trail from the first to the second, then one text box per marker. The source box keeps the
// defaults topLeft and a border. The destination box takes left and no border from
// destinationtexthint.
TEST(SessiondumpHintCondition, MovePublishesMarkersTrailThenTextBoxes)
{
    auto pHint = condition(MoveCondition);
    const auto actions = pHint->hintGameActions();
    ASSERT_EQ(typesOf(actions), (std::vector<std::int32_t>{
                                    GameActionAddGUITutorialMarker, GameActionAddGUITutorialMarker,
                                    GameActionAddMouseTrailHintAtTutorialMarker,
                                    GameActionAddHintAtTutorialMarker, GameActionAddHintAtTutorialMarker}));
    auto pSource = as<TGameActionAddGUITutorialMarker>(actions[0]);
    auto pDestination = as<TGameActionAddGUITutorialMarker>(actions[1]);
    EXPECT_TRUE(contextsEqual(pSource->getLocationContext(), stacked(100, 200, 7, 1)));
    // The source marker points at a location only, without an object context.
    EXPECT_FALSE(pSource->getObjectContext());
    EXPECT_EQ(pDestination->getMarkerID(), pSource->getMarkerID() + 1);

    auto pTrail = as<TGameActionAddMouseTrailHintAtTutorialMarker>(actions[2]);
    EXPECT_EQ(pTrail->getTrailKind(), 1);
    EXPECT_EQ(pTrail->getSourceMarkerID(), pSource->getMarkerID());
    EXPECT_EQ(pTrail->getDestinationMarkerID(), pDestination->getMarkerID());

    auto pFirstBox = as<TGameActionAddHintAtTutorialMarker>(actions[3]);
    EXPECT_EQ(pFirstBox->getMarkerID(), pSource->getMarkerID());
    EXPECT_EQ(pFirstBox->getText(), "Drag") << "an id without a catalogue entry shows as itself";
    EXPECT_EQ(pFirstBox->getTextAnchor(), "topLeft");
    EXPECT_TRUE(pFirstBox->getShowBorder());
    auto pSecondBox = as<TGameActionAddHintAtTutorialMarker>(actions[4]);
    EXPECT_EQ(pSecondBox->getMarkerID(), pDestination->getMarkerID());
    EXPECT_EQ(pSecondBox->getTextAnchor(), "left");
    EXPECT_FALSE(pSecondBox->getShowBorder());
}

// Use-with differs from move in three ways: the source text box comes before the trail, the trail
// is kind 2, and the destination text hint adds no second box.
TEST(SessiondumpHintCondition, UseWithShowsOneTextBoxBeforeTheTrail)
{
    const auto actions = condition(UseWithCondition)->hintGameActions();
    ASSERT_EQ(typesOf(actions),
              (std::vector<std::int32_t>{GameActionAddGUITutorialMarker, GameActionAddGUITutorialMarker,
                                         GameActionAddHintAtTutorialMarker,
                                         GameActionAddMouseTrailHintAtTutorialMarker}));
    EXPECT_EQ(as<TGameActionAddHintAtTutorialMarker>(actions[2])->getText(), "Rope");
    EXPECT_EQ(as<TGameActionAddMouseTrailHintAtTutorialMarker>(actions[3])->getTrailKind(), 2);
}

// For ATTACK and GREET alike, one marker sits on the world map and one on the battle-list entry of
// creature 42. The battle-list marker gets a box with empty text, and the fourth action puts the
// second box on the map marker.
TEST(SessiondumpHintCondition, CreatureConditionsMarkMapAndBattleList)
{
    for (const char* pType : {"ATTACK", "GREET"})
    {
        const QByteArray json = QByteArray(R"({"conditiontype": ")") + pType +
                                R"(", "conditiondata": {"creatureid": 42, "texthint": {"text": "Here"}}})";
        const auto actions = condition(json.constData())->hintGameActions();
        ASSERT_EQ(
            typesOf(actions),
            (std::vector<std::int32_t>{GameActionAddGUITutorialMarker, GameActionAddGUITutorialMarker,
                                       GameActionAddHintAtTutorialMarker, GameActionAddHintAtTutorialMarker}))
            << pType;
        auto pMap = as<TGameActionAddGUITutorialMarker>(actions[0]);
        auto pBattleList = as<TGameActionAddGUITutorialMarker>(actions[1]);
        EXPECT_EQ(pMap->getLocationContext()->getType(), GameActionContextWorldMap);
        EXPECT_EQ(pBattleList->getLocationContext()->getType(), GameActionContextBattleList);
        EXPECT_TRUE(contextsEqual(pBattleList->getObjectContext(),
                                  std::make_shared<TObjectCreatureGameActionContext>(42)));
        auto pEmptyBox = as<TGameActionAddHintAtTutorialMarker>(actions[2]);
        EXPECT_EQ(pEmptyBox->getMarkerID(), pBattleList->getMarkerID());
        EXPECT_TRUE(pEmptyBox->getText().isEmpty());
        EXPECT_EQ(as<TGameActionAddHintAtTutorialMarker>(actions[3])->getMarkerID(), pMap->getMarkerID());
    }
}

// TALK without a text hint yields a single marker on the chat keyword equal to the expected text,
// and no text box.
TEST(SessiondumpHintCondition, TalkMarksTheKeyword)
{
    const auto actions =
        condition(R"({"conditiontype": "TALK", "conditiondata": {"text": "job"}})")->hintGameActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_TRUE(contextsEqual(as<TGameActionAddGUITutorialMarker>(actions[0])->getLocationContext(),
                              std::make_shared<TLocationNPCChatKeywordGameActionContext>("job")));
}

// Each marker construction advances a shared ID counter. A marker built before and one built after
// the failed parse get consecutive IDs, so the refused TALK allotted none; its texthint lacks
// text.
TEST(SessiondumpHintCondition, FaultyScriptUsesUpNoMarkerIDs)
{
    const std::int32_t before = TGameActionAddGUITutorialMarker(nullptr, nullptr).getMarkerID();
    EXPECT_THROW(createConditionHintFromJsonObject(jsonObject(
                     R"({"conditiontype": "TALK", "conditiondata": {"text": "hi", "texthint": {}}})")),
                 std::invalid_argument);
    EXPECT_EQ(TGameActionAddGUITutorialMarker(nullptr, nullptr).getMarkerID(), before + 1);
}

// The hint ignores actions until shown. The first gameActionsToPublish moves it to waiting, a
// matching action fulfils it, and it becomes done only once the next publish hands out the marker
// removal.
TEST(SessiondumpHintCondition, WaitsOnlyAfterBeingShownAndFinishesOnce)
{
    auto pHint = condition(R"({"conditiontype": "TALK", "conditiondata": {"text": "hi"}})");
    // Speaker Somebody at level 8 still fulfils the expected text hi, whose speaker is empty with
    // level 0.
    const auto hi = std::make_shared<TGameActionSendChatMessageToNpc>("hi", "Somebody", 8);

    pHint->handleGameAction(hi);
    EXPECT_EQ(pHint->state(), TSessiondumpHintCondition::NotShown) << "not shown yet: the action is ignored";

    // The first publish hands out the hint's single keyword marker and starts the wait.
    EXPECT_EQ(pHint->gameActionsToPublish().size(), 1u);
    EXPECT_EQ(pHint->state(), TSessiondumpHintCondition::WaitingForPlayer);
    EXPECT_TRUE(pHint->gameActionsToPublish().empty()) << "a waiting hint publishes nothing";

    pHint->handleGameAction(std::make_shared<TGameActionSendChatMessageToNpc>("Hi", "", 0));
    EXPECT_EQ(pHint->state(), TSessiondumpHintCondition::WaitingForPlayer) << "texts match case-sensitively";
    pHint->handleGameAction(hi);
    EXPECT_EQ(pHint->state(), TSessiondumpHintCondition::Fulfilled);
    // Fulfilled is not yet done, because the markers still have to be removed.
    EXPECT_FALSE(pHint->isDone());

    EXPECT_EQ(typesOf(pHint->gameActionsToPublish()),
              std::vector<std::int32_t>{GameActionRemoveAllTutorialMarkers});
    EXPECT_TRUE(pHint->isDone());
}

// Each row compares an expected action with one the player made. Type codes must agree, and some
// types are never matched: look-at yields false even for equal actions. An expected move on plain
// fields matches a move whose fields carry stack positions, and so does use-with, but an expected
// use on a plain field rejects a stacked location. Liquid colour counts, and a liquid never
// matches the same type without liquid. A null action never matches, nor does a use-with without a
// target.
TEST(SessiondumpHintCondition, MatchesThePlayersAction)
{
    // Builds a liquid object context; the colour byte takes part in matching.
    const auto liquid = [](std::uint16_t TypeID, std::uint8_t Colour)
    { return std::make_shared<TLiquidObjectApperanceTypeGameActionContext>(TypeID, Colour); };
    const auto expectedMove = move(field(1, 2, 7), object(3031), 5, field(2, 2, 7));
    const auto expectedLiquidMove = move(field(1, 2, 7), liquid(2874, 1), 1, field(2, 2, 7));
    const auto expectedUse = use(field(1, 2, 7), 3031);
    const auto expectedUseWith = useWith(field(1, 2, 7), 3003, field(3, 3, 7), 3004);
    const struct
    {
        const char* name;
        std::shared_ptr<IGameAction> expected;
        std::shared_ptr<IGameAction> given;
        bool matches;
    } cases[] = {
        {"missing action", expectedUse, nullptr, false},
        {"other type code", expectedUse,
         std::make_shared<TGameActionOpenInNewWindow>(field(1, 2, 7), object(3031)), false},
        {"walk to the field", createMoveToCoordinateGameAction(TWorldMapCoordinate(1, 2, 7), true),
         createMoveToCoordinateGameAction(TWorldMapCoordinate(1, 2, 7), true), true},
        {"walk from the minimap", createMoveToCoordinateGameAction(TWorldMapCoordinate(1, 2, 7), true),
         createMoveToCoordinateGameAction(TWorldMapCoordinate(1, 2, 7), false), false},
        {"move", expectedMove, move(field(1, 2, 7), object(3031), 5, field(2, 2, 7)), true},
        {"move from a stack position", expectedMove,
         move(stacked(1, 2, 7, 3), object(3031), 5, stacked(2, 2, 7, 1)), true},
        {"move of another amount", expectedMove, move(field(1, 2, 7), object(3031), 4, field(2, 2, 7)),
         false},
        {"move to another field", expectedMove, move(field(1, 2, 7), object(3031), 5, field(2, 3, 7)), false},
        {"move of another object", expectedMove, move(field(1, 2, 7), object(3032), 5, field(2, 2, 7)),
         false},
        {"move of a liquid", expectedLiquidMove, move(field(1, 2, 7), liquid(2874, 1), 1, field(2, 2, 7)),
         true},
        {"move of another liquid", expectedLiquidMove,
         move(field(1, 2, 7), liquid(2874, 2), 1, field(2, 2, 7)), false},
        {"move of the type without liquid", expectedLiquidMove,
         move(field(1, 2, 7), object(2874), 1, field(2, 2, 7)), false},
        {"attack", std::make_shared<TGameActionCreature>(GameActionAttackCreature, 9),
         std::make_shared<TGameActionCreature>(GameActionAttackCreature, 9), true},
        {"attack another creature", std::make_shared<TGameActionCreature>(GameActionAttackCreature, 9),
         std::make_shared<TGameActionCreature>(GameActionAttackCreature, 10), false},
        {"follow instead of attack", std::make_shared<TGameActionCreature>(GameActionAttackCreature, 9),
         std::make_shared<TGameActionCreature>(GameActionFollowCreature, 9), false},
        {"greet", std::make_shared<TGameActionStartTalkingToNPC>(4),
         std::make_shared<TGameActionStartTalkingToNPC>(4), true},
        {"use", expectedUse, use(field(1, 2, 7), 3031), true},
        {"use on another field", expectedUse, use(field(1, 3, 7), 3031), false},
        {"use with a stack position", expectedUse, use(stacked(1, 2, 7, 0), 3031), false},
        {"open in new window", std::make_shared<TGameActionOpenInNewWindow>(field(1, 2, 7), object(1)),
         std::make_shared<TGameActionOpenInNewWindow>(field(1, 2, 7), object(1)), true},
        {"use with", expectedUseWith, useWith(stacked(1, 2, 7, 2), 3003, stacked(3, 3, 7, 1), 3004), true},
        {"use with another target", expectedUseWith, useWith(field(1, 2, 7), 3003, field(3, 3, 7), 3005),
         false},
        {"use with no target yet", expectedUseWith, useWith(field(1, 2, 7), 3003, nullptr, 0), false},
        {"unmatched type", std::make_shared<TGameActionCreature>(GameActionLookAtCreature, 9),
         std::make_shared<TGameActionCreature>(GameActionLookAtCreature, 9), false},
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(matchesExpectedGameAction(testCase.expected, testCase.given), testCase.matches)
            << testCase.name;
    }
}
