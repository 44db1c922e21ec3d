/*
 * Keeps the known creatures by id, together with an introduction-order list that picks whom to
 * forget once the cap is reached. It also paints the frames that mark the hovered creature and the
 * follow or attack target. addCreature and removeCreature keep m_Creatures, m_IntroductionOrder
 * and m_PlaceInOrder holding the same ids. setHighlightedCreature and setTarget repaint both the
 * previous and the new creature on every change.
 */
#include "creatures/creaturestorage.h"

#include "creatures/creature.h"
#include "creatures/creaturemovementtween.h"

#include <QtCore/QDebug>

namespace quelm::creatures
{

const QColor TCreatureStorage::HighlightColour = QColor(Qt::white);
const QColor TCreatureStorage::AttackColour = QColor(Qt::red);
const QColor TCreatureStorage::FollowColour = QColor(Qt::green);
// Lighter tints of the attack and follow colours, used when the target is also under the mouse.
const QColor TCreatureStorage::HighlightedAttackColour = QColor(255, 128, 128, 255);
const QColor TCreatureStorage::HighlightedFollowColour = QColor(128, 255, 128, 255);

TCreatureStorage::TCreatureStorage()
{
    // Registering the weak pointer type lets playerAdded travel over queued connections.
    qRegisterMetaType<std::weak_ptr<TCreature>>();
}

TCreatureStorage::~TCreatureStorage() = default;

std::shared_ptr<TCreature> TCreatureStorage::getCreature(quint32 ID) const
{
    const auto Found = m_Creatures.find(ID);
    // An unknown id gives an empty pointer, which the callers in this class treat as no creature.
    return Found == m_Creatures.end() ? nullptr : Found->second;
}

std::shared_ptr<TCreature> TCreatureStorage::createCreature(quint32 ID)
{
    auto pCreature = std::make_shared<TCreature>();
    // The creature is fully set up before addCreature, so the player and target checks there see a
    // ready object.
    pCreature->createPlaceholderInstance();
    pCreature->setMovementTween(std::make_shared<TCreatureMovementTween>());
    pCreature->setID(ID);
    return addCreature(pCreature) ? pCreature : nullptr;
}

bool TCreatureStorage::addCreature(std::shared_ptr<TCreature> pCreature)
{
    if (!pCreature)
    {
        return false;
    }
    const quint32 ID = pCreature->getID();
    const auto Place = m_PlaceInOrder.find(ID);
    // A known id keeps its single entry in the order list and only moves to the back, so no id is
    // listed twice.
    if (Place != m_PlaceInOrder.end())
    {
        // A creature introduced anew counts as the newest.
        m_IntroductionOrder.splice(m_IntroductionOrder.end(), m_IntroductionOrder, Place->second);
    }
    else
    {
        // Only a new id can grow the map, so only here is the cap checked; replacing a creature
        // never evicts another.
        if (m_Creatures.size() >= MaximumKnownCreatures && !forgetOneOutOfSight())
        {
            qWarning().noquote() << QStringLiteral(
                                        "Creature %1 is refused: the client knows %2 creatures, all "
                                        "in sight or in use")
                                        .arg(ID)
                                        .arg(m_Creatures.size());
            return false;
        }
        // The stored list iterator makes later moves and removals of this id constant time.
        m_PlaceInOrder.emplace(ID, m_IntroductionOrder.insert(m_IntroductionOrder.end(), ID));
    }
    // Assignment replaces any previous object stored under this id.
    m_Creatures[ID] = pCreature;
    if (ID == m_PlayerID)
    {
        pCreature->setIsPlayerCreature();
    }
    // A replaced target gets its frame painted on the new object.
    if (ID == m_FollowTargetID)
    {
        // Re-setting the target with its own id paints the frame on the newly stored object.
        setFollowTarget(m_FollowTargetID);
    }
    else if (ID == m_AttackTargetID)
    {
        setAttackTarget(m_AttackTargetID);
    }
    return true;
}

bool TCreatureStorage::forgetOneOutOfSight()
{
    // A creature in sight or in use goes to the back as if just introduced, so that the next
    // search starts past it: a burst of newcomers looks at each kept creature about once.
    for (std::size_t Looked = 0; Looked < m_IntroductionOrder.size(); ++Looked)
    {
        // Each round looks at the oldest id; the loop makes at most one full pass, and the list
        // keeps its size while ids are only moved.
        const quint32 ID = m_IntroductionOrder.front();
        const auto Found = m_Creatures.find(ID);
        if (Found != m_Creatures.end() && mayBeForgotten(ID, *Found->second))
        {
            // removeCreature also erases this id from the order list, so returning at once keeps
            // the loop off the erased position.
            removeCreature(ID);
            return true;
        }
        m_IntroductionOrder.splice(m_IntroductionOrder.end(), m_IntroductionOrder,
                                   m_IntroductionOrder.begin());
    }
    return false;
}

bool TCreatureStorage::mayBeForgotten(quint32 ID, const TCreature& Creature) const
{
    // A creature is kept while it is on the map, or while it is the player, a target or the
    // hovered creature.
    return !Creature.isOnMap() && ID != m_PlayerID && ID != m_FollowTargetID && ID != m_AttackTargetID &&
           ID != m_HighlightedCreatureID;
}

void TCreatureStorage::removeCreature(quint32 ID)
{
    const auto Found = m_Creatures.find(ID);
    if (Found == m_Creatures.end())
    {
        return;
    }
    // The on-map flag is cleared first, so any other holder of the shared pointer sees the
    // creature as off the map.
    Found->second->clearOnMap();
    m_Creatures.erase(Found);
    const auto Place = m_PlaceInOrder.find(ID);
    if (Place != m_PlaceInOrder.end())
    {
        m_IntroductionOrder.erase(Place->second);
        m_PlaceInOrder.erase(Place);
    }
    if (ID == m_HighlightedCreatureID)
    {
        // The hover id is reset so that it never names a creature the storage has dropped.
        m_HighlightedCreatureID = 0;
    }
}

void TCreatureStorage::setPlayerID(quint32 PlayerID)
{
    m_PlayerID = PlayerID;
}

quint32 TCreatureStorage::getPlayerID() const
{
    return m_PlayerID;
}

std::shared_ptr<TCreature> TCreatureStorage::getPlayerCreature() const
{
    return getCreature(m_PlayerID);
}

TCreatureStorage::TCreatureMap
TCreatureStorage::getCreaturesInCuboid(const worldmap::TWorldMapCuboid& Cuboid) const
{
    TCreatureMap Result;
    for (const auto& [ID, pCreature] : m_Creatures)
    {
        // The player, dead creatures and creatures off the map are left out even when inside the
        // cuboid.
        if (ID != m_PlayerID && !pCreature->isDead() && pCreature->isOnMap() &&
            Cuboid.contains(pCreature->getPosition()))
        {
            // m_Creatures is walked in ascending id order, so each insert lands at the end and the
            // hint makes it constant time.
            Result.emplace_hint(Result.end(), ID, pCreature);
        }
    }
    return Result;
}

void TCreatureStorage::setHighlightedCreature(quint32 ID)
{
    // The previously hovered creature falls back to its target colour, or to no frame if it is not
    // a target.
    if (const auto pPrevious = getCreature(m_HighlightedCreatureID))
    {
        pPrevious->clearFrameMark();
        if (m_HighlightedCreatureID == m_AttackTargetID)
        {
            pPrevious->setFrameMark(AttackColour);
        }
        else if (m_HighlightedCreatureID == m_FollowTargetID)
        {
            pPrevious->setFrameMark(FollowColour);
        }
    }
    const auto pCreature = getCreature(ID);
    if (!pCreature)
    {
        // An unknown id, 0 included, leaves nothing hovered.
        m_HighlightedCreatureID = 0;
        return;
    }
    m_HighlightedCreatureID = ID;
    if (ID == m_AttackTargetID)
    {
        pCreature->setFrameMark(HighlightedAttackColour);
    }
    else if (ID == m_FollowTargetID)
    {
        pCreature->setFrameMark(HighlightedFollowColour);
    }
    else
    {
        pCreature->setFrameMark(HighlightColour);
    }
}

quint32 TCreatureStorage::getHighlightedCreatureID() const
{
    return m_HighlightedCreatureID;
}

void TCreatureStorage::setFollowTarget(quint32 ID)
{
    setTarget(ID, m_FollowTargetID, m_AttackTargetID, FollowColour, HighlightedFollowColour);
}

quint32 TCreatureStorage::getFollowTargetID() const
{
    return m_FollowTargetID;
}

void TCreatureStorage::setAttackTarget(quint32 ID)
{
    setTarget(ID, m_AttackTargetID, m_FollowTargetID, AttackColour, HighlightedAttackColour);
}

quint32 TCreatureStorage::getAttackTargetID() const
{
    return m_AttackTargetID;
}

// TargetID and OtherTargetID refer to the member ids, so one body serves both the follow and the
// attack setter.
void TCreatureStorage::setTarget(quint32 ID, quint32& TargetID, quint32& OtherTargetID, const QColor& Colour,
                                 const QColor& HighlightedColour)
{
    if (const auto pPrevious = getCreature(TargetID))
    {
        // A target given up under the mouse keeps the plain hover frame.
        if (ID == 0 && TargetID == m_HighlightedCreatureID)
        {
            pPrevious->setFrameMark(HighlightColour);
        }
        else
        {
            pPrevious->clearFrameMark();
        }
    }
    // The other kind of target is always cleared, so follow and attack are never set together.
    if (const auto pOther = getCreature(OtherTargetID))
    {
        pOther->clearFrameMark();
    }
    OtherTargetID = 0;
    const auto pCreature = getCreature(ID);
    if (!pCreature)
    {
        // An unknown id, 0 included, leaves no target of this kind.
        TargetID = 0;
        return;
    }
    TargetID = ID;
    // A target that is also under the mouse gets the lighter tint.
    pCreature->setFrameMark(ID == m_HighlightedCreatureID ? HighlightedColour : Colour);
}

void TCreatureStorage::setCreatureOnMap(quint32 ID)
{
    if (const auto pCreature = getCreature(ID))
    {
        pCreature->setOnMap();
    }
}

void TCreatureStorage::clearCreatureOnMap(quint32 ID)
{
    if (const auto pCreature = getCreature(ID))
    {
        pCreature->clearOnMap();
    }
}

void TCreatureStorage::clearAllOnMap()
{
    for (const auto& Entry : m_Creatures)
    {
        // Only the flags change; no creature is removed, so all of them stay known.
        Entry.second->clearOnMap();
    }
}

void TCreatureStorage::announcePlayer(std::shared_ptr<TCreature> pCreature)
{
    // Only relays the given creature on playerAdded as a weak pointer; it is not checked against
    // m_PlayerID.
    emit playerAdded(pCreature);
}

} // namespace quelm::creatures
