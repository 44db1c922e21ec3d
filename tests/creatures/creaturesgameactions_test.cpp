/*
 * Tests drive TCreaturesGameActionHandler with game actions and record everything it emits. SetUp
 * connects each outgoing message signal to a lambda that appends a TSent row, and republished
 * actions go into their own list. A recording clipboard and a recording highlight holder are
 * passed to the handler so tests can check copied text and highlighted instances. The storage
 * makes creature 1 the player and places four creatures at fixed coordinates before any test acts.
 * A second fixture checks the party and inspect providers against tables of flags, and a last test
 * checks the battle-list provider.
 */
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "config/clientoptions.h"
#include "creatures/battlelistgameactionprovider.h"
#include "creatures/creature.h"
#include "creatures/creaturesgameactionhandler.h"
#include "creatures/creaturestorage.h"
#include "creatures/icreaturegameactionsappender.h"
#include "creatures/ihighlightedinstanceholder.h"
#include "creatures/inspectplayergameactionprovider.h"
#include "creatures/partygameactionprovider.h"
#include "game/playerdata.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactioncreaturewithname.h"
#include "gamemodel/gameactionsetcurrentchatchannelinputtext.h"
#include "gamemodel/gameactionsetsharedexperience.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionuseontarget.h"
#include "gamemodel/gameactionuseonyourself.h"
#include "gamemodel/locationunknowncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapgameactioncontext.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "quelmshared/quelmclipboardhelper.h"
#include "quelmshared/quelmurltools.h"
#include "shared/clipboardhelper.h"
#include "support/gameactiontypes.h"

#include <gtest/gtest.h>

namespace
{

using namespace quelm::creatures;
using namespace quelm::input;
using namespace quelm::protobuf::protocol;
using quelm::worldmap::TWorldMapCoordinate;

using quelm::test::typesOf;

// Overrides setText to append each copied string to m_Copied, so a test can compare what was
// copied, and in what order, against a QStringList.
class TRecordingClipboard : public ::shared::TClipboardHelper
{
public:
    void setText(const QString& Text) override { m_Copied << Text; }

    QStringList m_Copied;
};

// Keeps every instance passed to setHighlightedInstance, null ones included, so tests can count
// the calls and check which placeholder each call carried.
class TRecordingHighlight : public IHighlightedInstanceHolder
{
public:
    void setHighlightedInstance(std::shared_ptr<quelm::appearances::TAppearanceInstance> pInstance) override
    {
        m_Calls.push_back(std::move(pInstance));
    }

