/*
 * Tests how the container action provider turns an inventory slot or a container slot into an
 * ordered action list. A fake generic provider always offers the same codes in its own order and
 * records the object and location context it was asked about. This lets each test check which
 * codes the provider keeps, the order it puts them in, and what it adds in front. The fixture
 * gives the provider the same storage the tests fill, so slots set or containers opened here are
 * the ones the provider reads.
 */
#include "container/containerobjects.h"

#include "container/container.h"
#include "container/containerstorage.h"
#include "container/inventorycontainer.h"
#include "gamemodel/gameactionmoveup.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationcontainerwithslotgameactioncontext.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "input/containergameactionprovider.h"
#include "input/genericobjectgameactionprovider.h"
#include "support/gameactiontypes.h"

#include <gtest/gtest.h>

namespace
{

using namespace quelm::input;
using quelm::container::TContainer;
using quelm::container::TContainerGameActionProvider;
using quelm::container::TContainerStorage;
namespace generated = quelm::assetgenerator::object;

// Offers one simple action per code, every code the slot lists know and some they do not, and
// remembers where it was asked about.
class TFakeObjectGameActionProvider : public TGenericObjectGameActionProvider
{
public:
    TFakeObjectGameActionProvider() : TGenericObjectGameActionProvider(nullptr, nullptr, nullptr, nullptr) {}

    void appendObjectGameActions(TGameActionList& GameActions,
                                 const std::shared_ptr<quelm::appearances::TAppearanceInstance>& pObject,
                                 const std::shared_ptr<IGameActionContext>& pLocationContext) override
    {
        m_pAskedObject = pObject;
        m_pAskedLocation = pLocationContext;
        // The offered order differs from every expected order, so the order in the results must
        // come from the provider, not from this list.
        for (const int Code : std::initializer_list<int>{
                 GameActionSmartClick, GameActionMoveObject, GameActionRotate, GameActionLook,
                 GameActionTargetSelected, GameActionUse, GameActionWrap, 12, GameActionPlayerTradeItem})
        {
            GameActions.push_back(std::make_shared<TGameActionSimple>(Code));
        }
    }

    std::shared_ptr<IGameActionContext>
    objectContextFor(const std::shared_ptr<quelm::appearances::TAppearanceInstance>& pObject) const override
    {
        // Names the object by its appearance type ID. The move-up test reads this back from the
        // move-up action's object context.
        return std::make_shared<TObjectApperanceTypeGameActionContext>(pObject->appearanceType()->m_ID);
    }

    std::shared_ptr<quelm::appearances::TAppearanceInstance> m_pAskedObject;
    std::shared_ptr<IGameActionContext> m_pAskedLocation;
};

using quelm::test::typesOf;

class ContainerGameActionProvider : public ::testing::Test
{
protected:
    // Builds a container with ten rings appended one after another, so index FirstIndex+k holds
    // the k-th ring. For example, FirstIndex 20 puts rings at 20 to 29, which the page-position
    // test relies on when it reads index 25.
    std::shared_ptr<TContainer> open(quint8 ID, bool HasParent, quint32 FirstIndex)
    {
        auto pContainer = std::make_shared<TContainer>(ID, m_Objects.make(generated::Chest), "bag", 20,
                                                       HasParent, true, true, FirstIndex + 10, FirstIndex);
        for (int Index = 0; Index < 10; ++Index)
        {
            pContainer->appendObject(m_Objects.make(generated::Ring));
        }
        // Registers the container so the provider can find it by ID through the shared storage.
        m_pStorage->addContainer(pContainer);
        return pContainer;
    }

