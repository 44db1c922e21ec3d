#pragma once

#include "gamemodel/worldmapcuboid.h"

#include <QtCore/QObject>
#include <QtGui/QColor>

#include <map>
#include <memory>

namespace quelm::creatures
{

class TCreature;

// Every creature the server has introduced in this session, by id, with the player's own id, the
// hovered creature and the follow and attack targets (at most one of the two is set), whose frames
// it paints. A creature stays until one with the same id replaces it or the server names it to be
// forgotten; leaving the view only clears its on-map flag.
class TCreatureStorage : public QObject
{
    Q_OBJECT

public:
    using TCreatureMap = std::map<quint32, std::shared_ptr<TCreature>>;

    static const QColor HighlightColour;
    static const QColor AttackColour;
    static const QColor FollowColour;
    static const QColor HighlightedAttackColour;
    static const QColor HighlightedFollowColour;

    TCreatureStorage();
    ~TCreatureStorage() override;

    virtual std::shared_ptr<TCreature> getCreature(quint32 ID) const;
    // A new creature with its placeholder and a fresh walk; replaces a stored one of the same id.
    virtual std::shared_ptr<TCreature> createCreature(quint32 ID);
    virtual void addCreature(std::shared_ptr<TCreature> pCreature);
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

signals:
    void playerAdded(std::weak_ptr<quelm::creatures::TCreature> pPlayer);

private:
    // The target setters mirror each other: the one target replaces the other.
    void setTarget(quint32 ID, quint32& TargetID, quint32& OtherTargetID, const QColor& Colour,
                   const QColor& HighlightedColour);

    TCreatureMap m_Creatures;
    quint32 m_PlayerID = 0;
    quint32 m_HighlightedCreatureID = 0;
    quint32 m_FollowTargetID = 0;
    quint32 m_AttackTargetID = 0;
};

} // namespace quelm::creatures

Q_DECLARE_METATYPE(std::weak_ptr<quelm::creatures::TCreature>)