    std::vector<std::shared_ptr<quelm::appearances::TAppearanceInstance>> m_Calls;
};

// One client message the handler sent: its kind and up to two of its numbers.
struct TSent
{
    // Points at a string literal from the recording lambdas, so it must not outlive them; only its
    // characters matter for equality.
    const char* kind;
    quint32 first;
    quint32 second;
    // Compares kind by content through QByteArray rather than by pointer, so the same literal
    // written in the test and in SetUp always matches.
    bool operator==(const TSent& Other) const
    {
        return QByteArray(kind) == Other.kind && first == Other.first && second == Other.second;
    }
};

::std::ostream& operator<<(::std::ostream& Stream, const TSent& Sent)
{
    // Gives gtest a readable form such as attack(3, 3) when a vector of TSent fails to compare.
    return Stream << Sent.kind << "(" << Sent.first << ", " << Sent.second << ")";
}

class CreaturesGameActionHandlerTest : public ::testing::Test
{
protected:
    // Each lambda flattens its message into a TSent. Attack and follow keep both creature ids,
    // inspect keeps the action code as the second number, share keeps the enabled flag as the
    // first, and leave keeps zeros. Because the lambdas run as the signals fire, m_Sent keeps the
    // handler's emission order.
    void SetUp() override
    {
        using H = TCreaturesGameActionHandler;
        QObject::connect(
            &m_Handler, &H::sendAttack,
            [this](const GameclientMessageAttack& Message) {
                m_Sent.push_back({"attack", Message.creature_id(), Message.second_creature_id()});
            });
        QObject::connect(
            &m_Handler, &H::sendFollow,
            [this](const GameclientMessageFollow& Message) {
                m_Sent.push_back({"follow", Message.creature_id(), Message.second_creature_id()});
            });
        QObject::connect(&m_Handler, &H::sendInspectPlayer,
                         [this](const GameclientMessageInspectPlayer& Message) {
                             m_Sent.push_back({"inspect", Message.creature_id(), quint32(Message.action())});
                         });
        QObject::connect(&m_Handler, &H::sendLookAtCreature,
                         [this](const GameclientMessageLookAtCreature& Message) {
                             m_Sent.push_back({"look", Message.creature_id(), 0});
                         });
        QObject::connect(&m_Handler, &H::sendInviteToParty,
                         [this](const GameclientMessageInviteToParty& Message) {
                             m_Sent.push_back({"invite", Message.creature_id(), 0});
                         });
        QObject::connect(&m_Handler, &H::sendJoinParty,
                         [this](const GameclientMessageJoinParty& Message) {
                             m_Sent.push_back({"join", Message.creature_id(), 0});
                         });
        QObject::connect(&m_Handler, &H::sendRevokeInvitation,
                         [this](const GameclientMessageRevokeInvitation& Message) {
                             m_Sent.push_back({"revoke", Message.creature_id(), 0});
                         });
        QObject::connect(&m_Handler, &H::sendPassLeadership,
                         [this](const GameclientMessagePassLeadership& Message) {
                             m_Sent.push_back({"pass", Message.creature_id(), 0});
                         });
        QObject::connect(&m_Handler, &H::sendLeaveParty,
                         [this](const GameclientMessageLeaveParty&) {
                             m_Sent.push_back({"leave", 0, 0});
                         });
        QObject::connect(&m_Handler, &H::sendShareExperience,
                         [this](const GameclientMessageShareExperience& Message) {
                             m_Sent.push_back({"share", quint32(Message.enabled()), 0});
                         });
        QObject::connect(&m_Handler, &H::sendJoinAggression,
                         [this](const GameclientMessageJoinAggression& Message) {
                             m_Sent.push_back({"aggression", Message.creature_id(), 0});
                         });
        QObject::connect(&m_Handler, &H::publishGameAction,
                         [this](const std::shared_ptr<IGameAction>& pAction)
                         { m_Published.push_back(pAction); });
        // Creature 1 is the player at (100,100,7). Creature 2 differs from it by 3 in x and y,
        // creature 3 by 4 in x on the same floor, and creature 4 only in floor. The NPC test
        // depends on these gaps.
        m_pStorage->setPlayerID(1);
        place(1, TWorldMapCoordinate(100, 100, 7));
        place(2, TWorldMapCoordinate(103, 97, 7));
        place(3, TWorldMapCoordinate(104, 100, 7));
        place(4, TWorldMapCoordinate(100, 100, 6));
    }

    // Creates the creature in the shared storage and sets its position, without calling
    // setCreatureOnMap.
    void place(quint32 ID, const TWorldMapCoordinate& Position)
    {
        const auto pCreature = m_pStorage->createCreature(ID);
        pCreature->setName("creature");
        pCreature->setPosition(Position);
    }
    // Wraps the type and id in a TGameActionCreatureWithName with the fixed name "x". The id
    // defaults to 0 for actions such as stop-attack that carry no target.
    void act(std::int32_t Type, quint32 CreatureID = 0)
    {
        m_Handler.handleGameAction(std::make_shared<TGameActionCreatureWithName>(Type, CreatureID, "x"));
    }

