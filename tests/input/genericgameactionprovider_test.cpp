/*
 * Checks which game actions the generic object provider lists for objects and creatures, and which
 * the chat provider lists for a name, comparing the ordered type lists. The fixture fills a
 * creature storage with the player, another player and two more creatures, and hands that storage,
 * the chat provider and two fixed creature providers to the object provider. Appearance types are
 * built per test and kept in m_Types, because instances point at them. smartClickTarget treats the
 * last list entry as a smart click and returns the action it wraps, so a test can check what a
 * click would run.
 */
#include "input/genericchatgameactionprovider.h"
#include "input/genericobjectgameactionprovider.h"

#include "appearances/appearancetype.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/cumulativeobjectappearanceinstance.h"
#include "appearances/liquidobjectappearanceinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/channelidchatchannelidentifier.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactioncreaturewithname.h"
#include "gamemodel/gameactioninviteplayertoprivatechatchannel.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionshowlenshelp.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactiontargetselected.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/icreaturegameactionprovider.h"
#include "gamemodel/inameblacklist.h"
#include "gamemodel/iownprivatechannelsource.h"
#include "gamemodel/ivipnamelookup.h"
#include "gamemodel/liquidobjectapperancetypegameactioncontext.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/movementintenttargetcoordinate.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "support/gameactiontypes.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace quelm::input
{
namespace
{

using appearances::TAppearanceType;
using worldmap::TWorldMapCoordinate;

// Ids of the four creatures the fixture creates; id 999 used later is not in the storage.
constexpr std::uint32_t playerID = 100;
constexpr std::uint32_t otherPlayerID = 101;
constexpr std::uint32_t monsterID = 200;
constexpr std::uint32_t npcID = 300;

class TFakeChatChannels : public chat::IOwnPrivateChannelSource
{
public:
    // Returns ownChannel, which is null until a test assigns it.
    std::shared_ptr<chat::TChannelIDChatChannelIdentifier> ownPrivateChannelIdentifier() const override
    {
        return ownChannel;
    }
    std::shared_ptr<chat::TChannelIDChatChannelIdentifier> ownChannel;
};

class TFakeVips : public creatures::IVipNameLookup
{
public:
    // A name in names yields id 1 and that name; any other name yields a default-constructed
    // TVipData.
    creatures::TVipData getVipDataByName(const QString& Name) const override
    {
        creatures::TVipData data;
        if (names.count(Name) != 0)
        {
            data.id = 1;
            data.name = Name;
        }
        return data;
    }
    std::set<QString> names;
};

class TFakeBlacklist : public chat::INameBlacklist
{
public:
    // A name counts as blacklisted only if a test has inserted it into names.
    bool isBlacklisted(const QString& Name) const override { return names.count(Name) != 0; }
    std::set<QString> names;
};

// Stands in for the party and inspect-player providers: one marked action per creature.
class TFakeCreatureProvider : public creatures::ICreatureGameActionProvider
{
public:
    explicit TFakeCreatureProvider(std::int32_t Type) : m_Type(Type) {}
    // Appends one action of the configured type with the creature id and an empty name, so its
    // place in a creature list shows where the provider calls this source.
    void appendGameActions(TGameActionList& GameActions, std::uint32_t CreatureID) override
    {
        GameActions.push_back(std::make_shared<TGameActionCreatureWithName>(m_Type, CreatureID, QString()));
    }

private:
    std::int32_t m_Type;
};

using quelm::test::typesOf;

// Reads back() unchecked, so the list must not be empty. The static_cast assumes a smart click,
// and the EXPECT_EQ reports a failure when the last entry is something else.
std::shared_ptr<IGameAction> smartClickTarget(const TGameActionList& Actions)
{
    const auto& smartClick = static_cast<const TGameActionSmartClick&>(*Actions.back());
    EXPECT_EQ(smartClick.getType(), GameActionSmartClick);
    return smartClick.getWrappedGameAction();
}

class GenericGameActionProviderTest : public ::testing::Test
{
protected:
    // The rat gets creature type 1 and Tom type 2, while the player and Ann keep the default type.
    // The blacklist is attached here, so name tests start with it in place until one detaches it.
    GenericGameActionProviderTest()
    {
        m_pCreatures->setPlayerID(playerID);
        m_pCreatures->createCreature(playerID)->setName(QStringLiteral("Hero"));
        auto pOther = m_pCreatures->createCreature(otherPlayerID);
        pOther->setName(QStringLiteral("Ann"));
        auto pMonster = m_pCreatures->createCreature(monsterID);
        pMonster->setType(1);
        pMonster->setName(QStringLiteral("rat"));
        auto pNpc = m_pCreatures->createCreature(npcID);
        pNpc->setType(2);
        pNpc->setName(QStringLiteral("Tom"));
        m_pChatProvider->setWhiteBlacklist(m_pBlacklist);
    }

    std::shared_ptr<appearances::TAppearanceInstance> object(TAppearanceType Type)
    {
        // The completed type is stored in its own unique_ptr inside m_Types, so the raw pointer
        // handed to the instance stays valid even when later pushes reallocate the vector.
        m_Types.push_back(std::make_unique<TAppearanceType>(Type.completeFrameGroups()));
        return std::make_shared<appearances::TObjectAppearanceInstance>(m_Types.back().get(), 0, 0);
    }
    static TAppearanceType type(std::uint16_t ID)
    {
        // Only the id is set; each test switches on the flags it needs.
        TAppearanceType result;
        result.m_ID = ID;
        return result;
    }
    // Each call fills a fresh list, so results from earlier calls never leak in.
    TGameActionList objectActions(const std::shared_ptr<appearances::TAppearanceInstance>& pObject,
                                  const std::shared_ptr<IGameActionContext>& pLocation)
    {
        TGameActionList actions;
        m_Provider.appendObjectGameActions(actions, pObject, pLocation);
        return actions;
    }
    TGameActionList creatureActions(std::uint32_t CreatureID)
    {
        TGameActionList actions;
        m_Provider.appendCreatureGameActions(actions, CreatureID);
        return actions;
    }
    static std::shared_ptr<IGameActionContext> onMap()
    {
        // Coordinate 50, 60, 7 at stack position 1; the default-action test expects a walk target
        // of exactly this coordinate.
        return std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(
            TWorldMapCoordinate(50, 60, 7), 1);
    }
    static std::shared_ptr<IGameActionContext> inBackpack()
    {
        // Container 0, slot 2.
        return std::make_shared<TLocationContainerWithSlotGameActionContext>(0, 2);
    }

    std::vector<std::unique_ptr<TAppearanceType>> m_Types;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatures =
        std::make_shared<creatures::TCreatureStorage>();
    std::shared_ptr<TFakeChatChannels> m_pChannels = std::make_shared<TFakeChatChannels>();
    std::shared_ptr<TFakeVips> m_pVips = std::make_shared<TFakeVips>();
    std::shared_ptr<TFakeBlacklist> m_pBlacklist = std::make_shared<TFakeBlacklist>();
    std::shared_ptr<TGenericChatGameActionProvider> m_pChatProvider =
        std::make_shared<TGenericChatGameActionProvider>(m_pChannels, m_pVips);
    // Built last in declaration order, after the storage and chat provider it receives. The two
    // fixed providers add party-invite and inspect-player entries to the creature lists.
    TGenericObjectGameActionProvider m_Provider{
        m_pCreatures, m_pChatProvider, std::make_shared<TFakeCreatureProvider>(GameActionInviteToParty),
        std::make_shared<TFakeCreatureProvider>(GameActionInspectPlayer)};
};

TEST_F(GenericGameActionProviderTest, ContainerOpensInPlaceInABackpackAndInANewWindowElsewhere)
{
    TAppearanceType backpack = type(2854);
    backpack.m_Container = true;
    backpack.m_Take = true;
    backpack.m_Usable = true;
    const auto pBackpack = object(backpack);

    // In a container the list has no entry of type 164, and the smart click opens in place.
    const auto inside = objectActions(pBackpack, inBackpack());
    EXPECT_EQ(typesOf(inside), (std::vector<std::int32_t>{9, 11, 23, 24, 123, 32, 63, 167}));
    EXPECT_EQ(smartClickTarget(inside)->getType(), GameActionOpen);

    const auto onTheMap = objectActions(pBackpack, onMap());
    // On the map the list gains an entry at index 7, a lens help of kind 1002, and the smart click
    // opens in a new window.
    EXPECT_EQ(typesOf(onTheMap), (std::vector<std::int32_t>{9, 11, 23, 24, 123, 32, 63, 164, 167}));
    EXPECT_EQ(smartClickTarget(onTheMap)->getType(), GameActionOpenInNewWindow);
    EXPECT_EQ(static_cast<const TGameActionShowLenshelp&>(*onTheMap[7]).getLenshelpKind(), 1002);
}

TEST_F(GenericGameActionProviderTest, MultiUseObjectsOfferUseWithAndClickToItOnlyWhenUsable)
{
    TAppearanceType rune = type(3155);
    rune.m_Multiuse = true;
    // Multi-use with no usable flag and no default action: the smart click falls back to look.
    const auto lookOnly = objectActions(object(rune), inBackpack());
    EXPECT_EQ(typesOf(lookOnly), (std::vector<std::int32_t>{9, 4, 32, 63, 167}));
    EXPECT_EQ(smartClickTarget(lookOnly)->getType(), GameActionLook);

    rune.m_Usable = true;
    // Setting usable, or a default action of 2 on the second type, turns the smart click into
    // use-with.
    EXPECT_EQ(smartClickTarget(objectActions(object(rune), inBackpack()))->getType(), GameActionUseWith);

    TAppearanceType byDefault = type(3156);
    byDefault.m_Multiuse = true;
    byDefault.m_HasDefaultAction = true;
    byDefault.m_DefaultAction = 2;
    EXPECT_EQ(smartClickTarget(objectActions(object(byDefault), inBackpack()))->getType(), GameActionUseWith);
}

TEST_F(GenericGameActionProviderTest, StackMovesWithItsCountAndLiquidsNameTheirLiquid)
{
    TAppearanceType coins = type(3031);
    coins.m_Cumulative = true;
    m_Types.push_back(std::make_unique<TAppearanceType>(coins.completeFrameGroups()));
    // The cumulative instance carries count 37, and the move action must use it as its amount, so
    // the whole stack moves.
    const auto actions = objectActions(
        std::make_shared<appearances::TCumulativeObjectAppearanceInstance>(m_Types.back().get(), 37, 0, 0),
        inBackpack());
    // Searched by type rather than index, because only the move's presence and amount matter here.
    const auto move =
        std::find_if(actions.begin(), actions.end(),
                     [](const auto& pAction) { return pAction->getType() == GameActionMoveObject; });
    ASSERT_NE(move, actions.end());
    EXPECT_EQ(static_cast<const TGameActionMoveObject&>(**move).getAmount(), 37);

    TAppearanceType vial = type(2874);
    vial.m_Liquidcontainer = true;
    m_Types.push_back(std::make_unique<TAppearanceType>(vial.completeFrameGroups()));
    // A liquid instance with liquid type 7 must get a liquid appearance context reporting liquid
    // type 7.
    const auto pContext = m_Provider.objectContextFor(
        std::make_shared<appearances::TLiquidObjectAppearanceInstance>(m_Types.back().get(), 7, 0, 0));
    const auto& liquid = static_cast<const TLiquidObjectApperanceTypeGameActionContext&>(*pContext);
    EXPECT_TRUE(liquid.isLiquid());
    EXPECT_EQ(liquid.getLiquidType(), 7);
}

TEST_F(GenericGameActionProviderTest, DefaultActionsOfTheAppearanceData)
{
    TAppearanceType sign = type(1000);
    sign.m_HasDefaultAction = true;
    sign.m_DefaultAction = 4;
    // Default action 4 on the map is expected to walk: a movement intent to the object's own
    // coordinate, marked as coming from the world map.
    const auto walk = smartClickTarget(objectActions(object(sign), onMap()));
    ASSERT_EQ(walk->getType(), GameActionPlayerMovementIntent);
    const auto& intent = static_cast<const TMovementIntentTargetCoordinate&>(
        *static_cast<const TGameActionPlayerMovementIntent&>(*walk).getIntent());
    EXPECT_EQ(intent.getTarget(), TWorldMapCoordinate(50, 60, 7));
    EXPECT_TRUE(intent.isFromWorldMap());
    // The same default action in a container falls back to look.
    EXPECT_EQ(smartClickTarget(objectActions(object(sign), inBackpack()))->getType(), GameActionLook);

    sign.m_DefaultAction = 5;
    TGameActionList actions;
    // Default action 5 throws logic_error after four entries are already appended, so a caller
    // that catches it is left with a partly filled list.
    EXPECT_THROW(m_Provider.appendObjectGameActions(actions, object(sign), onMap()), std::logic_error);
    EXPECT_EQ(typesOf(actions), (std::vector<std::int32_t>{9, 3, 32, 63}));
}

TEST_F(GenericGameActionProviderTest, CreaturePlaceholdersGetTheCreaturesSmartClick)
{
    struct TCase
    {
        std::uint32_t creatureID;
        std::int32_t smartClick;
        std::int32_t lenshelp;
    };
    // An attack target of 0 matches none of the fixture's creatures, so the monster's smart click
    // is attack rather than stop attack.
    m_pCreatures->setAttackTarget(0);
    for (const TCase& testCase :
         {TCase{monsterID, GameActionAttackCreature, 1000}, TCase{npcID, GameActionStartTalkingToNPC, 1000},
          TCase{playerID, GameActionLookAtCreature, 1001}})
    {
        const auto pCreature = m_pCreatures->getCreature(testCase.creatureID);
        // The placeholder instance comes from the creature itself, so the provider has to map it
        // back to that creature's actions.
        const auto actions = objectActions(pCreature->getPlaceholderInstance(), onMap());
        EXPECT_EQ(smartClickTarget(actions)->getType(), testCase.smartClick) << testCase.creatureID;
        const auto lenshelp =
            std::find_if(actions.begin(), actions.end(),
                         [](const auto& pAction) { return pAction->getType() == GameActionShowLenshelp; });
        ASSERT_NE(lenshelp, actions.end());
        EXPECT_EQ(static_cast<const TGameActionShowLenshelp&>(**lenshelp).getLenshelpKind(),
                  testCase.lenshelp);
        const auto target =
            std::find_if(actions.begin(), actions.end(),
                         [](const auto& pAction) { return pAction->getType() == GameActionTargetSelected; });
        ASSERT_NE(target, actions.end());
        const auto& pTargetContext =
            static_cast<const TGameActionTargetSelected&>(**target).getObjectContext();
        // The selected-target context should be a creature context for every creature except the
        // player.
        EXPECT_EQ(pTargetContext->getType() == GameActionContextCreature, testCase.creatureID != playerID);
    }
    // Once the monster is the attack target, its smart click becomes stop attack.
    m_pCreatures->setAttackTarget(monsterID);
    EXPECT_EQ(smartClickTarget(
                  objectActions(m_pCreatures->getCreature(monsterID)->getPlaceholderInstance(), onMap()))
                  ->getType(),
              GameActionStopAttack);
}

TEST_F(GenericGameActionProviderTest, OwnCharacterListHoldsNoAttackFollowNameOrReportActions)
{
    const auto actions = creatureActions(playerID);
    // Ten entries for the player, and the last one is not a smart click.
    EXPECT_EQ(typesOf(actions), (std::vector<std::int32_t>{86, 52, 67, 91, 15, 31, 63, 10, 167, 30}));
    // The braces copy the list without its last entry, so smartClickTarget reads the smart click
    // from the second-to-last position.
    EXPECT_EQ(smartClickTarget({actions.begin(), actions.end() - 1})->getType(), GameActionLookAtCreature);

    m_pCreatures->getCreature(playerID)->setMounted(true);
    // While mounted, index 1 becomes unmount player.
    EXPECT_EQ(creatureActions(playerID)[1]->getType(), GameActionUnmountPlayer);
}

TEST_F(GenericGameActionProviderTest, OtherPlayerListOffersCombatNameAndReportActions)
{
    // With own channel 12 set and the other player followed, the list is expected to hold the
    // invite to the private channel at index 3, carrying id 12.
    m_pChannels->ownChannel =
        std::make_shared<chat::TChannelIDChatChannelIdentifier>(12, QStringLiteral("Own"));
    m_pCreatures->setFollowTarget(otherPlayerID);
    const auto actions = creatureActions(otherPlayerID);
    EXPECT_EQ(typesOf(actions),
              (std::vector<std::int32_t>{26, 29, 36, 49, 128, 136, 102, 129, 91, 15, 31, 63, 10, 167, 30}));
    EXPECT_EQ(static_cast<const TGameActionInvitePlayerToPrivateChatChannel&>(*actions[3]).getChannelID(),
              12);
    // The last entry must carry the clicked creature's id.
    EXPECT_EQ(static_cast<const TGameActionCreature&>(*actions.back()).getCreatureID(), otherPlayerID);
}

TEST_F(GenericGameActionProviderTest, MonstersAndUnknownCreatures)
{
    EXPECT_EQ(typesOf(creatureActions(monsterID)), (std::vector<std::int32_t>{26, 28, 31, 63, 10, 167, 30}));

    const auto unknown = creatureActions(999);
    // An id missing from storage yields a single entry whose creature id is 0, not 999.
    ASSERT_EQ(typesOf(unknown), (std::vector<std::int32_t>{30}));
    EXPECT_EQ(static_cast<const TGameActionCreature&>(*unknown.front()).getCreatureID(), 0u);
}

TEST_F(GenericGameActionProviderTest, NameActionsFollowTheListsTheNameIsOn)
{
    // Ann is both blacklisted and a VIP, and her list ends in 137.
    m_pBlacklist->names.insert(QStringLiteral("Ann"));
    m_pVips->names.insert(QStringLiteral("Ann"));
    TGameActionList actions;
    m_pChatProvider->appendNameGameActions(actions, QStringLiteral("Ann"));
    EXPECT_EQ(typesOf(actions), (std::vector<std::int32_t>{36, 128, 137}));

    // With the blacklist detached and Bob on no list, the third entry is 102 instead.
    m_pChatProvider->setWhiteBlacklist(nullptr);
    actions.clear();
    m_pChatProvider->appendNameGameActions(actions, QStringLiteral("Bob"));
    EXPECT_EQ(typesOf(actions), (std::vector<std::int32_t>{36, 128, 102}));
}

} // namespace
} // namespace quelm::input
