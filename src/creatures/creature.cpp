/*
 * Holds what the server reported about one creature and turns it into what drawing needs: pixel
 * positions, facings passed on to the outfit and mount instances, and the coloured frames around
 * it. Walking is delegated to a TCreatureMovementTween, which startMovement restarts for each step
 * and advanceAnimations moves on each frame. getSubfieldPosition adds the tween's offsets to the
 * field position. Switches shared by all creatures, and the serial counter, live in file-level
 * statics; only a few setters emit signals for watching views.
 */
#include "creatures/creature.h"

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "appearances/outfitappearanceinstance.h"
#include "creatures/creaturemovedirection.h"
#include "creatures/creaturemovementtween.h"
#include "shared/capitalizewords.h"
#include "shared/colorrules.h"

namespace quelm::creatures
{

namespace
{

// Serials grow over the whole run, across sessions; creatures are only made on the GUI thread.
quint32 s_NextSerial = 0;
bool s_ShowFrames = true;
bool s_ShowFramesPvp = true;
bool s_HighlightMouseTarget = true;
// Read when a temporary mark is set, so a changed duration affects only marks set afterwards.
qint64 s_TemporaryMarkDuration = 1000;

// A finished step that ended longer ago than this does not carry its walking picture over.
constexpr qint64 WalkResetDelayMilliseconds = 1000;

// Lies outside the facings 0 to 3, so it can never be mistaken for a real facing.
constexpr quint8 NoFacingChange = 0xFF;

// The facing that a step in the direction gives (0 north, 1 east, 2 south, 3 west).
quint8 facingOfStep(quint32 MoveDirection)
{
    // Diagonal steps map to east or west, so a creature walking diagonally faces sideways. Any
    // value that is not one of these directions leaves the facing unchanged.
    switch (static_cast<ECreatureMoveDirection>(MoveDirection))
    {
    case ECreatureMoveDirection::North:
    case ECreatureMoveDirection::FarNorth:
        return 0;
    case ECreatureMoveDirection::NorthEast:
    case ECreatureMoveDirection::East:
    case ECreatureMoveDirection::SouthEast:
    case ECreatureMoveDirection::FarEast:
        return 1;
    case ECreatureMoveDirection::South:
    case ECreatureMoveDirection::FarSouth:
        return 2;
    case ECreatureMoveDirection::SouthWest:
    case ECreatureMoveDirection::West:
    case ECreatureMoveDirection::NorthWest:
    case ECreatureMoveDirection::FarWest:
        return 3;
    default:
        return NoFacingChange;
    }
}

} // namespace

// Each creature takes the next serial. All three marks start with alpha 0, so hasMarks is false
// until one is set. The tween exists from the start, so walk queries never meet a null pointer.
TCreature::TCreature()
    : m_Serial(s_NextSerial++), m_pMovementTween(std::make_shared<TCreatureMovementTween>()),
      m_FrameMark(0, 0, 0, 0), m_PvpMark(0, 0, 0, 0), m_TemporaryMark(0, 0, 0, 0)
{
    m_Light.colour = ::shared::eightBitColor(2);
}

TCreature::~TCreature() = default;

void TCreature::setShowFrames(bool ShowFrames)
{
    s_ShowFrames = ShowFrames;
}

void TCreature::setShowFramesPvp(bool ShowFramesPvp)
{
    s_ShowFramesPvp = ShowFramesPvp;
}

void TCreature::setHighlightMouseTarget(bool HighlightMouseTarget)
{
    s_HighlightMouseTarget = HighlightMouseTarget;
}

void TCreature::setTemporaryMarkDuration(qint64 Milliseconds)
{
    s_TemporaryMarkDuration = Milliseconds;
}

quint32 TCreature::getID() const
{
    return m_ID;
}

void TCreature::setID(quint32 ID)
{
    m_ID = ID;
}

bool TCreature::isPlayerCreature() const
{
    return m_IsPlayerCreature;
}

QString TCreature::getDisplayName() const
{
    // Type 0 shows the name exactly as sent; every other type gets the copy capitalised in
    // setName.
    return isPlayerType() ? m_Name : m_CapitalizedName;
}

void TCreature::setName(const QString& Name)
{
    m_Name = Name;
    // The capitalised copy is made once here, not on every display.
    m_CapitalizedName = ::shared::capitalizeWords(Name);
}

worldmap::TWorldMapCoordinate TCreature::getPosition() const
{
    return m_Position;
}

void TCreature::setPosition(const worldmap::TWorldMapCoordinate& Position)
{
    // A floor change replaces the tween, so no step animates between floors; moves on the same
    // floor keep the running tween and its offsets.
    if (Position.z != m_Position.z)
    {
        resetMovement();
    }
    m_Position = worldmap::TWorldMapCoordinate(Position.x, Position.y, Position.z);
    emit positionWasUpdated();
}

worldmap::TWorldMapSubfieldCoordinate TCreature::getSubfieldPosition() const
{
    const worldmap::TWorldMapExtent FieldOffset = m_pMovementTween->getFieldOffset();
    const worldmap::TWorldMapSubfieldExtent PixelOffset = m_pMovementTween->getPixelOffset();
    constexpr qint32 Pixels = worldmap::TWorldMapSubfieldExtent::PixelsPerField;
    // Example: field x 100, field offset −1 and pixel offset 8 give 99 × PixelsPerField + 8. z
    // only receives the field offset.
    return worldmap::TWorldMapSubfieldCoordinate((m_Position.x + FieldOffset.x) * Pixels + PixelOffset.x,
                                                 (m_Position.y + FieldOffset.y) * Pixels + PixelOffset.y,
                                                 m_Position.z + FieldOffset.z);
}

worldmap::TWorldMapSubfieldCoordinate TCreature::getDrawPosition() const
{
    const worldmap::TWorldMapSubfieldCoordinate Position = getSubfieldPosition();
    // Without a placeholder there is no displacement to subtract.
    if (!m_pPlaceholderInstance)
    {
        return Position;
    }
    const worldmap::TWorldMapSubfieldExtent Shift = m_pPlaceholderInstance->drawDisplacement();
    // The z share shifts both x and y. Example: displacement (8, 8, 4) draws the creature 12
    // pixels left and 12 up.
    return worldmap::TWorldMapSubfieldCoordinate(Position.x - (Shift.x + Shift.z),
                                                 Position.y - (Shift.y + Shift.z), Position.z);
}

quint8 TCreature::getType() const
{
    return m_Type;
}

bool TCreature::isPlayerType() const
{
    return m_Type == 0;
}

void TCreature::setType(quint8 Type)
{
    m_Type = Type;
}

quint8 TCreature::getGuildFlag() const
{
    return m_GuildFlag;
}

void TCreature::setGuildFlag(quint8 GuildFlag)
{
    // Returning early on an unchanged value means the signal fires only on a real change;
    // setInspectionState and setSkull do the same.
    if (GuildFlag == m_GuildFlag)
    {
        return;
    }
    m_GuildFlag = GuildFlag;
    emit playerGuildFlagChanged();
}

quint8 TCreature::getPartyFlag() const
{
    return m_PartyFlag;
}

void TCreature::setPartyFlag(quint8 PartyFlag)
{
    m_PartyFlag = PartyFlag;
}

quint8 TCreature::getInspectionState() const
{
    return m_InspectionState;
}

void TCreature::setInspectionState(const quint8& InspectionState)
{
    if (InspectionState == m_InspectionState)
    {
        return;
    }
    m_InspectionState = InspectionState;
    emit inspectionStateChanged();
}

quint8 TCreature::getSkull() const
{
    return m_Skull;
}

void TCreature::setSkull(quint8 Skull)
{
    if (Skull == m_Skull)
    {
        return;
    }
    m_Skull = Skull;
    emit playerKillerMarkChanged();
}

bool TCreature::isUnpassable() const
{
    return m_Unpassable;
}

void TCreature::setUnpassable(bool Unpassable)
{
    m_Unpassable = Unpassable;
}

const TCreature::TLight& TCreature::getLight() const
{
    return m_Light;
}

void TCreature::setLight(const TLight& Light)
{
    m_Light = Light;
}

quint8 TCreature::getDirection() const
{
    return m_Direction;
}

quint8 TCreature::getWalkDirection() const
{
    return m_WalkDirection;
}

void TCreature::setDirection(quint8 Direction)
{
    m_Direction = Direction;
    // Outfit and mount receive the new facing at once, without restarting their animation (Reset
    // false); setWalkDirection and setMounted behave the same way.
    updateOutfitInstances(false);
}

void TCreature::setWalkDirection(quint8 WalkDirection)
{
    m_WalkDirection = WalkDirection;
    updateOutfitInstances(false);
}

bool TCreature::isMounted() const
{
    return m_IsMounted;
}

void TCreature::setMounted(bool Mounted)
{
    m_IsMounted = Mounted;
    updateOutfitInstances(false);
}

quint8 TCreature::getNpcIcon() const
{
    return m_NpcIcon;
}

void TCreature::setNpcIcon(quint8 NpcIcon)
{
    m_NpcIcon = NpcIcon;
}

quint16 TCreature::getPvpHelpers() const
{
    return m_PvpHelpers;
}

void TCreature::setPvpHelpers(quint16 PvpHelpers)
{
    m_PvpHelpers = PvpHelpers;
}

bool TCreature::hasManyPvpHelpers() const
{
    // Five or more helpers count as many.
    return m_PvpHelpers >= 5;
}

void TCreature::setHealthPercent(quint8 HealthPercent)
{
    m_HealthPercent = HealthPercent;
}

quint8 TCreature::getHealthPercent() const
{
    return m_HealthPercent;
}

float TCreature::getHealthFraction() const
{
    // Example: 75 gives 0.75. The division is done in double, then narrowed to float.
    return static_cast<float>(m_HealthPercent / 100.0);
}

bool TCreature::isWalking() const
{
    // The creature counts as walking until its tween reports that it has finished.
    return !m_pMovementTween->isFinished();
}

qint64 TCreature::getWalkEndTime() const
{
    return m_pMovementTween->getEndTime();
}

void TCreature::resetMovement()
{
    // A new tween, rather than an edited one, drops every offset, so the creature is drawn on its
    // own field again.
    m_pMovementTween = std::make_shared<TCreatureMovementTween>();
    if (m_pPlaceholderInstance)
    {
        m_pPlaceholderInstance->setWalkReset(true);
    }
    // Reset true restarts the outfit and mount animations along with the walk.
    updateOutfitInstances(true);
    emit positionWasUpdated();
}

quint16 TCreature::getSpeed() const
{
    return m_Speed;
}

void TCreature::setSpeed(quint16 Speed)
{
    m_Speed = Speed;
}

void TCreature::advanceAnimations(qint64 Now)
{
    // Elevation is passed to the placeholder only on frames where update returns true.
    if (m_pMovementTween->update(Now) && m_pPlaceholderInstance)
    {
        m_pPlaceholderInstance->setElevation(static_cast<quint8>(m_pMovementTween->getCurrentElevation()));
    }
    if (m_pOutfitInstance)
    {
        m_pOutfitInstance->advanceAnimation(Now);
    }
    if (m_pMountInstance)
    {
        m_pMountInstance->advanceAnimation(Now);
    }
    // The temporary mark goes off on the first frame at or after its end time; until then hasMarks
    // and markColours read the last stored result.
    m_TemporaryMarkActive = Now < m_TemporaryMarkEnd;
}

worldmap::TWorldMapSubfieldExtent TCreature::getWalkPixelOffset() const
{
    return m_pMovementTween->getPixelOffset();
}

::shared::TExtent TCreature::getWalkFieldOffset() const
{
    return m_pMovementTween->getFieldOffset();
}

quint8 TCreature::getWalkCurrentElevation() const
{
    return static_cast<quint8>(m_pMovementTween->getCurrentElevation());
}

std::shared_ptr<appearances::TCreaturePlaceholderAppearanceInstance> TCreature::getPlaceholderInstance() const
{
    return m_pPlaceholderInstance;
}

std::shared_ptr<appearances::TOutfitAppearanceInstance> TCreature::getOutfitInstance() const
{
    return m_pOutfitInstance;
}

std::shared_ptr<appearances::TOutfitAppearanceInstance> TCreature::getMountInstance() const
{
    return m_pMountInstance;
}

void TCreature::setOutfitInstance(std::shared_ptr<appearances::TOutfitAppearanceInstance> pOutfitInstance)
{
    if (pOutfitInstance == m_pOutfitInstance)
    {
        return;
    }
    m_pOutfitInstance = std::move(pOutfitInstance);
    // A new outfit receives the current facings with its animation restarted; setMountInstance
    // does the same for the mount.
    updateOutfitInstances(true);
}

void TCreature::setMountInstance(std::shared_ptr<appearances::TOutfitAppearanceInstance> pMountInstance)
{
    if (pMountInstance == m_pMountInstance)
    {
        return;
    }
    m_pMountInstance = std::move(pMountInstance);
    updateOutfitInstances(true);
}

void TCreature::startMovement(qint64 Start, qint64 End, const worldmap::TWorldMapCoordinate& From,
                              quint32 MoveDirection, quint8 FromElevation, quint8 ToElevation)
{
    const quint8 Facing = facingOfStep(MoveDirection);
    if (Facing != NoFacingChange)
    {
        m_WalkDirection = Facing;
    }
    // After a step the facing always equals the walk direction, even when the step kept the
    // earlier walk direction.
    m_Direction = m_WalkDirection;

    // Reset is true when the previous step ended more than 1000 ms before this one starts.
    // Example: the previous step ended at 5000; a start at 6500 resets (6000 < 6500), while a
    // start at 6000 carries the walking picture over.
    const bool Reset = m_pMovementTween->getEndTime() + WalkResetDelayMilliseconds < Start;
    // Moved means the creature already stands somewhere other than From. Matches means the current
    // tween runs exactly from From one step in MoveDirection.
    const bool Moved = m_Position != From;
    const bool Finished = m_pMovementTween->isConfirmedAndFinished();
    const bool Matches = m_pMovementTween->getOrigin() == From &&
                         m_pMovementTween->getDestination() == From.add(stepExtentOf(MoveDirection));

    bool StartTween = false;
    quint32 Confirmed = 1;
    // Four cases. Moved, with the tween already confirmed or for another step: start a new
    // confirmed tween. Moved with a matching unconfirmed tween: only confirm it. Not moved and the
    // tween finished: start an unconfirmed tween, Confirmed 0. Not moved and still walking: start
    // nothing.
    if (Moved)
    {
        if (m_pMovementTween->getConfirmed() != 0 || !Matches)
        {
            StartTween = true;
        }
        else
        {
            // The server confirms the step that was begun locally: it walks on undisturbed.
            m_pMovementTween->setConfirmed(1);
        }
    }
    else if (Finished)
    {
        StartTween = true;
        Confirmed = 0;
    }

    if (StartTween)
    {
        m_pMovementTween->start(Start, End, From, MoveDirection, FromElevation, ToElevation, Confirmed);
        updateOutfitInstances(Reset);
    }
    // Outfit and mount always receive this step's duration and start time, even when no new tween
    // began, so their animations follow the latest step's timing.
    for (const auto& pInstance : {m_pOutfitInstance, m_pMountInstance})
    {
        if (pInstance)
        {
            pInstance->setMovement(End - Start, Start);
        }
    }
}

std::shared_ptr<TCreatureMovementTween> TCreature::getMovementTween() const
{
    return m_pMovementTween;
}

void TCreature::setMovementTween(std::shared_ptr<TCreatureMovementTween> pMovementTween)
{
    // The walk always has a tween to ask; an empty one stands for a fresh walk.
    m_pMovementTween =
        pMovementTween ? std::move(pMovementTween) : std::make_shared<TCreatureMovementTween>();
}

void TCreature::setFrameMark(const QColor& Colour)
{
    m_FrameMark = Colour;
}

void TCreature::clearFrameMark()
{
    // Only the alpha is zeroed and the colour is kept; alpha 0 is what hasMarks and markColours
    // test. clearPvpMark works the same way.
    m_FrameMark.setAlpha(0);
}

QColor TCreature::getFrameMark() const
{
    return m_FrameMark;
}

void TCreature::setPvpMark(const QColor& Colour)
{
    m_PvpMark = Colour;
}

void TCreature::clearPvpMark()
{
    m_PvpMark.setAlpha(0);
}

QColor TCreature::getPvpMark() const
{
    return m_PvpMark;
}

void TCreature::setTemporaryMark(const QColor& Colour, qint64 Now)
{
    m_TemporaryMark = Colour;
    // Example: Now 10000 with the default 1000 ms duration ends the mark at 11000.
    m_TemporaryMarkEnd = Now + s_TemporaryMarkDuration;
    // Set active at once, so the mark shows before the next advanceAnimations call.
    m_TemporaryMarkActive = true;
}

bool TCreature::hasMarks() const
{
    // With frames switched off, all three kinds of mark count as absent, the temporary one
    // included.
    if (!s_ShowFrames)
    {
        return false;
    }
    return m_FrameMark.alpha() > 0 || (s_ShowFramesPvp && m_PvpMark.alpha() > 0) || m_TemporaryMarkActive;
}

std::vector<QColor> TCreature::getMarkColours() const
{
    return markColours(false);
}

std::vector<QColor> TCreature::getMapMarkColours() const
{
    // The map draws its own highlight around the hovered creature, so the white frame would double it.
    return markColours(s_HighlightMouseTarget);
}

std::vector<QColor> TCreature::markColours(bool LeaveOutWhiteFrame) const
{
    std::vector<QColor> Colours;
    if (!s_ShowFrames)
    {
        return Colours;
    }
    // Only a frame mark exactly equal to opaque white is left out, and only when asked. Colours
    // come in the order frame, PvP, temporary.
    if (m_FrameMark.alpha() > 0 && !(LeaveOutWhiteFrame && m_FrameMark == QColor(Qt::white)))
    {
        Colours.push_back(m_FrameMark);
    }
    if (s_ShowFramesPvp && m_PvpMark.alpha() > 0)
    {
        Colours.push_back(m_PvpMark);
    }
    if (m_TemporaryMarkActive)
    {
        Colours.push_back(m_TemporaryMark);
    }
    return Colours;
}

appearances::TSpriteInfoPointer TCreature::getStillSpriteInfo() const
{
    // Without an outfit, this gives an empty sprite info pointer.
    return m_pOutfitInstance ? m_pOutfitInstance->stillSpriteInfo() : appearances::TSpriteInfoPointer();
}

bool TCreature::isDead() const
{
    // Health 0 counts as dead; new creatures start at 100.
    return m_HealthPercent == 0;
}

bool TCreature::isOnMap() const
{
    return m_OnMap;
}

void TCreature::setOnMap()
{
    m_OnMap = true;
}

void TCreature::clearOnMap()
{
    m_OnMap = false;
}

quint32 TCreature::getSerial() const
{
    return m_Serial;
}

void TCreature::renewSerial()
{
    // Takes the next value of the shared counter, the same one the constructor uses, so the
    // creature gets a serial distinct from those handed out before, until the counter wraps.
    m_Serial = s_NextSerial++;
}

void TCreature::setIsPlayerCreature()
{
    m_IsPlayerCreature = true;
}

bool TCreature::isPartyLeaderFlag() const
{
    // Flags are compared as raw numbers. Flag 1 is also counted by isPartyMemberOrInviter,
    // although it lies outside isPartyMember's range of 3 to 10.
    return m_PartyFlag == 1 || m_PartyFlag == 4 || m_PartyFlag == 6 || m_PartyFlag == 8 || m_PartyFlag == 10;
}

bool TCreature::isPartyMemberOrInviter() const
{
    return isPartyMember() || m_PartyFlag == 1;
}

bool TCreature::isPartyMember() const
{
    return m_PartyFlag >= 3 && m_PartyFlag <= 10;
}

bool TCreature::isSharingExperienceFlag() const
{
    // The range 5 to 10 lies inside isPartyMember's 3 to 10, so every flag that passes here also
    // counts as a member.
    return m_PartyFlag >= 5 && m_PartyFlag <= 10;
}

bool TCreature::hasGuildWarFlag() const
{
    return m_GuildFlag == 1 || m_GuildFlag == 2 || m_GuildFlag == 3 || m_GuildFlag == 5;
}

bool TCreature::inspectionBit0() const
{
    // Each inspectionBit method reads one of the low four bits of the state; the bits above them
    // are never read.
    return (m_InspectionState & 0x01) != 0;
}

bool TCreature::inspectionBit1() const
{
    return (m_InspectionState & 0x02) != 0;
}

bool TCreature::inspectionBit2() const
{
    return (m_InspectionState & 0x04) != 0;
}

bool TCreature::inspectionBit3() const
{
    return (m_InspectionState & 0x08) != 0;
}

void TCreature::createPlaceholderInstance()
{
    // shared_from_this needs an existing std::shared_ptr owner. The weak pointer keeps the
    // creature and the placeholder it owns from holding each other alive.
    m_pPlaceholderInstance = std::make_shared<appearances::TCreaturePlaceholderAppearanceInstance>(
        std::weak_ptr<appearances::IPlaceholderCreature>(shared_from_this()));
}

void TCreature::updateOutfitInstances(bool Reset)
{
    if (m_pOutfitInstance)
    {
        m_pOutfitInstance->setDirections(m_Direction, m_WalkDirection, m_IsMounted, Reset);
    }
    if (m_pMountInstance)
    {
        // The mount instance always receives false for mounted; only the outfit receives
        // m_IsMounted.
        m_pMountInstance->setDirections(m_Direction, m_WalkDirection, false, Reset);
    }
}

} // namespace quelm::creatures
