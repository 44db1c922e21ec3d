#pragma once

#include "gamemodel/worldmapcoordinate.h"

#include <QColor>
#include <QObject>

#include <memory>
#include <utility>
#include <vector>

namespace quelm::appearances
{
class TCreaturePlaceholderAppearanceInstance;
class TWorldMapAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::creatures
{
class TCreature;
}

namespace quelm::worldmap
{

class IWorldMapFieldListener;

// One known field: the stack of what lies or stands on it (index 0 the ground) and what follows
// from it (elevation, waypoint cost, automap colour, walkability). The stack holds at most 10
// entries. Every creature placeholder in the stack has its creature marked as on the map; one
// that leaves through removeInstanceAt, setInstances or the field's end has the mark cleared (an
// entry pushed out over the capacity keeps it).
class TWorldMapField : public QObject
{
    Q_OBJECT

public:
    using TInstance = std::shared_ptr<appearances::TWorldMapAppearanceInstance>;
    using TInstances = std::vector<TInstance>;
    using TPlaceholder = std::shared_ptr<appearances::TCreaturePlaceholderAppearanceInstance>;
    using TCreature = std::shared_ptr<creatures::TCreature>;
    // A stack position with its entry; the entry is empty when there is none.
    using TTarget = std::pair<quint8, TInstance>;

    static constexpr quint8 Capacity = 10;
    static constexpr quint8 NoStackPosition = 255;
    static constexpr quint8 HighestElevation = 24;
    static constexpr quint16 NoWaypointCost = 255;
    // walkability: the field can be walked, is blocked, or has no walkable ground.
    static constexpr int Walkable = 0;
    static constexpr int Blocked = 1;
    static constexpr int NoGround = 2;

    explicit TWorldMapField(const TWorldMapCoordinate& Coordinate);
    ~TWorldMapField() override;

    virtual bool isEmpty() const;
    virtual const TWorldMapCoordinate& coordinate() const;
    virtual const TInstances& instances() const;
    virtual const TInstances& instancesInDrawOrder() const;
    // The creature of every creature placeholder, in stack order.
    virtual std::vector<TCreature> creatures() const;
    // Takes the server's order as it is; entries past the tenth are dropped. One signal for the
    // whole list.
    virtual void setInstances(const TInstances& Instances);
    // The same, taking the entries over: Instances is left with the entries the field had (a map
    // message sets hundreds of fields, and every copied entry costs).
    virtual void setInstances(TInstances&& Instances);
    // Returns the entry pushed out over the capacity, or null.
    virtual TInstance insertInstanceAt(quint8 Position, const TInstance& pInstance);
    // Inserts where the entry's stack priority puts it; returns the entry pushed out, or the
    // instance itself when it found no place.
    virtual TInstance addInstance(const TInstance& pInstance);
    // Null for a position past the end (the field still signals a change).
    virtual TInstance removeInstanceAt(quint8 Position);
    virtual TInstance instanceAt(quint8 Position) const;
    virtual TTarget moveTarget() const;
    virtual TTarget useTarget() const;
    virtual TTarget lookTarget() const;
    virtual TTarget useWithTarget() const;
    // The creature drawn last, or null.
    virtual TPlaceholder topCreaturePlaceholder() const;
    // The index of that very instance, 255 when it is not on the field.
    virtual quint8 stackPosition(const TInstance& pInstance) const;
    // Removes the entry only when it is a creature placeholder; else null and nothing changes.
    virtual TPlaceholder removeCreaturePlaceholderAt(quint8 Position);
    virtual TInstance replaceInstanceAt(quint8 Position, const TInstance& pInstance);
    virtual bool hasLookableGround() const;
    virtual bool hasGround() const;
    virtual bool hasBottomObject() const;
    virtual bool blocksSight() const;
    virtual bool hasDontHideObject() const;
    virtual bool hasTranslucentObject() const;
    // An entry to avoid, or any creature.
    virtual bool hasAvoidObject() const;
    virtual bool isUnpassable() const;
    // Unpassable, creatures left aside.
    virtual bool hasUnpassableObject() const;
    virtual quint8 elevation() const;
    // The ground's waypoint cost, 255 without ground.
    virtual quint16 waypointCost() const;
    virtual int walkability() const;
    virtual void advanceAnimations(qint64 Time);
    // The colour of the highest entry that has one; invalid when none has.
    virtual QColor automapColour() const;
    virtual void updateDerivedData();
    virtual void rebuildDrawOrder();
    // Listeners hear of every change before the signal goes out; a listener must be removed
    // before it goes. Adding one twice makes it hear twice.
    void addListener(IWorldMapFieldListener* pListener);
    void removeListener(IWorldMapFieldListener* pListener);

signals:
    void appearanceInstancesChanged(const TWorldMapField* pField);

private:
    void afterStackChange();
    void notifyListeners();

    TInstances m_Instances;
    TInstances m_DrawOrder;
    // The entries whose advanceAnimation does anything: plain objects without animation are left
    // out, so that a frame's advance skips most of the map.
    std::vector<appearances::TWorldMapAppearanceInstance*> m_Animated;
    std::vector<IWorldMapFieldListener*> m_Listeners;
    int m_NotifyingDepth = 0;
    TWorldMapCoordinate m_Coordinate;
    quint8 m_Elevation = 0;
};

} // namespace quelm::worldmap

Q_DECLARE_METATYPE(const quelm::worldmap::TWorldMapField*)
