#pragma once

#include "creatures/creaturemovedirection.h"
#include "gamemodel/igameaction.h"
#include "gamemodel/worldmapcuboid.h"
#include "shared/durations.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace shared
{
class IClockService;
}

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::creatures
{
class IPlayerMovementWorldMapStorage;
class TCreature;
class TCreatureMovementSpeedCalculator;
class TCreatureStorage;
} // namespace quelm::creatures

namespace quelm::game
{
class TPlayerData;
struct TPlayerMovementIntentHandlerConfiguration;
} // namespace quelm::game

namespace quelm::input
{

class IPlayerMovementMinimap;
class IStatusLineMessageTarget;
class TPlayerMovementIntent;

// Turns what the player wants (a held step, a turn, a stop, a clicked field) into movement
// messages, treating every step as a walk target: a planned path goes to the server at once (one
// step as a direction, more as one path message), its first step is walked locally, and each
// further step is predicted once the previous one is far enough along. GUI thread only.
class TPlayerMovementIntentHandler : public QObject
{
    Q_OBJECT

public:
    // Step codes of a held step and of the turns.
    enum EStepCode : int
    {
        StepNorth = 268,
        StepWest = 269,
        StepEast = 270,
        StepSouth = 271,
        StepSouthWest = 278,
        StepSouthEast = 279,
        StepNorthWest = 280,
        StepNorthEast = 281,
        TurnNorth = 1292,
        TurnWest = 1293,
        TurnEast = 1294,
        TurnSouth = 1295,
    };

    // A held step repeats this often once it has repeated at least once.
    static constexpr qint64 HeldStepRepeatMilliseconds = 50;

    // pPlayerData may be empty; it only supplies the secure mode kept when chasing is switched off.
    TPlayerMovementIntentHandler(
        std::shared_ptr<game::TPlayerMovementIntentHandlerConfiguration> pConfiguration,
        std::shared_ptr<config::TClientOptions> pOptions, std::shared_ptr<::shared::IClockService> pClock,
        std::shared_ptr<creatures::IPlayerMovementWorldMapStorage> pWorldMapStorage,
        std::shared_ptr<IStatusLineMessageTarget> pTextStorage,
        std::shared_ptr<creatures::TCreatureStorage> pCreatureStorage,
        std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> pSpeedCalculator,
        std::shared_ptr<game::TPlayerData> pPlayerData = nullptr);
    ~TPlayerMovementIntentHandler() override;

    virtual void setMinimapStorage(std::shared_ptr<IPlayerMovementMinimap> pMinimapStorage);
    virtual void setPlayer(std::shared_ptr<creatures::TCreature> pPlayer);
    virtual void update();
    virtual void onPlayerPositionUpdated();
    virtual void handleMovementIntent(std::shared_ptr<TPlayerMovementIntent> pIntent);
    virtual void handleSnapBack(quint8 Direction);
    virtual void rotate(quint8 Direction);
    virtual void sendPath(const std::vector<int>& Path);
    virtual bool canTryStep(int Direction) const;
    virtual qint64 timeBeforeNextStep(const worldmap::TWorldMapCoordinate& From,
                                      const worldmap::TWorldMapCoordinate& To) const;
    virtual void setExpectedPosition(const worldmap::TWorldMapCoordinate& Position);
    virtual void setWalkingFlag(std::int32_t IntentType);
    virtual void predictStep(const worldmap::TWorldMapExtent& Step);
    virtual void executeStepCode(int Code);
    virtual bool updateWalk();
    virtual worldmap::TWorldMapCoordinate plannedPosition() const;
    virtual void walkNextPathStep();
    virtual int planPath();
    virtual int setMovementTarget(int X, int Y, int Z, bool FromWorldMap, bool Diagonal);
    virtual void resetMovement();
    virtual void clearTarget();
    virtual int pathLength() const;
    virtual int pathStepAt(int Index) const;
    virtual bool resumeAfterSnapBack();
    virtual void walkTo(int X, int Y, int Z, bool FromWorldMap, bool Diagonal);

    void performStep(int Code);
    void sendNextPathStep();

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void sendGoNorth();
    void sendGoEast();
    void sendGoSouth();
    void sendGoWest();
    void sendGoNorthEast();
    void sendGoSouthEast();
    void sendGoSouthWest();
    void sendGoNorthWest();
    void sendGoPath(std::vector<quelm::creatures::ECreatureMoveDirection> Path);
    void sendRotateNorth();
    void sendRotateEast();
    void sendRotateSouth();
    void sendRotateWest();
    void sendStop();
    void sendCancel();
    void sendFollowZero();
    void requestTimedCallback(::shared::TMilliseconds When);

public slots:
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void updateHeldStepAndWalk();
    void followPlayerPosition();
    void beforeWalking();
    void advancePathProgress(int DeltaX, int DeltaY);
    void showStatusMessage(const char* TextID);
    bool hasPendingStep() const { return m_PendingStepX != 0 || m_PendingStepY != 0; }
    bool hasTarget() const { return m_TargetX != 0; }
    qint64 now() const;
    quint16 waypointCost(const worldmap::TWorldMapCoordinate& Coordinate) const;

    std::shared_ptr<game::TPlayerMovementIntentHandlerConfiguration> m_pConfiguration;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::shared_ptr<creatures::IPlayerMovementWorldMapStorage> m_pWorldMapStorage;
    std::shared_ptr<IPlayerMovementMinimap> m_pMinimapStorage;
    std::shared_ptr<IStatusLineMessageTarget> m_pTextStorage;
    std::shared_ptr<creatures::TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<creatures::TCreatureMovementSpeedCalculator> m_pSpeedCalculator;
    std::shared_ptr<game::TPlayerData> m_pPlayerData;
    std::shared_ptr<creatures::TCreature> m_pPlayer;
    QMetaObject::Connection m_PlayerPositionConnection;
    qint64 m_NextStepTime = 0;
    std::shared_ptr<TPlayerMovementIntent> m_pCurrentIntent;
    std::optional<worldmap::TWorldMapCoordinate> m_ExpectedPosition;
    int m_SnapBackCount = 0;
    worldmap::TWorldMapCoordinate m_LastSnapBackPosition;
    int m_HeldStepCode = 0;
    int m_HeldStepRepetitions = 0;
    bool m_StepDue = false;
    int m_PendingStepX = 0;
    int m_PendingStepY = 0;
    int m_TargetX = 0;
    int m_TargetY = 0;
    int m_TargetZ = 0;
    bool m_TargetFromWorldMap = false;
    bool m_TargetDiagonal = false;
    std::vector<int> m_Path;
    int m_PathIndex = 0;
    bool m_PathInterrupted = false;
    // The time of the last held-step execution, on the injected clock.
    std::optional<qint64> m_LastHeldStepTime;
};

// The delay for a single-shot timer that should fire at When on a clock now at Now: never negative
// and never more than a timer accepts.
int timedCallbackDelay(::shared::TMilliseconds When, qint64 Now);

} // namespace quelm::input

Q_DECLARE_METATYPE(std::vector<quelm::creatures::ECreatureMoveDirection>)
