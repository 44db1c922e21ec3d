/*
 * Acts on two kinds of game action and ignores all others. Adding a tutorial marker reads the
 * marked map field from the action's location and puts two field effects from the appearance
 * factory onto it. Removing all markers asks the effect storage to end them. Any exception raised
 * while handling an action is caught and logged together with the action type.
 */
#include "effects/effectgameactionhandler.h"
#include "shared/exceptiontext.h"

#include "appearances/appearanceinstancefactory.h"
#include "appearances/tutorialfieldeffectinstance.h"
#include "effects/effectstorage.h"
#include "gamemodel/gameactionaddguitutorialmarker.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/locationworldmapcoordinatecontext.h"
#include "gamemodel/locationworldmapcoordinatewithstackpositioncontext.h"

#include <QtCore/QDebug>

#include <exception>
#include <optional>

namespace quelm::effects
{

using namespace quelm::input;

namespace
{

// The marker effect drawn over the field and the one drawn under it.
constexpr quint8 upperMarkerVariant = 1;
// addTutorialMarker creates the upper variant before the lower one, following the order these two
// constants are listed.
constexpr quint8 lowerMarkerVariant = 0;

// Only two location kinds carry a field. A null location, or any other kind, yields no field and
// therefore no marker. Each static_cast relies on getType matching the concrete context class.
std::optional<worldmap::TWorldMapCoordinate> markedField(const std::shared_ptr<IGameActionContext>& pLocation)
{
    if (!pLocation)
    {
        return std::nullopt;
    }
    switch (pLocation->getType())
    {
    case GameActionContextWorldMapCoordinate:
        return static_cast<const TLocationWorldMapCoordinateContext&>(*pLocation).getCoordinate();
    case GameActionContextWorldMapCoordinateWithStackPosition:
        return static_cast<const TLocationWorldMapCoordinateWithStackPositionContext&>(*pLocation)
            .getCoordinate();
    default:
        return std::nullopt;
    }
}

} // namespace

TEffectGameActionHandler::TEffectGameActionHandler(
    std::shared_ptr<TEffectStorage> pEffectStorage,
    std::shared_ptr<appearances::TAppearanceInstanceFactory> pFactory)
    : m_pEffectStorage(std::move(pEffectStorage)), m_pFactory(std::move(pFactory))
{
}

void TEffectGameActionHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    // A null action is rejected before the try block because the catch block calls getType on it
    // for the log line.
    if (!pGameAction)
    {
        return;
    }
    try
    {
        switch (pGameAction->getType())
        {
        case GameActionAddGUITutorialMarker:
            addTutorialMarker(*pGameAction);
            break;
        case GameActionRemoveAllTutorialMarkers:
            m_pEffectStorage->removeMarkerEffects();
            break;
        default:
            break;
        }
    }
    catch (...)
    {
        // After logging, the action is dropped; effects added before the exception stay in the
        // storage.
        qWarning().noquote() << "Effect game-action handler failed on action" << pGameAction->getType() << ":"
                             << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TEffectGameActionHandler::addTutorialMarker(const IGameAction& GameAction)
{
    // This cast is valid only because handleGameAction calls this method solely for
    // GameActionAddGUITutorialMarker.
    const auto& marker = static_cast<const TGameActionAddGUITutorialMarker&>(GameAction);
    const auto field = markedField(marker.getLocationContext());
    if (!field)
    {
        return;
    }
    // Each variant is created independently. If the factory returns null for one, that one is
    // skipped and the other is still added.
    for (const quint8 variant : {upperMarkerVariant, lowerMarkerVariant})
    {
        if (auto pEffect = m_pFactory->createTutorialFieldEffectInstance(variant, *field))
        {
            // addMarkerEffect records the effect as a marker as well as a graphical effect, so
            // removeMarkerEffects can find it later.
            m_pEffectStorage->addMarkerEffect(pEffect);
        }
    }
}

} // namespace quelm::effects
