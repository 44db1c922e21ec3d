#pragma once

#include "appearances/iappearanceinstancespriteinfo.h"
#include "appearances/iplaceholdercreature.h"
#include "gamemodel/worldmapcuboid.h"
#include "gamemodel/worldmapsubfieldcoordinate.h"
#include "gamemodel/worldmapsubfieldextent.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <memory>
#include <vector>

namespace quelm::appearances
{
class TCreaturePlaceholderAppearanceInstance;
class TOutfitAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::creatures
{

class TCreatureMovementTween;

// One creature the server has reported: what it said about the creature, the instances that
// stand for it on the map and the walk of its current step. Held by std::shared_ptr only (its
// placeholder refers back to it weakly).
class TCreature : public QObject,
                  public std::enable_shared_from_this<TCreature>,
                  public appearances::IPlaceholderCreature
{
    Q_OBJECT

public:
    struct TLight
    {
        quint8 intensity = 0;
        QColor colour;
    };

    TCreature();
    ~TCreature() override;

    // Switches of the whole program, set from the options: frames at all, PvP frames, and whether
    // the white hover frame is left to the map's own highlight. The temporary-mark duration comes
    // from config.ini.
    static void setShowFrames(bool ShowFrames);
    static void setShowFramesPvp(bool ShowFramesPvp);
    static void setHighlightMouseTarget(bool HighlightMouseTarget);
    static void setTemporaryMarkDuration(qint64 Milliseconds);

    virtual quint32 getID() const;
    virtual void setID(quint32 ID);
    bool isPlayerCreature() const override;
    // The name as sent for players, every word capitalised for everything else.
    virtual QString getDisplayName() const;
    virtual void setName(const QString& Name);
    virtual worldmap::TWorldMapCoordinate getPosition() const;
    // A new floor ends the walk first; emits positionWasUpdated also for the same coordinate.
    virtual void setPosition(const worldmap::TWorldMapCoordinate& Position);
    // The pixel position of the walking creature: its field with the walk's field offset, moved
    // by the walk's pixel offset.
    virtual worldmap::TWorldMapSubfieldCoordinate getSubfieldPosition() const;
    // The subfield position moved up and left by the placeholder's displacement and elevation.
    virtual worldmap::TWorldMapSubfieldCoordinate getDrawPosition() const;
    virtual quint8 getType() const;
    virtual bool isPlayerType() const;
    virtual void setType(quint8 Type);
    virtual quint8 getGuildFlag() const;
    virtual void setGuildFlag(quint8 GuildFlag);
    virtual quint8 getPartyFlag() const;
    virtual void setPartyFlag(quint8 PartyFlag);
    virtual quint8 getInspectionState() const;
    virtual void setInspectionState(const quint8& InspectionState);
    virtual quint8 getSkull() const;
    virtual void setSkull(quint8 Skull);
    virtual bool isUnpassable() const;
    virtual void setUnpassable(bool Unpassable);
    virtual const TLight& getLight() const;
    virtual void setLight(const TLight& Light);
    // 0 north, 1 east, 2 south, 3 west.
    virtual quint8 getDirection() const;
    virtual quint8 getWalkDirection() const;
    virtual void setDirection(quint8 Direction);
    virtual void setWalkDirection(quint8 WalkDirection);
    bool isMounted() const override;
    virtual void setMounted(bool Mounted);
    virtual quint8 getNpcIcon() const;
    virtual void setNpcIcon(quint8 NpcIcon);
    virtual quint16 getPvpHelpers() const;
    virtual void setPvpHelpers(quint16 PvpHelpers);
    virtual bool hasManyPvpHelpers() const;
    virtual void setHealthPercent(quint8 HealthPercent);
    virtual quint8 getHealthPercent() const;
    virtual float getHealthFraction() const;
    bool isWalking() const override;
    virtual qint64 getWalkEndTime() const;
    // A fresh walk: the creature stands on its field, the placeholder and outfits start over.
    virtual void resetMovement();
    virtual quint16 getSpeed() const;
    virtual void setSpeed(quint16 Speed);
    void advanceAnimations(qint64 Now) override;
    worldmap::TWorldMapSubfieldExtent getWalkPixelOffset() const override;
    ::shared::TExtent getWalkFieldOffset() const override;
    quint8 getWalkCurrentElevation() const override;
    virtual std::shared_ptr<appearances::TCreaturePlaceholderAppearanceInstance>
    getPlaceholderInstance() const;
    std::shared_ptr<appearances::TOutfitAppearanceInstance> getOutfitInstance() const override;
    std::shared_ptr<appearances::TOutfitAppearanceInstance> getMountInstance() const override;
    virtual void setOutfitInstance(std::shared_ptr<appearances::TOutfitAppearanceInstance> pOutfitInstance);
    virtual void setMountInstance(std::shared_ptr<appearances::TOutfitAppearanceInstance> pMountInstance);
    // Begins the walk animation of one step (times in clock milliseconds, elevations in pixels).
    // The world map calls it after it has moved the creature to the destination, or before, for a
    // step the client begins on its own.
    virtual void startMovement(qint64 Start, qint64 End, const worldmap::TWorldMapCoordinate& From,
                               quint32 MoveDirection, quint8 FromElevation, quint8 ToElevation);
    virtual std::shared_ptr<TCreatureMovementTween> getMovementTween() const;
    virtual void setMovementTween(std::shared_ptr<TCreatureMovementTween> pMovementTween);
    virtual void setFrameMark(const QColor& Colour);
    virtual void clearFrameMark();
    virtual QColor getFrameMark() const;
    virtual void setPvpMark(const QColor& Colour);
    virtual void clearPvpMark();
    virtual QColor getPvpMark() const;
    virtual void setTemporaryMark(const QColor& Colour, qint64 Now);
    bool hasMarks() const override;
    virtual std::vector<QColor> getMarkColours() const;
    std::vector<QColor> getMapMarkColours() const override;
    virtual appearances::TSpriteInfoPointer getStillSpriteInfo() const;
    virtual bool isDead() const;
    virtual bool isOnMap() const;
    virtual void setOnMap();
    virtual void clearOnMap();
    virtual quint32 getSerial() const;
    virtual void renewSerial();
    virtual void setIsPlayerCreature();
    virtual bool isPartyLeaderFlag() const;
    virtual bool isPartyMemberOrInviter() const;
    virtual bool isPartyMember() const;
    virtual bool isSharingExperienceFlag() const;
    virtual bool hasGuildWarFlag() const;
    virtual bool inspectionBit0() const;
    virtual bool inspectionBit1() const;
    virtual bool inspectionBit2() const;
    virtual bool inspectionBit3() const;

    // Makes the placeholder that stands for this creature in a field's stack; the creature must
    // already be held by a std::shared_ptr.
    void createPlaceholderInstance();

signals:
    void positionWasUpdated();
    void playerKillerMarkChanged();
    void playerGuildFlagChanged();
    void inspectionStateChanged();

private:
    void updateOutfitInstances(bool Reset);
    std::vector<QColor> markColours(bool LeaveOutWhiteFrame) const;

    quint32 m_ID = 0;
    bool m_IsPlayerCreature = false;
    QString m_Name;
    QString m_CapitalizedName;
    worldmap::TWorldMapCoordinate m_Position;
    quint8 m_Type = 0;
    quint8 m_GuildFlag = 0;
    quint8 m_PartyFlag = 0;
    quint8 m_InspectionState = 0;
    quint8 m_Skull = 0;
    bool m_Unpassable = false;
    TLight m_Light;
    quint8 m_Direction = 0;
    quint8 m_WalkDirection = 0;
    quint8 m_NpcIcon = 0;
    quint16 m_PvpHelpers = 0;
    bool m_IsMounted = false;
    quint16 m_Speed = 0;
    quint32 m_Serial = 0;
    std::shared_ptr<appearances::TCreaturePlaceholderAppearanceInstance> m_pPlaceholderInstance;
    std::shared_ptr<appearances::TOutfitAppearanceInstance> m_pOutfitInstance;
    std::shared_ptr<appearances::TOutfitAppearanceInstance> m_pMountInstance;
    std::shared_ptr<TCreatureMovementTween> m_pMovementTween;
    quint8 m_HealthPercent = 100;
    QColor m_FrameMark;
    QColor m_PvpMark;
    QColor m_TemporaryMark;
    qint64 m_TemporaryMarkEnd = 0;
    bool m_TemporaryMarkActive = false;
    bool m_OnMap = false;
};

} // namespace quelm::creatures