    // Shared with the handler, so tests read attack, follow and highlight state straight from it.
    std::shared_ptr<TCreatureStorage> m_pStorage = std::make_shared<TCreatureStorage>();
    std::shared_ptr<TRecordingClipboard> m_pClipboard = std::make_shared<TRecordingClipboard>();
    // Wraps the recording clipboard, so copy-name actions that pass through the helper land in
    // m_pClipboard->m_Copied.
    std::shared_ptr<quelm::shared::TQuelmClipboardHelper> m_pClipboardHelper =
        std::make_shared<quelm::shared::TQuelmClipboardHelper>(
            m_pClipboard, std::make_shared<quelm::shared::TQuelmUrlTools>());
    std::shared_ptr<TRecordingHighlight> m_pHighlight = std::make_shared<TRecordingHighlight>();
    // The highlight test switches generalOptions off on this object, and the handler sees the
    // change because it holds the same pointer.
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions =
        std::make_shared<quelm::config::TClientOptions>(nullptr, nullptr);
    // Declared after the pointers it takes, so member initialisation order guarantees they already
    // exist when the handler is built.
    TCreaturesGameActionHandler m_Handler{m_pStorage, m_pClipboardHelper, m_pHighlight, m_pOptions};
    std::vector<TSent> m_Sent;
    std::vector<std::shared_ptr<IGameAction>> m_Published;
};

// Follow 2 is sent as follow(2,2), and attacking 3 then clears the follow target. The first stop
// sends attack(0,0). The second stop sends nothing because no attack is running, which leaves
// three messages in all.
TEST_F(CreaturesGameActionHandlerTest, AttackReplacesFollowAndStoppingTwiceSendsOnce)
{
    act(GameActionFollowCreature, 2);
    act(GameActionAttackCreature, 3);
    EXPECT_EQ(m_pStorage->getAttackTargetID(), 3u);
    EXPECT_EQ(m_pStorage->getFollowTargetID(), 0u);
    act(GameActionStopAttack);
    act(GameActionStopAttack);
    EXPECT_EQ(m_Sent, (std::vector<TSent>{{"follow", 2, 2}, {"attack", 3, 3}, {"attack", 0, 0}}));
}

// Only a follow was running, so stop-everything sends a single follow(0,0) and no attack message.
TEST_F(CreaturesGameActionHandlerTest, StopEverythingStopsOnlyWhatRuns)
{
    act(GameActionFollowCreature, 2);
    m_Sent.clear();
    m_Handler.handleGameAction(std::make_shared<TGameActionSimple>(GameActionStopWalkingAndAttacking));
    EXPECT_EQ(m_Sent, (std::vector<TSent>{{"follow", 0, 0}}));
}

TEST_F(CreaturesGameActionHandlerTest, InspectCodesBecomeTheRequestNumbers)
{
    // Walks the action codes from invite to revoke as consecutive integers and expects request
    // numbers 1 to 5 in the same order. This holds only while those codes stay contiguous and in
    // that order.
    for (std::int32_t Code = GameActionInviteToInspectPlayer; Code <= GameActionRevokeInspectPlayer; ++Code)
    {
        act(Code, 2);
    }
    EXPECT_EQ(
        m_Sent,
        (std::vector<TSent>{
            {"inspect", 2, 1}, {"inspect", 2, 2}, {"inspect", 2, 3}, {"inspect", 2, 4}, {"inspect", 2, 5}}));
}

// Each creature action sends one message with its id. Leaving sends a bare message, and shared
// experience 1 is recorded as share(1,0). The null action and the unknown code 9999 add nothing,
// so the list ends with share.
TEST_F(CreaturesGameActionHandlerTest, PartyAndLookActionsSendTheirMessages)
{
    act(GameActionLookAtCreature, 2);
    act(GameActionInviteToParty, 2);
    act(GameActionJoinParty, 3);
    act(GameActionRevokePartyInvitation, 2);
    act(GameActionPassPartyLeadership, 3);
    act(GameActionJoinAggression, 3);
    m_Handler.handleGameAction(std::make_shared<TGameActionSimple>(GameActionLeaveParty));
    m_Handler.handleGameAction(std::make_shared<TGameActionSetSharedExperience>(1));
    m_Handler.handleGameAction(nullptr);
    act(9999, 2);
    EXPECT_EQ(m_Sent, (std::vector<TSent>{{"look", 2, 0},
                                          {"invite", 2, 0},
                                          {"join", 3, 0},
                                          {"revoke", 2, 0},
                                          {"pass", 3, 0},
                                          {"aggression", 3, 0},
                                          {"leave", 0, 0},
                                          {"share", 1, 0}}));
}

// With no attack target, use-on-target is published as a plain use-with. Once 3 is attacked, the
// same action becomes use-on-creature 3. Use-on-yourself aims at player id 1 and keeps the
// caller's location context object.
TEST_F(CreaturesGameActionHandlerTest, UseActionsAimAtTheTargetOrThePlayer)
{
    const auto pLocation = std::make_shared<TLocationUnknownContext>();
    m_Handler.handleGameAction(std::make_shared<TGameActionUseOnTarget>(pLocation, nullptr));
    act(GameActionAttackCreature, 3);
    m_Handler.handleGameAction(std::make_shared<TGameActionUseOnTarget>(pLocation, nullptr));
    m_Handler.handleGameAction(std::make_shared<TGameActionUseOnYourself>(pLocation, nullptr));
    ASSERT_EQ(typesOf(m_Published), (std::vector<std::int32_t>{GameActionUseWith, GameActionUseOnCreature,
                                                               GameActionUseOnCreature}));
    EXPECT_EQ(std::dynamic_pointer_cast<TGameActionUseOnCreature>(m_Published[1])->getCreatureID(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<TGameActionUseOnCreature>(m_Published[2])->getCreatureID(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<TGameActionUseOnCreature>(m_Published[2])->getLocationContext(),
              pLocation);

    // Before the player's id is known there is nobody to use it on.
    m_Published.clear();
    // Built on a fresh storage that has no player id set, so use-on-yourself has no creature to
    // aim at and publishes nothing.
    TCreaturesGameActionHandler Early(std::make_shared<TCreatureStorage>(), m_pClipboardHelper, m_pHighlight,
                                      m_pOptions);
    QObject::connect(&Early, &TCreaturesGameActionHandler::publishGameAction,
                     [this](const std::shared_ptr<IGameAction>& pAction) { m_Published.push_back(pAction); });
    Early.handleGameAction(std::make_shared<TGameActionUseOnYourself>(pLocation, nullptr));
    EXPECT_TRUE(m_Published.empty());
}

// With the option at its initial value, selecting 2 passes that creature's placeholder and
// highlights it. After the option is turned off, selecting 3 still paints the white hover frame
// but passes null. Unknown 99 also passes null, which gives three calls in total.
TEST_F(CreaturesGameActionHandlerTest, HighlightPassesThePlaceholderOnlyWhenTheOptionIsOn)
{
    act(GameActionSelectCreature, 2);
    ASSERT_EQ(m_pHighlight->m_Calls.size(), 1u);
    EXPECT_EQ(m_pHighlight->m_Calls[0], m_pStorage->getCreature(2)->getPlaceholderInstance());
    EXPECT_EQ(m_pStorage->getHighlightedCreatureID(), 2u);

    m_pOptions->generalOptions()->setHighlightMouseTarget(false);
    act(GameActionSelectCreature, 3);
    EXPECT_EQ(m_pStorage->getCreature(3)->getFrameMark(), QColor(Qt::white));
    act(GameActionSelectCreature, 99);
    ASSERT_EQ(m_pHighlight->m_Calls.size(), 3u);
    EXPECT_EQ(m_pHighlight->m_Calls[1], nullptr);
    EXPECT_EQ(m_pHighlight->m_Calls[2], nullptr);
}

TEST_F(CreaturesGameActionHandlerTest, CopyNameCopiesTheDisplayNameOfKnownCreatures)
{
    // Type 1 with the name "a rat" is copied as "A Rat", so the display name for this type
    // capitalises each word. The unknown id 99 copies nothing.
    m_pStorage->getCreature(2)->setType(1);
    m_pStorage->getCreature(2)->setName("a rat");
    act(GameActionCopyCreatureName, 2);
    act(GameActionCopyCreatureName, 99);
    EXPECT_EQ(m_pClipboard->m_Copied, QStringList{"A Rat"});
}

TEST_F(CreaturesGameActionHandlerTest, TalkingToAnNPCNeedsItCloseOnTheSameFloor)
{
    // Creature 2 is 3 fields off in x and y on the player's floor, which counts as close. The
    // handler publishes open-chat-channel followed by an input text of "Hi" that is sent
    // automatically.
    m_Handler.handleGameAction(std::make_shared<TGameActionStartTalkingToNPC>(2));
    EXPECT_EQ(typesOf(m_Published), (std::vector<std::int32_t>{GameActionOpenChatChannel,
                                                               GameActionSetCurrentChatChannelInputText}));
    const auto pText = std::dynamic_pointer_cast<TGameActionSetCurrentChatChannelInputText>(m_Published[1]);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->getText(), QString("Hi"));
    EXPECT_TRUE(pText->getSendAutomatically());

    // Creature 3 is 4 fields off in x, and creature 4 is on another floor. Each yields only a
    // status-line action, so the reach excludes a gap of 4 on the same floor and any change of
    // floor.
    for (const quint32 FarAway : {3u, 4u})
    {
        m_Published.clear();
        m_Handler.handleGameAction(std::make_shared<TGameActionStartTalkingToNPC>(FarAway));
        EXPECT_EQ(typesOf(m_Published), std::vector<std::int32_t>{GameActionSetStatusLine}) << FarAway;
    }
    m_Published.clear();
    // An unknown creature publishes nothing at all, not even a status line.
    m_Handler.handleGameAction(std::make_shared<TGameActionStartTalkingToNPC>(99));
    EXPECT_TRUE(m_Published.empty());
}

TEST_F(CreaturesGameActionHandlerTest, TutorialMarkerOnACreatureMovesToItsField)
{
    // A marker with a world-map location and creature 3 as its object is republished as the same
    // object. Its location is replaced in place by a coordinate context holding creature 3's
    // position, (104,100,7).
    const auto pMarker = std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationWorldMapGameActionContext>(),
        std::make_shared<TObjectCreatureGameActionContext>(3));
    m_Handler.handleGameAction(pMarker);
    ASSERT_EQ(m_Published.size(), 1u);
    EXPECT_EQ(m_Published[0], pMarker);
    const auto pField =
        std::dynamic_pointer_cast<TLocationWorldMapCoordinateContext>(pMarker->getLocationContext());
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->getCoordinate(), TWorldMapCoordinate(104, 100, 7));

