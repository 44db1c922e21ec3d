#pragma once

#include "gamemodel/worldmapcuboid.h"

#include <QtCore/QObject>
#include <QtGui/QColor>

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>

namespace quelm::creatures
{

class TCreature;

// Every creature the server has introduced in this session, by id, with the player's own id, the
// hovered creature and the follow and attack targets (at most one of the two is set), whose frames
// it paints. A creature stays until one with the same id replaces it or the server names it to be
// forgotten; leaving the view only clears its on-map flag.
//
// A server names creatures to forget so that the client's list stays as short as its own; one that
// never does could fill memory without end. So at most MaximumKnownCreatures are kept: a newcomer
// beyond them makes the storage forget the creature introduced longest ago that is off the map and
// is neither the player nor a target nor under the mouse; when every kept creature is one of those,
// the newcomer is refused with a warning.
class TCreatureStorage : public QObject
{
    Q_OBJECT

public:
    using TCreatureMap = std::map<quint32, std::shared_ptr<TCreature>>;

    // Several times the creatures a server lets a client know at once, and more than a full view
    // (18 by 14 fields on 8 floors) holds in real play.
    static constexpr std::size_t MaximumKnownCreatures = 5000;

    static const QColor HighlightColour;
    static const QColor AttackColour;
    static const QColor FollowColour;
    static const QColor HighlightedAttackColour;
    static const QColor HighlightedFollowColour;

    TCreatureStorage();
    ~TCreatureStorage() override;

    virtual std::shared_ptr<TCreature> getCreature(quint32 ID) const;
    // A new creature with its placeholder and a fresh walk; replaces a stored one of the same id.
    // Empty when the storage is full of creatures it must keep (see above).
    virtual std::shared_ptr<TCreature> createCreature(quint32 ID);
    // Returns whether the creature is kept (see above).
    virtual bool addCreature(std::shared_ptr<TCreature> pCreature);
    // Drops the creature the server told the client to forget; an unknown id changes nothing.
    virtual void removeCreature(quint32 ID);
    virtual void setPlayerID(quint32 PlayerID);
    virtual quint32 getPlayerID() const;
    virtual std::shared_ptr<TCreature> getPlayerCreature() const;
    // Living creatures on the map inside the cuboid, the player's own left out, in id order.
    virtual TCreatureMap getCreaturesInCuboid(const worldmap::TWorldMapCuboid& Cuboid) const;
    virtual void setHighlightedCreature(quint32 ID);
    virtual quint32 getHighlightedCreatureID() const;
    virtual void setFollowTarget(quint32 ID);
    virtual quint32 getFollowTargetID() const;
    virtual void setAttackTarget(quint32 ID);
    virtual quint32 getAttackTargetID() const;
    virtual void setCreatureOnMap(quint32 ID);
    virtual void clearCreatureOnMap(quint32 ID);
    virtual void clearAllOnMap();
    virtual void announcePlayer(std::shared_ptr<TCreature> pCreature);
    std::size_t knownCreatureCount() const { return m_Creatures.size(); }

signals:
    void playerAdded(std::weak_ptr<quelm::creatures::TCreature> pPlayer);

private:
    // The target setters mirror each other: the one target replaces the other.
    void setTarget(quint32 ID, quint32& TargetID, quint32& OtherTargetID, const QColor& Colour,
                   const QColor& HighlightedColour);
    // Forgets the creature introduced longest ago that nothing shows or points at; false when
    // there is none.
    bool forgetOneOutOfSight();
    bool mayBeForgotten(quint32 ID, const TCreature& Creature) const;

    TCreatureMap m_Creatures;
    // The ids of m_Creatures, those introduced longest ago (or in sight when last looked at) first.
    std::list<quint32> m_IntroductionOrder;
    std::unordered_map<quint32, std::list<quint32>::iterator> m_PlaceInOrder;
    quint32 m_PlayerID = 0;
    quint32 m_HighlightedCreatureID = 0;
    quint32 m_FollowTargetID = 0;
    quint32 m_AttackTargetID = 0;
};

} // namespace quelm::creatures

Q_DECLARE_METATYPE(std::weak_ptr<quelm::creatures::TCreature>)
