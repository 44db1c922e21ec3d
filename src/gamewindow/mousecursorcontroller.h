#pragma once

#include "gamewindow/imousecursorregions.h"

#include <QtCore/QObject>
#include <QtCore/QVector>
#include <QtGui/QCursor>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QQmlEngine;

namespace shared
{
class IClockService;
}
namespace quelm::config
{
class TClientOptions;
}

namespace quelm::gamewindow
{

enum EMouseCursorRegion : int
{
    MouseCursorRegionNone = 0,
    MouseCursorRegionMapWindow = 1,
    MouseCursorRegionBattleList = 2,
    MouseCursorRegionContainer = 3,
    MouseCursorRegionMinimap = 4,
    MouseCursorRegionTutorialOverlay = 5,
};

enum EMouseCursorShape : int
{
    MouseCursorAttack = 0,
    MouseCursorCrosshair = 1,
    MouseCursorCrosshairRefused = 2,
    MouseCursorDefault = 3,
    MouseCursorDefaultRefused = 4,
    MouseCursorLook = 5,
    MouseCursorOpen = 6,
    MouseCursorRefused = 7,
    MouseCursorResizeHorizontal = 8,
    MouseCursorResizeVertical = 9,
    MouseCursorTalk = 10,
    MouseCursorUse = 11,
    MouseCursorWalk = 12,
    MouseCursorLensHelp = 13,
    MouseCursorPointingHand = 14,
};

// Which cursor shows: the four modes before the region the mouse entered last.
struct TMouseCursorState
{
    bool targetSelectionActive = false;
    bool lensHelpActive = false;
    bool resizeVertical = false;
    bool pointingHand = false;
};
int chooseMouseCursorShape(const TMouseCursorState& State, const std::vector<int>& EnteredRegions,
                           const std::map<int, int>& RegionShapes);
// The frame of an animated cursor at the wall-clock time; every animated cursor runs in step.
int mouseCursorFrameIndex(int FramesPerSecond, std::int64_t MillisecondsSinceEpoch, int FrameCount);
// The shape a click that starts the action shows, looking through a smart click to its action.
int cursorShapeForGameActionType(const std::shared_ptr<input::IGameAction>& pGameAction);

// Owns the application's cursor: one picture (or animated strip) per shape, the regions the mouse
// is in with the shape each wants, and the modes that win over them. Once per frame it sets the
// override cursor.
class TMouseCursorController : public QObject, public IMouseCursorRegions
{
    Q_OBJECT

public:
    struct TCursorEntry
    {
        QVector<QCursor> frames;
        int framesPerSecond = 0;
    };

    TMouseCursorController(QQmlEngine* pEngine, std::shared_ptr<config::TClientOptions> pOptions,
                           std::shared_ptr<::shared::IClockService> pClock);
    ~TMouseCursorController() override;

    // The one controller of the running client; empty before it is made and in tests without it.
    static std::shared_ptr<TMouseCursorController> current();
    static void setCurrent(std::shared_ptr<TMouseCursorController> pController);

    void loadCursors();
    void updateCursor();

    void enterRegion(int Region) override;
    void exitRegion(int Region) override;
    int currentRegion() const override;
    void setCursorShapeForRegion(int Region, int Shape) override;
    int cursorShapeForGameAction(const std::shared_ptr<input::IGameAction>& pGameAction) const override;

    void setLensHelpActive(bool Active);
    void setTargetSelectionActive(bool Active);
    bool isTargetSelectionActive() const { return m_State.targetSelectionActive; }

    const TCursorEntry& cursorEntry(int Shape) const;
    // What the last updateCursor set, for whoever needs to know without reading the application.
    int shownShape() const { return m_ShownShape; }
    int shownFrameIndex() const { return m_ShownFrameIndex; }

    Q_INVOKABLE void setResizeVertical(bool Enabled);
    Q_INVOKABLE void setPointingHand(bool Enabled);
    Q_INVOKABLE void onEnterRegion(int Region);
    Q_INVOKABLE void onExitRegion(int Region);
    Q_INVOKABLE void onMapWindowEntered();
    Q_INVOKABLE void onMapWindowExited();
    Q_INVOKABLE void onMinimapEntered();
    Q_INVOKABLE void onMinimapExited();
    Q_INVOKABLE void onContainerEntered();
    Q_INVOKABLE void onContainerExited();
    Q_INVOKABLE void onBattleListEntered();
    Q_INVOKABLE void onBattleListExited();
    Q_INVOKABLE void onTutorialOverlayEntered();
    Q_INVOKABLE void onTutorialOverlayExited();

private:
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<::shared::IClockService> m_pClock;
    std::vector<int> m_EnteredRegions;
    std::map<int, int> m_RegionShapes;
    std::map<int, TCursorEntry> m_Cursors;
    TMouseCursorState m_State;
    int m_ShownShape = -1;
    int m_ShownFrameIndex = 0;
};

} // namespace quelm::gamewindow