    // An unknown creature, or a marker somewhere else, stays as it is.
    m_Published.clear();
    // An unknown creature, a location context of another kind, and a null object context are each
    // dropped, so nothing is published for any of the three.
    m_Handler.handleGameAction(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationWorldMapGameActionContext>(),
        std::make_shared<TObjectCreatureGameActionContext>(99)));
    m_Handler.handleGameAction(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationUnknownContext>(), std::make_shared<TObjectCreatureGameActionContext>(3)));
    m_Handler.handleGameAction(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationWorldMapGameActionContext>(), nullptr));
    EXPECT_TRUE(m_Published.empty());
}

// Creatures 1 and 2 exist with no positions or names, and 1 is the player. Both providers read
// this same storage.
class CreatureProvidersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pStorage->setPlayerID(1);
        m_pStorage->createCreature(1);
        m_pStorage->createCreature(2);
    }

    // Sets the player's and the target's party flags, asks for actions on Target (2 by default)
    // and returns only their types in order. Flags persist until the next call overwrites them.
    std::vector<std::int32_t> partyActions(quint8 PlayerFlag, quint8 TargetFlag, quint32 Target = 2)
    {
        m_pStorage->getCreature(1)->setPartyFlag(PlayerFlag);
        m_pStorage->getCreature(2)->setPartyFlag(TargetFlag);
        std::vector<std::shared_ptr<IGameAction>> Actions;
        m_Party.addPartyGameActions(Actions, Target);
        return typesOf(Actions);
    }

    std::shared_ptr<TCreatureStorage> m_pStorage = std::make_shared<TCreatureStorage>();
    std::shared_ptr<quelm::game::TPlayerData> m_pPlayerData =
        std::make_shared<quelm::game::TPlayerData>(0, 0);
    std::shared_ptr<quelm::config::TClientOptions> m_pOptions =
        std::make_shared<quelm::config::TClientOptions>(nullptr, nullptr);
    TPartyGameActionProvider m_Party{m_pStorage, m_pPlayerData};
    TInspectPlayerGameActionProvider m_Inspect{m_pStorage, m_pOptions};
};

