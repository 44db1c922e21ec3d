/*
 * Checks how the effect game action handler, reached through a game action router, turns
 * tutorial-marker actions into effects in the storage. A marker on a map field adds two effects, a
 * marker outside the map adds none, and a remove-all action ends them. The fixture builds the
 * storage and the handler, connects the handler to the router, and reads back the appearance ids
 * of the stored graphical effects in storage order.
 */
#include "effects/effectgameactionhandler.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/appearancetype.h"
#include "appearances/effectinstance.h"
#include "appearances/generatedappearances.h"
#include "effects/effectstorage.h"
#include "game/gameactionrouter.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactionremovealltutorialmarkers.h"
#include "gamemodel/locationinventorygameactioncontext.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"

#include <gtest/gtest.h>

namespace quelm::effects
{
namespace
{

using namespace quelm::input;
using worldmap::TWorldMapCoordinate;

class EffectGameActionHandlerTest : public ::testing::Test
{
protected:
    EffectGameActionHandlerTest()
        : m_pStorage(std::make_shared<TEffectStorage>(200)),
          m_pHandler(std::make_shared<TEffectGameActionHandler>(
              m_pStorage,
              std::make_shared<appearances::TAppearanceInstanceFactory>(test::generatedAppearancesManager())))
    {
        // The router is given a raw pointer; it is declared after the handler, so it is destroyed
        // first.
        m_Router.connectHandler(m_pHandler.get());
    }

    std::vector<quint16> effectTypes() const
    {
        std::vector<quint16> types;
        for (const auto& pEffect : m_pStorage->graphicalEffects())
        {
            types.push_back(pEffect->appearanceType()->m_ID);
        }
        return types;
    }

    std::shared_ptr<TEffectStorage> m_pStorage;
    std::shared_ptr<TEffectGameActionHandler> m_pHandler;
    game::TGameActionRouter m_Router;
};

TEST_F(EffectGameActionHandlerTest, MarkerOnAMapFieldAddsBothMarkerEffectsUpperFirst)
{
    m_Router.publishGameAction(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationWorldMapCoordinateWithStackPositionContext>(
            TWorldMapCoordinate(100, 200, 7), 1),
        std::make_shared<TObjectApperanceTypeGameActionContext>(3031)));
    // The second marker has no stack position and no object context, yet it adds the same pair.
    m_Router.publishGameAction(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationWorldMapCoordinateContext>(TWorldMapCoordinate(101, 200, 7)), nullptr));

    // Two markers with two effects each: the pair 57, 56 appears twice.
    EXPECT_EQ(effectTypes(), (std::vector<quint16>{57, 56, 57, 56}));
}

TEST_F(EffectGameActionHandlerTest, MarkerOutsideTheMapIsIgnored)
{
    m_Router.publishGameAction(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationInventoryGameActionContext>(3), nullptr));

    EXPECT_EQ(m_pStorage->currentNumberOfGraphicalEffects(), 0);
}

TEST_F(EffectGameActionHandlerTest, RemovingAllMarkersEndsThem)
{
    m_Router.publishGameAction(std::make_shared<TGameActionAddGUITutorialMarker>(
        std::make_shared<TLocationWorldMapCoordinateContext>(TWorldMapCoordinate(100, 200, 7)), nullptr));
    // One marker makes two effects.
    ASSERT_EQ(m_pStorage->currentNumberOfGraphicalEffects(), 2);

    m_Router.publishGameAction(std::make_shared<TGameActionRemoveAllTutorialMarkers>());

    EXPECT_EQ(m_pStorage->currentNumberOfGraphicalEffects(), 0);
}

} // namespace
} // namespace quelm::effects
