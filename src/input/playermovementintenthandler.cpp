/*
 * Turns movement intents into walking and turning for the player. Held direction steps repeat on a
 * timer, target coordinates are planned with findPath on the minimap, and the resulting steps are
 * emitted as go or path signals while each step is predicted locally on the world map. update
 * drives the repetition and the walk, and the player's position updates advance the path or reset
 * it after a jump. These paths share the target, the path and its index, the pending step not yet
 * matched by a position update, the step-due flag and the earliest time for the next step.
 */
#include "input/playermovementintenthandler.h"

#include "appearances/creatureplaceholderappearanceinstance.h"
#include "config/clientoptions.h"
#include "creatures/creature.h"
#include "creatures/creaturemovementspeedcalculator.h"
#include "creatures/creaturemovementtween.h"
#include "creatures/creaturestorage.h"
#include "creatures/iplayermovementworldmapstorage.h"
#include "game/playerdata.h"
#include "game/playermovementintenthandlerconfiguration.h"
#include "gamemodel/defaultmessagecolor.h"
#include "gamemodel/gameactioncreature.h"
#include "gamemodel/gameactionsettactics.h"
#include "gamemodel/movementintentdirection.h"
#include "gamemodel/movementintentrotate.h"
#include "gamemodel/movementintentstop.h"
#include "gamemodel/movementintenttargetcoordinate.h"
#include "input/iplayermovementminimap.h"
#include "input/istatuslinemessagetarget.h"
#include "input/pathsearch.h"
#include "shared/iclockservice.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaType>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