// Each row gives the player's flag, the target's flag and the expected action types in order. The
// flags are used only as the numbers the provider reads, and the rows cover join, invite, revoke,
// leadership with aggression, aggression alone and no action.
TEST_F(CreatureProvidersTest, PartyActionForAnotherCreature)
{
    struct TRow
    {
        quint8 player;
        quint8 target;
        std::vector<std::int32_t> actions;
    };
    const TRow Rows[] = {
        {0, 1, {GameActionJoinParty}},
        {0, 11, {}},
        {0, 0, {GameActionInviteToParty}},
        {2, 2, {GameActionInviteToParty}},
        {4, 5, {GameActionPassPartyLeadership, GameActionJoinAggression}},
        {4, 2, {GameActionRevokePartyInvitation}},
        {4, 11, {}},
        {10, 0, {GameActionInviteToParty}},
        {1, 2, {GameActionRevokePartyInvitation}},
        {1, 0, {}},
        {3, 4, {GameActionJoinAggression}},
        {12, 0, {}},
    };
    for (const TRow& Row : Rows)
    {
        EXPECT_EQ(partyActions(Row.player, Row.target), Row.actions)
            << int(Row.player) << " " << int(Row.target);
    }
}

// With the target being the player, flags 6, 4 and 1 give the shared-experience toggle followed by
// leave, flags 3 and 5 give leave alone, and 0 and 2 give nothing. The toggle's enabled value must
// match sharedExperienceFlag.
TEST_F(CreatureProvidersTest, PartyActionsOnOneself)
{
    struct TRow
    {
        quint8 flag;
        std::vector<std::int32_t> actions;
        bool sharedExperienceFlag;
    };
    const TRow Rows[] = {
        {6, {GameActionSetSharedExperience, GameActionLeaveParty}, false},
        {4, {GameActionSetSharedExperience, GameActionLeaveParty}, true},
        {1, {GameActionSetSharedExperience, GameActionLeaveParty}, true},
        {3, {GameActionLeaveParty}, false},
        {5, {GameActionLeaveParty}, false},
        {0, {}, false},
        {2, {}, false},
    };
    for (const TRow& Row : Rows)
    {
        SCOPED_TRACE(int(Row.flag));
        m_pStorage->getCreature(1)->setPartyFlag(Row.flag);
        std::vector<std::shared_ptr<IGameAction>> Actions;
        m_Party.addPartyGameActions(Actions, 1);
        EXPECT_EQ(typesOf(Actions), Row.actions);
        if (!Actions.empty() && Actions[0]->getType() == GameActionSetSharedExperience)
        {
            EXPECT_EQ(std::dynamic_pointer_cast<TGameActionSetSharedExperience>(Actions[0])->getEnabled() !=
                          0,
                      Row.sharedExperienceFlag);
        }
    }
    // Once the player data holds the state 7, flag 6 on oneself yields no actions at all.
    m_pPlayerData->setPlayerStates({7});
    EXPECT_TRUE(partyActions(6, 0, 1).empty());
}

