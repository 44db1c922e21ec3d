/*
 * Tests TWorldMapGameActionProvider, which turns a point on the map into an ordered list of
 * candidate game actions and finds the instance an action would highlight. A fake picker stands in
 * for map picking: pointAt stores a stack on a real TWorldMapStorage field and copies that field's
 * own use, look, move and use-with targets into the pick result. Creature storage holds a player,
 * a monster and an NPC for the generic object provider to work with. A rule set with the built-in
 * click tables picks which offered action a given scheme, button and modifiers would perform, and
 * describe() renders actions as short strings so expectations read as text.
 */
#include "input/worldmapgameactionprovider.h"

#include "appearances/appearancetype.h"
#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/objectappearanceinstance.h"
#include "creatures/creature.h"
#include "creatures/creaturestorage.h"
#include "gamemodel/gameactionaddtextmessage.h"
#include "gamemodel/gameactionbrowsefield.h"
#include "gamemodel/gameactioncontextmenu.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionlook.h"
#include "gamemodel/gameactionopen.h"
#include "gamemodel/gameactionplayermovementintent.h"
#include "gamemodel/gameactionreportmapbug.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactionstarttalkingtonpc.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/gameactionuse.h"
#include "gamemodel/gameactionuseoncreature.h"
#include "gamemodel/gameactionusewith.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/movementintenttargetcoordinate.h"
#include "gamemodel/objectcreaturegameactioncontext.h"
#include "input/gameactionruleset.h"
#include "input/gameactionselection.h"
#include "input/genericobjectgameactionprovider.h"
#include "support/gameactiontypes.h"
#include "support/recordinggameactionhandler.h"
#include "support/testtranslator.h"
#include "worldmap/worldmapfield.h"
#include "worldmap/worldmappicker.h"
#include "worldmap/worldmapstorage.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quelm::worldmap
{
namespace
{

using appearances::TAppearanceType;
using input::IGameAction;
using input::TGameActionList;

constexpr std::uint32_t playerID = 100;
constexpr std::uint32_t monsterID = 200;
constexpr std::uint32_t npcID = 300;

// These values match Qt's LeftButton, RightButton, MiddleButton, ShiftModifier and
// ControlModifier, so they can be passed where the rule set expects Qt buttons and modifiers.
constexpr std::int32_t left = 1;
constexpr std::int32_t right = 2;
constexpr std::int32_t middle = 4;
constexpr std::int32_t shift = 0x02000000;
constexpr std::int32_t control = 0x04000000;

// The fixture also places the player here, which decides whether a click on the player's own field
// looks at the character or walks.
const TWorldMapCoordinate clicked(50, 60, 7);

// Answers with what a test placed under the point, as the real picker reads it from the field.
class TFakePicker : public TWorldMapPicker
{
public:
    // The base's dependencies stay null because only the two overridden lookups are ever called.
    TFakePicker() : TWorldMapPicker(nullptr, nullptr, nullptr) {}

    // Ignores the point and returns whatever pointAt stored; an empty optional models a click
    // where nothing was picked.
    std::optional<TWorldMapPickResult> topObjectAt(const QPoint&) const override { return pick; }
    // Counts calls so a test can prove the provider never hit-tested for a creature.
    TWorldMapStorage::TPlaceholder hitTest(const QPoint&) const override
    {
        ++hitTests;
        return pHit;
    }

    std::optional<TWorldMapPickResult> pick;
    TWorldMapStorage::TPlaceholder pHit;
    // Mutable because hitTest is const.
    mutable int hitTests = 0;
};

using quelm::test::typesOf;

std::string coordinateText(const TWorldMapCoordinate& Coordinate)
{
    return std::to_string(Coordinate.x) + "," + std::to_string(Coordinate.y) + "," +
           std::to_string(Coordinate.z);
}

// Only stack-position contexts render, for example "50,60,7#1"; any other location prints "?".
std::string locationText(const std::shared_ptr<input::IGameActionContext>& pLocation)
{
    const auto* pField =
        dynamic_cast<const input::TLocationWorldMapCoordinateWithStackPositionContext*>(pLocation.get());
    return pField ? coordinateText(pField->getCoordinate()) + "#" + std::to_string(pField->getStackPosition())
                  : "?";
}

// A short readable form of the actions the tests look at.
std::string describe(const std::shared_ptr<IGameAction>& pAction)
{
    // "nothing" also stands in for a missing wrapped action inside a smart click.
    if (!pAction)
    {
        return "nothing";
    }
    const IGameAction* pRaw = pAction.get();
    // Recurses into the wrapped action, giving for example "smart(walk 50,60,7)".
    if (const auto* pSmart = dynamic_cast<const input::TGameActionSmartClick*>(pRaw))
    {
        return "smart(" + describe(pSmart->getWrappedGameAction()) + ")";
    }
    // A walk whose target is not from the world map gets a " minimap" suffix; an intent without a
    // target coordinate prints "walk?".
    if (const auto* pWalk = dynamic_cast<const input::TGameActionPlayerMovementIntent*>(pRaw))
    {
        const auto* pTarget =
            dynamic_cast<const input::TMovementIntentTargetCoordinate*>(pWalk->getIntent().get());
        return pTarget ? "walk " + coordinateText(pTarget->getTarget()) +
                             (pTarget->isFromWorldMap() ? "" : " minimap")
                       : "walk?";
    }
    if (const auto* pMessage = dynamic_cast<const input::TGameActionAddTextMessage*>(pRaw))
    {
        return "message " + pMessage->getText().toStdString();
    }
    // Prints the action type number before the creature ID, for example "26 creature 200".
    if (const auto* pCreature = dynamic_cast<const input::TGameActionCreature*>(pRaw))
    {
        return std::to_string(pCreature->getType()) + " creature " +
               std::to_string(pCreature->getCreatureID());
    }
    if (const auto* pTalk = dynamic_cast<const input::TGameActionStartTalkingToNPC*>(pRaw))
    {
        return "talk " + std::to_string(pTalk->getCreatureID());
    }
    if (const auto* pLook = dynamic_cast<const input::TGameActionLook*>(pRaw))
    {
        return "look " + locationText(pLook->getLocationContext());
    }
    if (const auto* pUse = dynamic_cast<const input::TGameActionUse*>(pRaw))
    {
        return std::to_string(pUse->getType()) + " use " + locationText(pUse->getLocationContext());
    }
    // The fallback is the bare type number, which is why the context menu row expects "2".
    return std::to_string(pAction->getType());
}

// Returns the smart click among the actions, or null when there is none; finding a second one
// fails the test instead of being silently taken.
std::shared_ptr<IGameAction> smartClickOf(const TGameActionList& Actions)
{
    std::shared_ptr<IGameAction> pFound;
    for (const auto& pAction : Actions)
    {
        if (pAction->getType() == input::GameActionSmartClick)
        {
            EXPECT_EQ(pFound, nullptr) << "a second smart click";
            pFound = pAction;
        }
    }
    return pFound;
}

class WorldMapGameActionProviderTest : public ::testing::Test
{
protected:
    WorldMapGameActionProviderTest()
    {
        // A 30 by 30 by 16 block starting at 40,50,0; the unknown-field rows use 70,60,7, where no
        // field is ever created.
        m_pStorage->setStoredVolume(
            TWorldMapCuboid(TWorldMapCoordinate(40, 50, 0), TWorldMapExtent(30, 30, 16)));
        m_pCreatures->setPlayerID(playerID);
        auto pPlayer = m_pCreatures->createCreature(playerID);
        pPlayer->setName(QStringLiteral("Test Knight"));
        pPlayer->setPosition(clicked);
        auto pMonster = m_pCreatures->createCreature(monsterID);
        // The monster and the NPC differ only in type 1 versus 2; the click rows show the monster
        // being attacked and the NPC being talked to.
        pMonster->setType(1);
        pMonster->setName(QStringLiteral("Alpha"));
        auto pNpc = m_pCreatures->createCreature(npcID);
        pNpc->setType(2);
        pNpc->setName(QStringLiteral("Beta"));
        // Loads every scheme's table; click() then activates one table per row.
        input::registerBuiltInClickRuleTables(m_RuleSet);

        m_pGround = type(100, [](TAppearanceType& Type) { Type.m_Bank = true; });
        m_pHighlightGround = type(101,
                                  [](TAppearanceType& Type)
                                  {
                                      Type.m_Bank = true;
                                      Type.m_HasDefaultAction = true;
                                      Type.m_DefaultAction = 4;
                                  });
        m_pLookGround = type(102,
                             [](TAppearanceType& Type)
                             {
                                 Type.m_Bank = true;
                                 Type.m_HasDefaultAction = true;
                                 Type.m_DefaultAction = 1;
                             });
        m_pLever = type(103, [](TAppearanceType& Type) { Type.m_Usable = true; });
        m_pWall = type(104,
                       [](TAppearanceType& Type)
                       {
                           Type.m_Bank = true;
                           Type.m_Unpass = true;
                       });
        // Water on the ground: a use passes down to the ground under it, a look stops on it.
        m_pPool = type(105,
                       [](TAppearanceType& Type)
                       {
                           Type.m_Bottom = true;
                           Type.m_Liquidpool = true;
                           Type.m_Unpass = true;
                       });
        // A look skips an object of this type and names the object below it, as the unseen-object
        // row shows.
        m_pUnseen = type(106, [](TAppearanceType& Type) { Type.m_IgnoreLook = true; });
    }

    // Applies the flags to a new type with the given ID and completes its frame groups. It stores
    // the type in m_Types; the vector holds unique_ptrs, so the returned pointer stays valid when
    // later types are added.
    const TAppearanceType* type(std::uint16_t ID, const std::function<void(TAppearanceType&)>& Flags)
    {
        TAppearanceType result;
        result.m_ID = ID;
        Flags(result);
        m_Types.push_back(std::make_unique<TAppearanceType>(result.completeFrameGroups()));
        return m_Types.back().get();
    }
    // Each call makes a new instance, so two objects of one type are distinct instances.
    static TWorldMapField::TInstance object(const TAppearanceType* pType)
    {
        return std::make_shared<appearances::TObjectAppearanceInstance>(pType, 0, 0);
    }
    // The creature must already exist in storage; its placeholder is what sits in a field's stack.
    TWorldMapField::TInstance creature(std::uint32_t ID) const
    {
        return m_pCreatures->getCreature(ID)->getPlaceholderInstance();
    }

    // Stores the stack on the field and lets the picker report it the way the real picker does.
    void pointAt(const TWorldMapCoordinate& Coordinate, const TWorldMapField::TInstances& Stack,
                 quint8 Lightness = 255, std::optional<TWorldMapCoordinate> CentreFloor = std::nullopt)
    {
        // Replaces the whole stack, so a scene never keeps instances from an earlier one.
        const auto pField = m_pStorage->fieldOrCreate(Coordinate);
        pField->setInstances(Stack);
        TWorldMapPickResult pick;
        pick.m_Coordinate = Coordinate;
        // The centre floor defaults to the picked coordinate; the gap scene passes a lower floor
        // so that walking goes there instead.
        pick.m_CentreFloorCoordinate = CentreFloor.value_or(Coordinate);
        pick.m_Lightness = Lightness;
        // The targets come from the field itself, so the provider sees what the real picker would
        // report for this stack.
        pick.m_Walkability = pField->walkability();
        pick.m_UseTarget = pField->useTarget();
        pick.m_LookTarget = pField->lookTarget();
        pick.m_MoveTarget = pField->moveTarget();
        pick.m_UseWithTarget = pField->useWithTarget();
        m_pPicker->pick = pick;
        // The hit test reports the top creature on the field, or none.
        m_pPicker->pHit = pField->topCreaturePlaceholder();
    }

    // The point is arbitrary because the fake picker ignores it.
    TGameActionList actions() const { return m_Provider.gameActionsAt(QPoint(1616, 1936)); }

    // What the map window does with a click: the rule of the scheme picks one offered action and
    // publishes it.
    std::string click(std::uint8_t Scheme, std::int32_t Button, std::int32_t Modifiers)
    {
        // The table must be activated before choosing, or the rule of the previously activated
        // scheme would decide.
        m_RuleSet.activateTable(Scheme);
        const auto pChosen =
            m_RuleSet.chooseClickGameAction(input::ClickAreaWorldMap, Button, Modifiers, actions());
        // A fresh recorder per click captures the one chosen action instead of publishing it
        // anywhere; only the first received action is described.
        testsupport::TRecordingGameActionHandler router;
        if (pChosen)
        {
            router.handleGameAction(pChosen);
        }
        return router.received.empty() ? "nothing" : describe(router.received.front());
    }

    std::vector<std::unique_ptr<TAppearanceType>> m_Types;
    const TAppearanceType* m_pGround = nullptr;
    const TAppearanceType* m_pHighlightGround = nullptr;
    const TAppearanceType* m_pLookGround = nullptr;
    const TAppearanceType* m_pLever = nullptr;
    const TAppearanceType* m_pWall = nullptr;
    const TAppearanceType* m_pPool = nullptr;
    const TAppearanceType* m_pUnseen = nullptr;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatures =
        std::make_shared<creatures::TCreatureStorage>();
    // Members are initialised in declaration order, so the picker and object provider exist before
    // m_Provider takes them.
    std::shared_ptr<TWorldMapStorage> m_pStorage = std::make_shared<TWorldMapStorage>(nullptr, nullptr);
    std::shared_ptr<TFakePicker> m_pPicker = std::make_shared<TFakePicker>();
    std::shared_ptr<input::TGenericObjectGameActionProvider> m_pObjectProvider =
        std::make_shared<input::TGenericObjectGameActionProvider>(m_pCreatures, nullptr, nullptr, nullptr);
    TWorldMapGameActionProvider m_Provider{m_pPicker, m_pObjectProvider};
    input::TGameActionRuleSet m_RuleSet;
};

TEST_F(WorldMapGameActionProviderTest, PlainGroundOffersEveryListInOrderWithOneSmartClick)
{
    pointAt(clicked, {object(m_pGround)});
    const auto offered = actions();

    // walk, browse field, context menu, smart click; then the look, use, move, use-with and
    // creature lists, without their own smart clicks.
    EXPECT_EQ(typesOf(offered), (std::vector<std::int32_t>{33, 22, 2, 167, 9, 3, 63, 30}));
    EXPECT_EQ(describe(offered[0]), "walk 50,60,7");
    EXPECT_EQ(describe(offered[3]), "smart(walk 50,60,7)");
    EXPECT_EQ(describe(offered[4]), "look 50,60,7#0");
    EXPECT_EQ(describe(offered[5]), "3 use 50,60,7#0");
    // With no creature under the point, the creature action carries ID 0.
    EXPECT_EQ(describe(offered[7]), "30 creature 0");
    // The browse-field action gets a plain coordinate without a stack position.
    const auto* pBrowse = dynamic_cast<const input::TGameActionBrowseField*>(offered[1].get());
    ASSERT_NE(pBrowse, nullptr);
    const auto* pBrowsed =
        dynamic_cast<const input::TLocationWorldMapCoordinateContext*>(pBrowse->getLocationContext().get());
    ASSERT_NE(pBrowsed, nullptr);
    EXPECT_EQ(pBrowsed->getCoordinate(), clicked);
}

TEST_F(WorldMapGameActionProviderTest, ObjectsAndCreaturesAddTheirMoveAndCreatureActions)
{
    pointAt(clicked, {object(m_pGround), object(m_pLever), creature(monsterID)});
    const auto offered = actions();

    // The lever at stack position 1 is what both the look and the use name, not the ground at 0.
    EXPECT_EQ(typesOf(offered),
              (std::vector<std::int32_t>{33, 22, 2, 167, 9, 3, 32, 63, 26, 28, 31, 63, 10, 30}));
    // The creature under the point gives the smart click; the lever is looked at and used.
    EXPECT_EQ(describe(smartClickOf(offered)), "smart(26 creature 200)");
    EXPECT_EQ(describe(offered[4]), "look 50,60,7#1");
    EXPECT_EQ(describe(offered[5]), "3 use 50,60,7#1");
}

TEST_F(WorldMapGameActionProviderTest, NothingPickedOrNothingToLookAtOffersLittle)
{
    // With nothing picked, only the single creature-type entry remains.
    EXPECT_EQ(typesOf(actions()), (std::vector<std::int32_t>{30}));

    pointAt(clicked, {object(m_pGround)});
    // Clearing the look target leaves just a walk, and it goes to the centre floor 51,61,7 rather
    // than the picked field.
    m_pPicker->pick->m_LookTarget = TWorldMapField::TTarget(0, nullptr);
    m_pPicker->pick->m_CentreFloorCoordinate = TWorldMapCoordinate(51, 61, 7);
    const auto offered = actions();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(describe(offered[0]), "walk 51,61,7");
}

TEST_F(WorldMapGameActionProviderTest, InTheDarkAClickSaysSoAndAsksNobodyUnderThePoint)
{
    // The translator maps the key to "Too dark."; the click rows run without one and expect the
    // raw key "you_see_nothing".
    test::TTestTranslator translator({{QStringLiteral("you_see_nothing"), QStringLiteral("Too dark.")}});
    // Lightness 0 makes the pick dark even though a monster stands on the field.
    pointAt(clicked, {object(m_pGround), creature(monsterID)}, 0);
    const auto offered = actions();

    EXPECT_EQ(typesOf(offered), (std::vector<std::int32_t>{33, 133, 167, 30}));
    EXPECT_EQ(describe(offered[2]), "smart(message Too dark.)");
    EXPECT_EQ(describe(offered[3]), "30 creature 0");
    // The dark message is shown in green, 0,255,0.
    EXPECT_EQ(static_cast<const input::TGameActionAddTextMessage&>(*offered[1]).getColor(),
              QColor(0, 255, 0));
    // Zero hit tests shows that the creature under the point was never asked for.
    EXPECT_EQ(m_pPicker->hitTests, 0);
}

TEST_F(WorldMapGameActionProviderTest, MapBugReportsAreOfferedOnlyWhileTheServerAllowsThem)
{
    pointAt(clicked, {object(m_pGround)});
    EXPECT_EQ(input::findGameActionByType(actions(), input::GameActionReportMapBug), nullptr);

    m_Provider.setCanReportBugs(true);
    const auto offered = actions();
    // When allowed, the bug report takes index 2 and carries the clicked coordinate.
    ASSERT_EQ(offered[2]->getType(), input::GameActionReportMapBug);
    EXPECT_EQ(static_cast<const input::TGameActionReportMapBug&>(*offered[2]).getCoordinate(), clicked);

    m_Provider.setCanReportBugs(false);
    EXPECT_EQ(input::findGameActionByType(actions(), input::GameActionReportMapBug), nullptr);
}

// The action a click performs, for each control scheme, button and modifiers, over what lies
// under the mouse.
TEST_F(WorldMapGameActionProviderTest, ClicksPerformTheActionOfTheirRule)
{
    enum EScene
    {
        Dark,
        PlainGround,
        HighlightGround,
        LookGround,
        Wall,
        Lever,
        Monster,
        Npc,
        OwnCharacter,
        OwnCharacterOnWall,
        Pond,
        UnseenObject,
        ThroughGap,
    };
    struct TRow
    {
        const char* name;
        EScene scene;
        std::uint8_t scheme;
        std::int32_t button;
        std::int32_t modifiers;
        std::string expected;
    };
    const std::vector<TRow> rows = {
        {"dark, smart click", Dark, 3, left, 0, "smart(message you_see_nothing)"},
        {"dark, look", Dark, 3, left, shift, "message you_see_nothing"},
        {"dark, no menu", Dark, 3, right, 0, "message you_see_nothing"},
        {"dark, walk", Dark, 3, middle, 0, "walk 50,60,7"},
        {"plain ground walks", PlainGround, 3, left, 0, "smart(walk 50,60,7)"},
        {"highlighted ground walks", HighlightGround, 3, left, 0, "smart(walk 50,60,7)"},
        {"look-only ground is looked at", LookGround, 3, left, 0, "smart(look 50,60,7#0)"},
        {"blocked ground is looked at", Wall, 3, left, 0, "smart(look 50,60,7#0)"},
        {"shift looks", PlainGround, 3, left, shift, "look 50,60,7#0"},
        {"control walks", PlainGround, 3, left, control, "walk 50,60,7"},
        {"right opens the menu", PlainGround, 3, right, 0, "2"},
        {"shift and control match no rule", PlainGround, 3, left, shift | control, "nothing"},
        {"lever is used", Lever, 3, left, 0, "smart(3 use 50,60,7#1)"},
        {"monster is attacked", Monster, 3, left, 0, "smart(26 creature 200)"},
        {"monster is looked at", Monster, 3, left, shift, "look 50,60,7#1"},
        {"npc is talked to", Npc, 3, left, 0, "smart(talk 300)"},
        {"own character is looked at", OwnCharacter, 3, left, 0, "smart(10 creature 100)"},
        {"own character on blocked ground is looked at", OwnCharacterOnWall, 3, left, 0,
         "smart(look 50,60,7#1)"},
        // A click that looks names what a look names, not the ground a use passes down to.
        {"pond is looked at", Pond, 3, left, 0, "smart(look 50,60,7#1)"},
        {"pond's menu looks at it too", Pond, 3, left, shift, "look 50,60,7#1"},
        {"pond is used through its ground", Pond, 2, left, control, "3 use 50,60,7#0"},
        {"what no look names is passed over", UnseenObject, 3, left, 0, "smart(look 50,60,7#0)"},
        {"gap walks on the floor in view", ThroughGap, 3, left, 0, "smart(walk 51,61,7)"},
        {"classic left walks", Monster, 1, left, 0, "walk 50,60,7"},
        {"classic right attacks", Monster, 1, right, 0, "26 creature 200"},
        {"classic right uses", Lever, 1, right, 0, "3 use 50,60,7#1"},
        {"classic middle looks", Lever, 1, middle, 0, "look 50,60,7#1"},
        {"legacy control uses", Lever, 2, left, control, "3 use 50,60,7#1"},
        {"legacy right shift in the dark", Dark, 2, right, shift, "message you_see_nothing"},
        {"legacy right shift in the light", PlainGround, 2, right, shift, "nothing"},
    };
    for (const auto& row : rows)
    {
        // Both fields used by the scenes are cleared first so a row never sees the stack of the
        // row before it.
        m_pStorage->setField(clicked, nullptr);
        m_pStorage->setField(TWorldMapCoordinate(51, 61, 6), nullptr);
        switch (row.scene)
        {
        case Dark:
            pointAt(clicked, {object(m_pGround)}, 0);
            break;
        case PlainGround:
            pointAt(clicked, {object(m_pGround)});
            break;
        case HighlightGround:
            pointAt(clicked, {object(m_pHighlightGround)});
            break;
        case LookGround:
            pointAt(clicked, {object(m_pLookGround)});
            break;
        case Wall:
            pointAt(clicked, {object(m_pWall)});
            break;
        case Lever:
            pointAt(clicked, {object(m_pGround), object(m_pLever)});
            break;
        case Monster:
            pointAt(clicked, {object(m_pGround), creature(monsterID)});
            break;
        case Npc:
            pointAt(clicked, {object(m_pGround), creature(npcID)});
            break;
        case OwnCharacter:
            pointAt(clicked, {object(m_pGround), creature(playerID)});
            break;
        case OwnCharacterOnWall:
            pointAt(clicked, {object(m_pWall), creature(playerID)});
            break;
        case Pond:
            pointAt(clicked, {object(m_pGround), object(m_pPool)});
            break;
        case UnseenObject:
            pointAt(clicked, {object(m_pWall), object(m_pUnseen)});
            break;
        case ThroughGap:
            // The picked field is on floor 6 while the centre floor is 51,61,7, which is where the
            // expected walk goes.
            pointAt(TWorldMapCoordinate(51, 61, 6), {object(m_pGround)}, 255, TWorldMapCoordinate(51, 61, 7));
            break;
        }
        // The row name goes into the failure message so a broken case in the table can be
        // identified.
        EXPECT_EQ(click(row.scheme, row.button, row.modifiers), row.expected) << row.name;
    }
}

TEST_F(WorldMapGameActionProviderTest, OwnCharacterIsLookedAtOnlyWhereTheClickWouldWalkOntoIt)
{
    // Standing elsewhere, a click on the field under the character walks there.
    m_pCreatures->getCreature(playerID)->setPosition(TWorldMapCoordinate(49, 60, 7));
    pointAt(clicked, {object(m_pGround), creature(playerID)});
    EXPECT_EQ(describe(smartClickOf(actions())), "smart(walk 50,60,7)");
}

TEST_F(WorldMapGameActionProviderTest, HighlightsTheObjectOrCreatureAnActionActsOn)
{
    // These fields are filled directly and not through pointAt, because highlighting reads the
    // storage passed in rather than the picker.
    const TWorldMapCoordinate highlightField(51, 60, 7);
    const TWorldMapCoordinate plainField(52, 60, 7);
    const auto pGround = object(m_pGround);
    const auto pLever = object(m_pLever);
    const auto pHighlightGround = object(m_pHighlightGround);
    // On the clicked field the ground is at stack position 0 and the lever at 1.
    m_pStorage->fieldOrCreate(clicked)->setInstances({pGround, pLever});
    m_pStorage->fieldOrCreate(highlightField)->setInstances({pHighlightGround});
    m_pStorage->fieldOrCreate(plainField)->setInstances({object(m_pGround)});
    const auto* pMonster = creature(monsterID).get();
    const auto* pNpc = creature(npcID).get();

    const auto at = [](const TWorldMapCoordinate& Coordinate, std::uint8_t StackPosition)
    {
        return std::make_shared<input::TLocationWorldMapCoordinateWithStackPositionContext>(Coordinate,
                                                                                            StackPosition);
    };
    const auto walk = [](const TWorldMapCoordinate& Coordinate)
    { return input::createMoveToCoordinateGameAction(Coordinate, true); };
    const auto creatureAction = [](std::int32_t Type, std::uint32_t ID)
    { return std::make_shared<input::TGameActionCreature>(Type, ID); };
    // Once a target is set, the target at stack position 0 is highlighted rather than the source
    // at 1.
    auto pUseWithChosen = std::make_shared<input::TGameActionUseWith>(at(clicked, 1), nullptr);
    pUseWithChosen->setTarget(at(clicked, 0), nullptr);

    struct TRow
    {
        const char* name;
        std::shared_ptr<IGameAction> pAction;
        const appearances::TWorldMapAppearanceInstance* pExpected;
    };
    // A use or open goes by its stack position, so position 5 past a two-item stack, a field with
    // no storage, or a container location gives no highlight.
    const std::vector<TRow> rows = {
        {"use", std::make_shared<input::TGameActionUse>(at(clicked, 1), nullptr), pLever.get()},
        {"open", std::make_shared<input::TGameActionOpen>(at(clicked, 0), nullptr), pGround.get()},
        {"use past the stack", std::make_shared<input::TGameActionUse>(at(clicked, 5), nullptr), nullptr},
        {"use on an unknown field", std::make_shared<input::TGameActionUse>(at({70, 60, 7}, 0), nullptr),
         nullptr},
        {"use in a container",
         std::make_shared<input::TGameActionUse>(
             std::make_shared<input::TLocationContainerWithSlotGameActionContext>(0, 1), nullptr),
         nullptr},
        {"use with, no target yet", std::make_shared<input::TGameActionUseWith>(at(clicked, 1), nullptr),
         pLever.get()},
        {"use with, target chosen", pUseWithChosen, pGround.get()},
        {"use on creature",
         std::make_shared<input::TGameActionUseOnCreature>(at(clicked, 1), nullptr, monsterID), pMonster},
        {"attack", creatureAction(input::GameActionAttackCreature, monsterID), pMonster},
        {"look at creature", creatureAction(input::GameActionLookAtCreature, monsterID), pMonster},
        {"copy name", creatureAction(input::GameActionCopyCreatureName, monsterID), pMonster},
        {"unknown creature", creatureAction(input::GameActionAttackCreature, 999), nullptr},
        {"talk", std::make_shared<input::TGameActionStartTalkingToNPC>(npcID), pNpc},
        {"look", std::make_shared<input::TGameActionLook>(at(clicked, 0), nullptr), pLever.get()},
        {"look by field",
         std::make_shared<input::TGameActionLook>(
             std::make_shared<input::TLocationWorldMapCoordinateContext>(highlightField), nullptr),
         pHighlightGround.get()},
        {"look at no place", std::make_shared<input::TGameActionLook>(at({0, 0, 0}, 0), nullptr), nullptr},
        {"walk to highlighted ground", walk(highlightField), pHighlightGround.get()},
        {"walk to plain ground", walk(plainField), nullptr},
        {"walk to an unknown field", walk({70, 60, 7}), nullptr},
        {"smart click", std::make_shared<input::TGameActionSmartClick>(walk(highlightField)),
         pHighlightGround.get()},
        {"context menu", std::make_shared<input::TGameActionContextMenu>(), nullptr},
        {"no action", nullptr, nullptr},
    };
    for (const auto& row : rows)
    {
        // A null action must give null and not fail.
        EXPECT_EQ(m_Provider.highlightTargetOfGameAction(row.pAction, *m_pStorage), row.pExpected)
            << row.name;
    }
}

} // namespace
} // namespace quelm::worldmap