namespace quelm::input
{

namespace
{

struct TStepOffset
{
    int x;
    int y;
};

// Offsets of the path step codes 1 (east) to 8 (south-east), counter-clockwise.
constexpr TStepOffset PathStepOffsets[] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                           {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};

// Code 2, north-east, gives index 1 and offset {1, -1}, because y grows southwards. Codes outside
// 1 to 8 throw std::invalid_argument.
TStepOffset pathStepOffset(int Code)
{
    if (Code < PathStepEast || Code > PathStepSouthEast)
    {
        throw std::invalid_argument("Invalid path step code");
    }
    return PathStepOffsets[Code - 1];
}

struct THeldStep
{
    int code;
    int x;
    int y;
    bool diagonal;
};

// The held-step codes with their field offsets. The diagonal flag goes to walkTo, so findPath
// takes a one-field diagonal target as a single step.
constexpr THeldStep HeldSteps[] = {
    {TPlayerMovementIntentHandler::StepNorth, 0, -1, false},
    {TPlayerMovementIntentHandler::StepWest, -1, 0, false},
    {TPlayerMovementIntentHandler::StepEast, 1, 0, false},
    {TPlayerMovementIntentHandler::StepSouth, 0, 1, false},
    {TPlayerMovementIntentHandler::StepSouthWest, -1, 1, true},
    {TPlayerMovementIntentHandler::StepSouthEast, 1, 1, true},
    {TPlayerMovementIntentHandler::StepNorthWest, -1, -1, true},
    {TPlayerMovementIntentHandler::StepNorthEast, 1, -1, true},
};

// Step directions 0 (north) to 7 (north-west), clockwise.
constexpr int StepCodeOfDirection[] = {
    TPlayerMovementIntentHandler::StepNorth, TPlayerMovementIntentHandler::StepNorthEast,
    TPlayerMovementIntentHandler::StepEast,  TPlayerMovementIntentHandler::StepSouthEast,
    TPlayerMovementIntentHandler::StepSouth, TPlayerMovementIntentHandler::StepSouthWest,
    TPlayerMovementIntentHandler::StepWest,  TPlayerMovementIntentHandler::StepNorthWest,
};

// Turn directions 0 (north), 1 (east), 2 (south), 3 (west).
constexpr int StepCodeOfTurn[] = {
    TPlayerMovementIntentHandler::StepNorth, TPlayerMovementIntentHandler::StepEast,
    TPlayerMovementIntentHandler::StepSouth, TPlayerMovementIntentHandler::StepWest};

} // namespace

// The current intent starts as a stop and is only ever replaced by a non-null intent, so
// handleMovementIntent can dereference it.
TPlayerMovementIntentHandler::TPlayerMovementIntentHandler(
    std::shared_ptr<game::TPlayerMovementIntentHandlerConfiguration> pConfiguration,
    std::shared_ptr<config::TClientOptions> pOptions, std::shared_ptr<::shared::IClockService> pClock,
    std::shared_ptr<creatures::IPlayerMovementWorldMapStorage> pWorldMapStorage,
    std::shared_ptr<IStatusLineMessageTarget> pTextStorage,
    std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
    std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> pSpeedCalculator,
    std::shared_ptr<game::TPlayerData> pPlayerData)
    : m_pConfiguration(std::move(pConfiguration)), m_pOptions(std::move(pOptions)),
      m_pClock(std::move(pClock)), m_pWorldMapStorage(std::move(pWorldMapStorage)),
      m_pTextStorage(std::move(pTextStorage)), m_pCreatureStorage(std::move(pCreatureStorage)),
      m_pSpeedCalculator(std::move(pSpeedCalculator)), m_pPlayerData(std::move(pPlayerData)),
      m_pCurrentIntent(std::make_shared<TMovementIntentStop>())
{
    // The step vector is a signal argument; registering it lets queued connections carry it.
    qRegisterMetaType<std::vector<quelm::creatures::ECreatureMoveDirection>>(
        "std::vector<quelm::creatures::ECreatureMoveDirection>");
    ::shared::registerDurationMetaTypes();
}

TPlayerMovementIntentHandler::~TPlayerMovementIntentHandler() = default;

void TPlayerMovementIntentHandler::setMinimapStorage(std::shared_ptr<IPlayerMovementMinimap> pMinimapStorage)
{
    m_pMinimapStorage = std::move(pMinimapStorage);
}

void TPlayerMovementIntentHandler::setPlayer(std::shared_ptr<creatures::TCreature> pPlayer)
{
    // Cuts the previous player's position signal before the new player is connected; disconnecting
    // a connection that was never made does nothing.
    QObject::disconnect(m_PlayerPositionConnection);
    m_pPlayer = std::move(pPlayer);
    if (m_pPlayer)
    {
        m_PlayerPositionConnection = connect(m_pPlayer.get(), &creatures::TCreature::positionWasUpdated, this,
                                             &TPlayerMovementIntentHandler::onPlayerPositionUpdated);
    }
}

void TPlayerMovementIntentHandler::update()
{
    // Called by the frame update and the session's timer, so nothing may leave it.
    try
    {
        updateHeldStepAndWalk();
    }
    catch (const std::exception& Error)
    {
        qWarning() << "Player movement update failed:" << Error.what();
    }
}

void TPlayerMovementIntentHandler::updateHeldStepAndWalk()
{
    const qint64 Now = now();
    // On the first call the held-step time is measured from this call itself.
    if (!m_LastHeldStepTime)
    {
        m_LastHeldStepTime = Now;
    }
    if (m_HeldStepCode != 0)
    {
        const config::TGeneralOptions* pGeneral = m_pOptions->generalOptions();
        // The first repeat waits the keyboard delay and later repeats wait
        // HeldStepRepeatMilliseconds. performStep sets the repetitions to 0 for a new code and
        // counts them up when the same code repeats.
        const qint64 Delay = m_HeldStepRepetitions >= 1            ? HeldStepRepeatMilliseconds
                             : pGeneral->useDefaultKeyboardDelay() ? pGeneral->defaultKeyboardDelayMillis()
                                                                   : pGeneral->keyboardDelayMillis();
        if (Now - *m_LastHeldStepTime > Delay)
        {
            performStep(m_HeldStepCode);
        }
    }
    // updateWalk returns true only after it has planned a new path, which then has to be emitted.
    if (updateWalk())
    {
        sendNextPathStep();
    }
}

void TPlayerMovementIntentHandler::onPlayerPositionUpdated()
{
    try
    {
        followPlayerPosition();
    }
    catch (const std::exception& Error)
    {
        qWarning() << "Following the player's position failed:" << Error.what();
    }
}

void TPlayerMovementIntentHandler::followPlayerPosition()
{
    if (!m_pPlayer)
    {
        return;
    }
    const worldmap::TWorldMapCoordinate Position = m_pPlayer->getPosition();
    // Without an expected position the update only records it. A move of at most one field on the
    // same floor counts as a step of the walk, and anything else drops the walk.
    if (m_ExpectedPosition && *m_ExpectedPosition != Position)
    {
        const worldmap::TWorldMapExtent Change = Position - *m_ExpectedPosition;
        if (std::abs(Change.x) > 1 || std::abs(Change.y) > 1 || Change.z != 0)
        {
            resetMovement();
        }
        else if (waypointCost(Position) != 0)
        {
            advancePathProgress(Change.x, Change.y);
        }
        else
        {
            m_StepDue = true;
        }
    }
    // Every update, matched or not, becomes the reference for the next one.
    setExpectedPosition(Position);
}

void TPlayerMovementIntentHandler::handleMovementIntent(std::shared_ptr<TPlayerMovementIntent> pIntent)
{
    if (!pIntent)
    {
        return;
    }
    const std::shared_ptr<TPlayerMovementIntent> pPrevious = m_pCurrentIntent;
    // Without the explored map no walk can be planned, and a player of speed 0 does not move: a
    // walk asked for then only stops.
    const bool Walks = pIntent->getType() == PlayerMovementIntentTargetCoordinate ||
                       pIntent->getType() == PlayerMovementIntentDirection;
    const bool CannotMove = m_pPlayer && m_pPlayer->getSpeed() == 0;
    m_pCurrentIntent = m_pMinimapStorage && !(Walks && CannotMove) ? std::move(pIntent)
                                                                   : std::make_shared<TMovementIntentStop>();

    switch (m_pCurrentIntent->getType())
    {
    case PlayerMovementIntentTargetCoordinate:
    {
        const auto& Intent = static_cast<const TMovementIntentTargetCoordinate&>(*m_pCurrentIntent);
        // Blocked fields are pruned before planning. The target is walked with the intent's
        // world-map flag and never as a diagonal single step.
        m_pMinimapStorage->pruneBlockedFields();
        const worldmap::TWorldMapCoordinate& Target = Intent.getTarget();
        walkTo(Target.x, Target.y, Target.z, Intent.isFromWorldMap(), false);
        break;
    }
    case PlayerMovementIntentDirection:
    {
        const int Direction = static_cast<const TMovementIntentDirection&>(*m_pCurrentIntent).getDirection();
        // Only directions 0 to 7 index StepCodeOfDirection; other values only reach the walking
        // flag.
        if (Direction < 0 || Direction > 7)
        {
            break;
        }
        // A step in the direction just faced counts as a repetition, so it follows at the short pace.
        if (pPrevious && pPrevious->getType() == PlayerMovementIntentRotate)
        {
            const quint8 Turn = static_cast<const TMovementIntentRotate&>(*pPrevious).getDirection();
            // Example: after a turn east (1), direction 2 gives StepEast as the held code and
            // again as the step, so performStep counts a repetition.
            if (Turn < 4)
            {
                m_HeldStepCode = StepCodeOfTurn[Turn];
            }
        }
        performStep(StepCodeOfDirection[Direction]);
        break;
    }
    case PlayerMovementIntentRotate:
        rotate(static_cast<const TMovementIntentRotate&>(*m_pCurrentIntent).getDirection());
        // A rotate or a stop ends any held step, so update repeats nothing.
        m_HeldStepCode = 0;
        break;
    case PlayerMovementIntentStop:
        m_HeldStepCode = 0;
        break;
    default:
        break;
    }
    // Runs for every intent, including one replaced by a stop.
    setWalkingFlag(m_pCurrentIntent->getType());
}

void TPlayerMovementIntentHandler::handleSnapBack(quint8)
{
    // The next step may start only once the clock has passed now + 1, because updateWalk requires
    // m_NextStepTime < now().
    m_NextStepTime = now() + 1;
    // Snap-backs at the same expected position are counted; one at a new place starts the count
    // again at 1.
    if (m_ExpectedPosition && *m_ExpectedPosition == m_LastSnapBackPosition)
    {
        ++m_SnapBackCount;
    }
    else
    {
        m_SnapBackCount = 1;
    }
    if (m_ExpectedPosition)
    {
        m_LastSnapBackPosition = *m_ExpectedPosition;
    }
    // The 16th snap-back in a row at one place drops the target, stops following and resets the
    // count before the resume below.
    if (m_SnapBackCount > 15)
    {
        clearTarget();
        emit publishGameAction(std::make_shared<TGameActionCreature>(GameActionStopFollow, 0));
        m_SnapBackCount = 0;
    }
    if (resumeAfterSnapBack())
    {
        sendNextPathStep();
    }
}

void TPlayerMovementIntentHandler::rotate(quint8 Direction)
{
    // Directions above 3 are ignored.
    switch (Direction)
    {
    case 0:
        emit sendRotateNorth();
        break;
    case 1:
        emit sendRotateEast();
        break;
    case 2:
        emit sendRotateSouth();
        break;
    case 3:
        emit sendRotateWest();
        break;
    default:
        break;
    }
}

void TPlayerMovementIntentHandler::sendPath(const std::vector<int>& Path)
{
    using creatures::ECreatureMoveDirection;
    static constexpr ECreatureMoveDirection Directions[] = {
        ECreatureMoveDirection::East,  ECreatureMoveDirection::NorthEast,
        ECreatureMoveDirection::North, ECreatureMoveDirection::NorthWest,
        ECreatureMoveDirection::West,  ECreatureMoveDirection::SouthWest,
        ECreatureMoveDirection::South, ECreatureMoveDirection::SouthEast};
    std::vector<ECreatureMoveDirection> Steps;
    Steps.reserve(Path.size());
    // Codes outside 1 to 8 are dropped. The table follows the code order, counter-clockwise from
    // east.
    for (const int Code : Path)
    {
        if (Code >= PathStepEast && Code <= PathStepSouthEast)
        {
            Steps.push_back(Directions[Code - 1]);
        }
    }
    emit sendGoPath(Steps);
}

bool TPlayerMovementIntentHandler::canTryStep(int Direction) const
{
    // Only the even directions 0, 2, 4 and 6 are tried; any other value, or no player, gives
    // false.
    if (!m_pPlayer || Direction < 0 || Direction > 7 || Direction % 2 == 1)
    {
        return false;
    }
    const worldmap::TWorldMapCoordinate Position = m_pPlayer->getPosition();
    const worldmap::TWorldMapCoordinate Neighbour = Position.add(creatures::stepExtentOf(quint32(Direction)));
    // A step is worth trying when the neighbour field is not stored at all, or when the player
    // stands on a field with an elevation.
    return !m_pWorldMapStorage->hasField(Neighbour) || m_pWorldMapStorage->fieldElevation(Position) != 0;
}

qint64 TPlayerMovementIntentHandler::timeBeforeNextStep(const worldmap::TWorldMapCoordinate& From,
                                                        const worldmap::TWorldMapCoordinate& To) const
{
    if (!m_pPlayer)
    {
        return 0;
    }
    // The next step may be sent before this one ends, at the later of the configured fraction of
    // its duration and the duration minus the configured limit. With 400 ms, a factor of 0.5 and a
    // limit of 150 ms that is max(200, 250) = 250 ms.
    const qint64 Duration = m_pSpeedCalculator->getStepDuration(*m_pPlayer, To - From, waypointCost(To));
    const qint64 Fraction =
        qRound64(double(Duration) * m_pConfiguration->minPercentageOfCurrentMovementBeforeSendNext);
    return std::max(Fraction,
                    Duration - m_pConfiguration->maxMillisecondsToFinishCurrentMovementBeforeSendNext);
}

void TPlayerMovementIntentHandler::setExpectedPosition(const worldmap::TWorldMapCoordinate& Position)
{
    m_ExpectedPosition = Position;
}

void TPlayerMovementIntentHandler::setWalkingFlag(std::int32_t IntentType)
{
    if (!m_pPlayer)
    {
        return;
    }
    if (const auto pPlaceholder = m_pPlayer->getPlaceholderInstance())
    {
        // Keep-walking is set for every intent type except a stop.
        pPlaceholder->setKeepWalking(IntentType != PlayerMovementIntentStop);
    }
}

void TPlayerMovementIntentHandler::handleGameAction(std::shared_ptr<IGameAction> pGameAction)
{
    if (pGameAction && pGameAction->getType() == GameActionEndHeldStep)
    {
        m_HeldStepCode = 0;
    }
}

void TPlayerMovementIntentHandler::predictStep(const worldmap::TWorldMapExtent& Step)
{
    if (!m_pPlayer)
    {
        return;
    }
    const worldmap::TWorldMapCoordinate From = m_pPlayer->getPosition();
    const worldmap::TWorldMapCoordinate To = From.add(Step);
    // Starts the local step, with the elevations of both fields, before any position update
    // confirms it.
    m_pWorldMapStorage->beginCreatureStep(m_pPlayer, From, To, m_pWorldMapStorage->fieldElevation(From),
                                          m_pWorldMapStorage->fieldElevation(To));
}

void TPlayerMovementIntentHandler::executeStepCode(int Code)
{
    // Held steps aim one field past the planned position, so a step given while another is pending
    // targets the field after it.
    for (const THeldStep& Step : HeldSteps)
    {
        if (Step.code == Code)
        {
            const worldmap::TWorldMapCoordinate Target =
                plannedPosition().add(worldmap::TWorldMapExtent(Step.x, Step.y, 0));
            walkTo(Target.x, Target.y, Target.z, true, Step.diagonal);
            return;
        }
    }
    // Codes that are not held steps may be turn codes; any other code is ignored.
    switch (Code)
    {
    case TurnNorth:
        emit sendRotateNorth();
        break;
    case TurnWest:
        emit sendRotateWest();
        break;
    case TurnEast:
        emit sendRotateEast();
        break;
    case TurnSouth:
        emit sendRotateSouth();
        break;
    default:
        break;
    }
}

bool TPlayerMovementIntentHandler::updateWalk()
{
    if (!m_pPlayer || !m_StepDue)
    {
        return false;
    }
    const auto pTween = m_pPlayer->getMovementTween();
    // A step is taken only when the player has no movement tween or a finished one, and the
    // next-step time has passed.
    if ((!pTween || pTween->isFinished()) && m_NextStepTime < now())
    {
        m_StepDue = false;
        // Steps left in the path are walked here without emitting anything, because
        // sendNextPathStep emitted the path when it was planned. Only a new plan is reported to
        // the caller.
        if (m_PathIndex < pathLength())
        {
            walkNextPathStep();
            return false;
        }
        return planPath() == 1;
    }
    return false;
}

worldmap::TWorldMapCoordinate TPlayerMovementIntentHandler::plannedPosition() const
{
    const worldmap::TWorldMapCoordinate Position =
        m_pPlayer ? m_pPlayer->getPosition() : worldmap::TWorldMapCoordinate();
    // The position the player will have once the pending step is done; without a player it starts
    // from a default coordinate.
    return Position.add(worldmap::TWorldMapExtent(m_PendingStepX, m_PendingStepY, 0));
}

void TPlayerMovementIntentHandler::walkNextPathStep()
{
    // Nothing is stepped while a new target has interrupted the path or while the player's health
    // is 0.
    if (!m_pPlayer || m_PathInterrupted || m_pPlayer->getHealthPercent() == 0)
    {
        return;
    }
    // Only one step is outstanding at a time: while one is pending, the next waits until a
    // position update clears it.
    if (hasPendingStep())
    {
        m_StepDue = true;
        return;
    }
    if (m_PathIndex < 0 || m_PathIndex >= pathLength())
    {
        return;
    }
    const TStepOffset Offset = pathStepOffset(m_Path[std::size_t(m_PathIndex)]);
    const worldmap::TWorldMapCoordinate Position = m_pPlayer->getPosition();
    const worldmap::TWorldMapCoordinate Target =
        Position.add(worldmap::TWorldMapExtent(Offset.x, Offset.y, 0));
    const int Walkability = m_pWorldMapStorage->walkabilityAt(Target);
    // Walkability 1, the value setMovementTarget refuses, ends the walk here without marking a
    // step due.
    if (Walkability == 1)
    {
        return;
    }
    // On a field with a waypoint cost the index moves on now, before the new pending step is
    // recorded, so the matching position update later only clears that step. On a field without a
    // cost the step is marked due instead.
    if (waypointCost(Target) != 0)
    {
        advancePathProgress(Offset.x, Offset.y);
    }
    else
    {
        m_StepDue = true;
    }
    m_PendingStepX = Offset.x;
    m_PendingStepY = Offset.y;
    // Only walkability 0 is predicted on the map; the pending step and the timing are set for any
    // other value too.
    if (Walkability == 0)
    {
        predictStep(worldmap::TWorldMapExtent(Offset.x, Offset.y, 0));
    }
    m_NextStepTime = now() + timeBeforeNextStep(Position, Target);
}

int TPlayerMovementIntentHandler::planPath()
{
    // Every plan starts from an empty path and drops any interruption.
    m_Path.clear();
    m_PathInterrupted = false;
    if (!hasTarget())
    {
        return 0;
    }
    // No plan is made from a pending diagonal step; the step is marked due so that planning is
    // tried again later.
    if (std::abs(m_PendingStepX) + std::abs(m_PendingStepY) >= 2)
    {
        if (m_pPlayer)
        {
            m_StepDue = true;
        }
        return 0;
    }
    if (!m_pMinimapStorage)
    {
        return 0;
    }
    const worldmap::TWorldMapCoordinate Start = plannedPosition();
    const int Result = findPath(Start.x, Start.y, Start.z, m_TargetX, m_TargetY, m_TargetZ,
                                m_TargetFromWorldMap, m_Path, m_TargetDiagonal, *m_pMinimapStorage);
    // A route of several steps, or one cut short, keeps the target: once its steps are used up,
    // updateWalk plans again from where they end.
    if ((Result == PathResultComplete && m_Path.size() > 1) || Result == PathResultPartial)
    {
        m_PathIndex = 0;
        walkNextPathStep();
        return 1;
    }
    // Any other result drops the target; a single complete step is still walked.
    m_TargetX = 0;
    if (Result > 0)
    {
        m_PathIndex = 0;
        walkNextPathStep();
        return 1;
    }
    // Failures are shown in the status line; PathResultNothingToDo shows nothing.
    switch (Result)
    {
    case PathResultNoWay:
        showStatusMessage("there_is_no_way");
        break;
    case PathResultTargetOutOfRange:
        showStatusMessage("destination_out_of_range");
        break;
    case PathResultTargetOnLowerFloor:
        showStatusMessage("first_go_downstairs");
        break;
    case PathResultTargetOnHigherFloor:
        showStatusMessage("first_go_upstairs");
        break;
    default:
        break;
    }
    return 0;
}

// Returns 0 when there is nothing to send, 1 when a path was planned and its first step started,
// and 2 when the current path must be stopped first.
int TPlayerMovementIntentHandler::setMovementTarget(int X, int Y, int Z, bool FromWorldMap, bool Diagonal)
{
    if (!m_pPlayer)
    {
        return 0;
    }
    const worldmap::TWorldMapCoordinate Target(X, Y, Z);
    const worldmap::TWorldMapCoordinate Planned = plannedPosition();
    // Asking again for the current target, or for a target equal to the planned position, changes
    // nothing.
    if ((hasTarget() && X == m_TargetX && Y == m_TargetY && Z == m_TargetZ) || Target == Planned)
    {
        return 0;
    }
    m_TargetX = X;
    m_TargetY = Y;
    m_TargetZ = Z;
    m_TargetFromWorldMap = FromWorldMap;
    m_TargetDiagonal = Diagonal;

    int Walkability = m_pWorldMapStorage->walkabilityAt(Target);
    const worldmap::TWorldMapCoordinate Position = m_pPlayer->getPosition();
    try
    {
        // When the target is one field from the player and canTryStep finds that step worth
        // trying, the stored walkability is replaced by 0.
        if (canTryStep(::shared::toSingleStepDirection(Target.extentFrom(Position))))
        {
            Walkability = 0;
        }
    }
    catch (const std::invalid_argument&)
    {
        // Not a neighbour of the player: the stored walkability decides.
    }
    // A stored field on the player's floor with walkability 1 is refused with a status message,
    // and the target is dropped again.
    if (m_pWorldMapStorage->isInStoredVolume(Target) && Target.z == Position.z && Target != Position &&
        Walkability == 1)
    {
        showStatusMessage("sorry_not_possible");
        m_TargetX = 0;
        return 0;
    }
    if (m_PathInterrupted)
    {
        return 0;
    }
    if (m_Path.empty())
    {
        return planPath();
    }
    // When the path is used up, planning is left to updateWalk.
    if (m_PathIndex >= pathLength())
    {
        return 0;
    }
    // A walk in progress is interrupted: walkTo emits a stop, and walkNextPathStep takes no step
    // until planPath clears the flag.
    m_PathInterrupted = true;
    return 2;
}

void TPlayerMovementIntentHandler::resetMovement()
{
    // Unlike clearTarget, this also forgets the pending step, so the next plan starts from the
    // player's real position.
    clearTarget();
    m_PendingStepX = 0;
    m_PendingStepY = 0;
    if (m_pPlayer)
    {
        m_StepDue = false;
    }
}

void TPlayerMovementIntentHandler::clearTarget()
{
    // Setting the target x to 0 is how every place in this file drops the target.
    m_TargetX = 0;
    m_Path.clear();
    m_PathIndex = 0;
    m_PathInterrupted = false;
}

int TPlayerMovementIntentHandler::pathLength() const
{
    return int(m_Path.size());
}

int TPlayerMovementIntentHandler::pathStepAt(int Index) const
{
    if (Index < 0 || Index >= pathLength())
    {
        throw std::out_of_range("Path step index out of range");
    }
    return m_Path[std::size_t(Index)];
}

bool TPlayerMovementIntentHandler::resumeAfterSnapBack()
{
    // The old path is discarded; with no player, only the pending step is cleared.
    m_Path.clear();
    if (!m_pPlayer)
    {
        m_PendingStepX = 0;
        m_PendingStepY = 0;
        return false;
    }
    // With a step pending, or none due, the pending step is settled against a zero move, a zero
    // step is predicted, and a new path is planned from the current position.
    if (hasPendingStep() || !m_StepDue)
    {
        advancePathProgress(0, 0);
        predictStep(worldmap::TWorldMapExtent(0, 0, 0));
        return planPath() == 1;
    }
    return false;
}

void TPlayerMovementIntentHandler::walkTo(int X, int Y, int Z, bool FromWorldMap, bool Diagonal)
{
    switch (setMovementTarget(X, Y, Z, FromWorldMap, Diagonal))
    {
    case 1:
        sendNextPathStep();
        break;
    case 2:
        beforeWalking();
        emit sendStop();
        break;
    default:
        break;
    }
}

void TPlayerMovementIntentHandler::performStep(int Code)
{
    m_LastHeldStepTime = now();
    // Example: holding east gives 0, 1, 2 repetitions; switching to north starts again at 0.
    m_HeldStepRepetitions = Code == m_HeldStepCode ? m_HeldStepRepetitions + 1 : 0;
    m_HeldStepCode = Code;
    executeStepCode(Code);
}

void TPlayerMovementIntentHandler::sendNextPathStep()
{
    beforeWalking();
    // A single step goes out as its own go signal; a path of any other length is emitted as one
    // path.
    if (m_Path.size() != 1)
    {
        sendPath(m_Path);
        return;
    }
    switch (m_Path.front())
    {
    case PathStepEast:
        emit sendGoEast();
        break;
    case PathStepNorthEast:
        emit sendGoNorthEast();
        break;
    case PathStepNorth:
        emit sendGoNorth();
        break;
    case PathStepNorthWest:
        emit sendGoNorthWest();
        break;
    case PathStepWest:
        emit sendGoWest();
        break;
    case PathStepSouthWest:
        emit sendGoSouthWest();
        break;
    case PathStepSouth:
        emit sendGoSouth();
        break;
    case PathStepSouthEast:
        emit sendGoSouthEast();
        break;
    default:
        break;
    }
}

void TPlayerMovementIntentHandler::beforeWalking()
{
    const config::TPlayerOptions& PlayerOptions = m_pOptions->playerOptions();
    // When a creature is followed with chase mode on and auto-chase off, tactics with chase mode 0
    // are published. Without player data, secure mode falls back to 1 and pvp mode keeps its
    // default.
    if (!m_pOptions->generalOptions()->autoChase() && m_pCreatureStorage->getFollowTargetID() != 0 &&
        PlayerOptions.chaseModeEnabled)
    {
        TTacticsData Tactics;
        Tactics.combatMode = PlayerOptions.combatMode;
        Tactics.chaseMode = 0;
        Tactics.secureMode = m_pPlayerData ? std::int8_t(m_pPlayerData->getSecureMode()) : std::int8_t(1);
        if (m_pPlayerData)
        {
            Tactics.pvpMode = m_pPlayerData->getPvpMode();
        }
        emit publishGameAction(std::make_shared<TGameActionSetTactics>(Tactics));
    }
    // An active attack target makes the walk stop both following and attacking.
    if (m_pCreatureStorage->getAttackTargetID() != 0)
    {
        emit publishGameAction(std::make_shared<TGameActionCreature>(GameActionStopFollow, 0));
        emit publishGameAction(std::make_shared<TGameActionCreature>(GameActionStopAttack, 0));
    }
}

void TPlayerMovementIntentHandler::advancePathProgress(int DeltaX, int DeltaY)
{
    // A move equal to the pending step only clears it. Any other move clears it, advances the
    // index and makes the next step due: pending {1, 0} with a move {0, 1} gives index + 1.
    if (DeltaX == m_PendingStepX && DeltaY == m_PendingStepY)
    {
        m_PendingStepX = 0;
        m_PendingStepY = 0;
        return;
    }
    m_PendingStepX = 0;
    m_PendingStepY = 0;
    ++m_PathIndex;
    m_StepDue = true;
}

void TPlayerMovementIntentHandler::showStatusMessage(const char* TextID)
{
    if (m_pTextStorage)
    {
        // Status messages take the overlay colour of their message mode, the default light grey.
        m_pTextStorage->setStatusLineMessage(qtTrId(TextID), defaultMessageColor());
    }
}

qint64 TPlayerMovementIntentHandler::now() const
{
    return m_pClock->getElapsedMilliseconds();
}

quint16 TPlayerMovementIntentHandler::waypointCost(const worldmap::TWorldMapCoordinate& Coordinate) const
{
    // Without a minimap every field costs 0, which followPlayerPosition and walkNextPathStep treat
    // as a field without a cost.
    return m_pMinimapStorage ? m_pMinimapStorage->waypointCost(Coordinate) : quint16(0);
}

int timedCallbackDelay(::shared::TMilliseconds When, qint64 Now)
{
    // Milliseconds until When, never negative and clamped to int: When 1500 at Now 1000 gives 500,
    // and When 900 gives 0.
    const qint64 Delay = When.count() - Now;
    if (Delay <= 0)
    {
        return 0;
    }
    return int(std::min<qint64>(Delay, std::numeric_limits<int>::max()));
}

} // namespace quelm::input