// Both an unknown target in a filled storage and a storage where neither creature exists give an
// empty list.
TEST_F(CreatureProvidersTest, PartyActionsNeedBothCreatures)
{
    EXPECT_TRUE(partyActions(0, 0, 99).empty());
    std::vector<std::shared_ptr<IGameAction>> Actions;
    TPartyGameActionProvider(std::make_shared<TCreatureStorage>(), m_pPlayerData)
        .addPartyGameActions(Actions, 2);
    EXPECT_TRUE(Actions.empty());
}

TEST_F(CreatureProvidersTest, PartyActionsCarryTheTargetAndItsName)
{
    // With both flags left at their initial values the provider offers one action, and the test
    // checks that it carries id 2 and the name as set.
    m_pStorage->getCreature(2)->setType(0);
    m_pStorage->getCreature(2)->setName("Sir Knight");
    std::vector<std::shared_ptr<IGameAction>> Actions;
    m_Party.addPartyGameActions(Actions, 2);
    ASSERT_EQ(Actions.size(), 1u);
    const auto pAction = std::dynamic_pointer_cast<TGameActionCreatureWithName>(Actions[0]);
    ASSERT_NE(pAction, nullptr);
    EXPECT_EQ(pAction->getCreatureID(), 2u);
    EXPECT_EQ(pAction->getCreatureName(), QString("Sir Knight"));
}