    quelm::test::TContainerObjects m_Objects;
    std::shared_ptr<TContainerStorage> m_pStorage = std::make_shared<TContainerStorage>();
    std::shared_ptr<TFakeObjectGameActionProvider> m_pGeneric =
        std::make_shared<TFakeObjectGameActionProvider>();
    // Built last, after the storage and the fake it takes.
    TContainerGameActionProvider m_Provider{m_pStorage, m_pGeneric};
};

// An empty inventory slot, a container ID that was never opened, and index 10 past the last of ten
// rings starting at 0 all yield nothing, and the fake is never consulted.
TEST_F(ContainerGameActionProvider, EmptySlotsOfferNothing)
{
    EXPECT_TRUE(m_Provider.gameActionsForInventorySlot(4).empty());
    EXPECT_TRUE(m_Provider.gameActionsForContainerSlot(2, 0).empty());
    open(2, true, 0);
    EXPECT_TRUE(m_Provider.gameActionsForContainerSlot(2, 10).empty());
    EXPECT_EQ(m_pGeneric->m_pAskedObject, nullptr);
}

TEST_F(ContainerGameActionProvider, AnInventorySlotOffersTheContextMenuAndItsActionsInOrder)
{
    const auto pRing = m_Objects.make(generated::Ring);
    m_pStorage->getInventoryContainer()->setSlot(9, pRing);

    const auto Actions = m_Provider.gameActionsForInventorySlot(9);

    // The context menu comes first, then the offered codes in the provider's inventory order.
    // Wrap, Rotate and the unknown 12 are dropped.
    EXPECT_EQ(typesOf(Actions),
              (std::vector<int>{GameActionContextMenu, GameActionLook, GameActionUse, GameActionMoveObject,
                                GameActionPlayerTradeItem, GameActionTargetSelected, GameActionSmartClick}));
    EXPECT_EQ(m_pGeneric->m_pAskedObject, pRing);
    const auto pLocation =
        std::dynamic_pointer_cast<TLocationInventoryGameActionContext>(m_pGeneric->m_pAskedLocation);
    // The location handed to the fake must be an inventory context naming slot 9.
    ASSERT_TRUE(pLocation);
    EXPECT_EQ(pLocation->getInventorySlot(), 9);
}

TEST_F(ContainerGameActionProvider, AContainerSlotIsNamedByItsPositionOnThePage)
{
    const auto pContainer = open(2, false, 20);

    const auto Actions = m_Provider.gameActionsForContainerSlot(2, 25);

    // Compared with the inventory list, a container slot also keeps Wrap and Rotate, placed after
    // Use.
    EXPECT_EQ(typesOf(Actions),
              (std::vector<int>{GameActionContextMenu, GameActionLook, GameActionUse, GameActionWrap,
                                GameActionRotate, GameActionMoveObject, GameActionPlayerTradeItem,
                                GameActionTargetSelected, GameActionSmartClick}));
    EXPECT_EQ(m_pGeneric->m_pAskedObject, pContainer->getObject(25));
    const auto pLocation =
        std::dynamic_pointer_cast<TLocationContainerWithSlotGameActionContext>(m_pGeneric->m_pAskedLocation);
    ASSERT_TRUE(pLocation);
    EXPECT_EQ(pLocation->getContainerID(), 2);
    // The slot is counted from the page's first index: 25 minus 20 gives 5, while the container ID
    // stays 2.
    EXPECT_EQ(pLocation->getSlot(), 5);
}

// A container opened with HasParent set gets a move-up action placed before the context menu.
TEST_F(ContainerGameActionProvider, AContainerWithAParentOffersMovingTheWholeStackUpFirst)
{
    open(3, true, 0);

    const auto Actions = m_Provider.gameActionsForContainerSlot(3, 4);

    ASSERT_GE(Actions.size(), 2u);
    EXPECT_EQ(Actions[1]->getType(), GameActionContextMenu);
    const auto pMoveUp = std::dynamic_pointer_cast<TGameActionMoveUp>(Actions[0]);
    ASSERT_TRUE(pMoveUp);
    // The expected amount is 255 for the whole-stack move named in the test.
    EXPECT_EQ(pMoveUp->getAmount(), 255);
    // This is pointer equality: the move-up action holds the same location context object the fake
    // was given.
    EXPECT_EQ(pMoveUp->getLocationContext(), m_pGeneric->m_pAskedLocation);
    const auto pKind =
        std::dynamic_pointer_cast<TObjectApperanceTypeGameActionContext>(pMoveUp->getObjectContext());
    ASSERT_TRUE(pKind);
    // The object context comes from objectContextFor, so it names the ring's appearance type.
    EXPECT_EQ(pKind->getAppearanceTypeID(), generated::Ring);
}

} // namespace