TEST_F(CreatureProvidersTest, InspectActionsFollowTheInspectionBits)
{
    // Asks the inspect provider for creature ID and returns the action types in order.
    const auto inspect = [this](quint32 ID)
    {
        std::vector<std::shared_ptr<IGameAction>> Actions;
        m_Inspect.addInspectPlayerGameActions(Actions, ID);
        return typesOf(Actions);
    };
    struct TRow
    {
        quint8 bits;
        std::vector<std::int32_t> actions;
    };
    // Each row sets creature 2's inspection bits and expects two actions: first ask or inspect,
    // then invite, allow or revoke. The bits are treated only as the values the provider reads.
    const TRow Rows[] = {
        {0x00, {GameActionAskToInspectPlayer, GameActionInviteToInspectPlayer}},
        {0x04, {GameActionInspectPlayer, GameActionInviteToInspectPlayer}},
        {0x09, {GameActionAskToInspectPlayer, GameActionAllowInspectPlayer}},
        {0x01, {GameActionAskToInspectPlayer, GameActionRevokeInspectPlayer}},
        {0x02, {GameActionAskToInspectPlayer, GameActionInviteToInspectPlayer}},
    };
    for (const TRow& Row : Rows)
    {
        m_pStorage->getCreature(2)->setInspectionState(Row.bits);
        EXPECT_EQ(inspect(2), Row.actions) << int(Row.bits);
    }
    // Inspecting the player gives only inspect. An unknown id gives nothing, and a type 1 creature
    // gives nothing.
    EXPECT_EQ(inspect(1), std::vector<std::int32_t>{GameActionInspectPlayer});
    EXPECT_TRUE(inspect(99).empty());
    m_pStorage->getCreature(2)->setType(1);
    EXPECT_TRUE(inspect(2).empty());

    m_pStorage->getCreature(2)->setType(0);
    m_pStorage->getCreature(2)->setInspectionState(0);
    // With allow-all turned on and the bits reset to 0, only ask remains, and the invite that row
    // 0x00 offered is gone.
    m_pOptions->generalOptions()->setAllowAllToInspectPlayer(true);
    EXPECT_EQ(inspect(2), std::vector<std::int32_t>{GameActionAskToInspectPlayer});
}

// Adds attack and follow for creature 2 only, so the battle-list test can see both a filled
// generic list and an empty one.
class TFakeGenericProvider : public ICreatureGameActionsAppender
{
public:
    void appendCreatureGameActions(std::vector<std::shared_ptr<IGameAction>>& GameActions,
                                   quint32 CreatureID) override
    {
        if (CreatureID == 2)
        {
            GameActions.push_back(
                std::make_shared<TGameActionCreature>(GameActionAttackCreature, CreatureID));
            GameActions.push_back(
                std::make_shared<TGameActionCreature>(GameActionFollowCreature, CreatureID));
        }
    }
};

// The context-menu entry is appended once, after the generic actions for creature 2, and appended
// alone for creature 5, which has no generic actions.
TEST(BattleListGameActionProvider, ContextMenuComesLastExactlyOnce)
{
    TBattleListGameActionProvider Provider(std::make_shared<TFakeGenericProvider>());
    EXPECT_EQ(typesOf(Provider.gameActionsForBattleListCreature(2)),
              (std::vector<std::int32_t>{GameActionAttackCreature, GameActionFollowCreature,
                                         GameActionContextMenu}));
    EXPECT_EQ(typesOf(Provider.gameActionsForBattleListCreature(5)),
              std::vector<std::int32_t>{GameActionContextMenu});
}

} // namespace
