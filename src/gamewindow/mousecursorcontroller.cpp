/*
 * Chooses and shows the application's mouse cursor. loadCursors fills m_Cursors from tables of
 * still and animated pictures, or from system cursors, at construction and again whenever the
 * general options change. Free functions decide the winning shape (modal states first, then the
 * shape of the most recently entered region), the animation frame for a given time, and the shape
 * a game action implies. Panels push and pop regions and set a shape per region. updateCursor
 * applies the result as QGuiApplication's override cursor; only the four state setters call it.
 */
#include "gamewindow/mousecursorcontroller.h"

#include "config/clientoptions.h"
#include "config/generaloptions.h"
#include "gamemodel/gameactionsmartclick.h"
#include "gamemodel/gameactiontype.h"
#include "shared/iclockservice.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

// Animated pictures are horizontal strips of frames, each this many pixels wide.
constexpr int AnimatedCursorFrameSize = 32;
// Deeper nesting than any click rule makes is a cycle, not an action.
constexpr int MaximumSmartClickDepth = 8;
constexpr int MinimapWalkActionType = 139;

// One still cursor: its picture and hot spot, plus the Qt shape used when the system-cursor option
// is on.
struct TStillCursorRow
{
    int shape;
    const char* pPath;
    int hotSpotX;
    int hotSpotY;
    Qt::CursorShape systemShape;
};

constexpr TStillCursorRow StillCursorRows[] = {
    {MouseCursorCrosshair, ":/cursors/cursor-crosshair.png", 9, 9, Qt::CrossCursor},
    {MouseCursorCrosshairRefused, ":/cursors/cursor-crosshair-reject.png", 9, 9, Qt::ForbiddenCursor},
    {MouseCursorDefault, ":/cursors/cursor-default.png", 0, 0, Qt::ArrowCursor},
    {MouseCursorDefaultRefused, ":/cursors/cursor-default-reject.png", 0, 0, Qt::ForbiddenCursor},
    {MouseCursorRefused, ":/cursors/cursor-reject.png", 0, 0, Qt::ForbiddenCursor},
    {MouseCursorResizeHorizontal, ":/cursors/cursor-resize-horizontal.png", 9, 4, Qt::SizeHorCursor},
    {MouseCursorResizeVertical, ":/cursors/cursor-resize-vertical.png", 4, 9, Qt::SizeVerCursor},
    {MouseCursorLensHelp, ":/cursors/cursor-lenshelp.png", 6, 6, Qt::WhatsThisCursor},
    {MouseCursorPointingHand, ":/cursors/cursor-pointinghand.png", 0, 0, Qt::PointingHandCursor},
};

// One animated cursor: a strip of frames and its playback rate.
struct TAnimatedCursorRow
{
    int shape;
    const char* pPath;
    int framesPerSecond;
    // Without a system cursor of its own the shape shows the default one.
    Qt::CursorShape systemShape;
    bool hasSystemShape;
};

// Under system cursors, rows whose hasSystemShape is false copy the default entry, and their
// systemShape is not used.
constexpr TAnimatedCursorRow AnimatedCursorRows[] = {
    {MouseCursorAttack, ":/cursors/cursor-attack.png", 10, Qt::ArrowCursor, false},
    {MouseCursorLook, ":/cursors/cursor-look.png", 6, Qt::WhatsThisCursor, true},
    {MouseCursorOpen, ":/cursors/cursor-open.png", 8, Qt::OpenHandCursor, true},
    {MouseCursorTalk, ":/cursors/cursor-talk.png", 6, Qt::ArrowCursor, false},
    {MouseCursorUse, ":/cursors/cursor-use.png", 8, Qt::OpenHandCursor, true},
    {MouseCursorWalk, ":/cursors/cursor-walk.png", 10, Qt::ArrowCursor, false},
};

// An inclusive range of numeric action type values and the shape that each of them gets.
struct TActionShapeRow
{
    int firstType;
    int lastType;
    int shape;
};

// Searched in order; the first row whose range holds the type wins.
constexpr TActionShapeRow ActionShapeRows[] = {
    {input::GameActionUse, input::GameActionTryToEquip, MouseCursorUse},
    {input::GameActionWrap, input::GameActionUnwrap, MouseCursorUse},
    {input::GameActionLook, input::GameActionLookAtCreature, MouseCursorLook},
    {input::GameActionOpen, input::GameActionOpenInNewWindow, MouseCursorOpen},
    {input::GameActionAttackCreature, input::GameActionStopAttack, MouseCursorAttack},
    {input::GameActionMoveObject, input::GameActionMoveObject, MouseCursorCrosshair},
    {input::GameActionStartTargetSelection, input::GameActionTargetSelectionFinished, MouseCursorCrosshair},
    {input::GameActionPlayerMovementIntent, input::GameActionPlayerMovementIntent, MouseCursorWalk},
    // The walk that a click on the minimap starts; the action family has no class for it.
    {MinimapWalkActionType, MinimapWalkActionType, MouseCursorWalk},
    {input::GameActionStartTalkingToNPC, input::GameActionStartTalkingToNPC, MouseCursorTalk},
};

// A function-local static, created on first use, that holds the shared controller for current and
// setCurrent.
std::shared_ptr<TMouseCursorController>& currentControllerHolder()
{
    static std::shared_ptr<TMouseCursorController> Controller;
    return Controller;
}

TMouseCursorController::TCursorEntry stillEntry(const QCursor& Cursor)
{
    TMouseCursorController::TCursorEntry entry;
    entry.frames.append(Cursor);
    return entry;
}

// An unreadable picture leaves the entry empty; the caller falls back to the default cursor.
TMouseCursorController::TCursorEntry animatedEntry(const QPixmap& Strip, int FramesPerSecond)
{
    TMouseCursorController::TCursorEntry entry;
    // Example: a strip 192 pixels wide yields 6 frames; a width that is not a multiple of 32 drops
    // the partial frame at its end. Each frame keeps the strip's full height and a hot spot at 0,
    // 0.
    const int frameCount = Strip.isNull() ? 0 : Strip.width() / AnimatedCursorFrameSize;
    for (int frame = 0; frame < frameCount; ++frame)
    {
        entry.frames.append(QCursor(
            Strip.copy(frame * AnimatedCursorFrameSize, 0, AnimatedCursorFrameSize, Strip.height()), 0, 0));
    }
    // A single frame gets rate 0, which mouseCursorFrameIndex treats as a still cursor.
    entry.framesPerSecond = frameCount > 1 ? FramesPerSecond : 0;
    return entry;
}

} // namespace

// Priority: target selection, then lens help, then vertical resize, then pointing hand, then the
// shape set for the most recently entered region. A region with no shape set shows the default.
int chooseMouseCursorShape(const TMouseCursorState& State, const std::vector<int>& EnteredRegions,
                           const std::map<int, int>& RegionShapes)
{
    if (State.targetSelectionActive)
    {
        return MouseCursorCrosshair;
    }
    if (State.lensHelpActive)
    {
        return MouseCursorLensHelp;
    }
    if (State.resizeVertical)
    {
        return MouseCursorResizeVertical;
    }
    if (State.pointingHand)
    {
        return MouseCursorPointingHand;
    }
    if (EnteredRegions.empty())
    {
        return MouseCursorDefault;
    }
    const auto shape = RegionShapes.find(EnteredRegions.back());
    return shape != RegionShapes.end() ? shape->second : MouseCursorDefault;
}

// Example: 10 frames per second at 1234 ms gives frame 12, which with 6 frames is index 0; at 1350
// ms it gives 13, index 1. A negative remainder from a time before the epoch is shifted into
// 0..FrameCount-1. Computed in 64 bits, so the millisecond product does not overflow int.
int mouseCursorFrameIndex(int FramesPerSecond, std::int64_t MillisecondsSinceEpoch, int FrameCount)
{
    if (FrameCount <= 1 || FramesPerSecond <= 0)
    {
        return 0;
    }
    const std::int64_t frame = static_cast<std::int64_t>(FramesPerSecond) * MillisecondsSinceEpoch / 1000;
    const std::int64_t index = frame % FrameCount;
    return static_cast<int>(index < 0 ? index + FrameCount : index);
}

// Unwraps smart clicks to the action they wrap, for example a smart click around a look gives
// MouseCursorLook. A null action, a type in no row, or nesting that reaches the depth limit all
// give the default shape.
int cursorShapeForGameActionType(const std::shared_ptr<input::IGameAction>& pGameAction)
{
    std::shared_ptr<input::IGameAction> pAction = pGameAction;
    for (int depth = 0; pAction && depth < MaximumSmartClickDepth; ++depth)
    {
        const std::int32_t type = pAction->getType();
        if (type == input::GameActionSmartClick)
        {
            pAction = static_cast<const input::TGameActionSmartClick&>(*pAction).getWrappedGameAction();
            continue;
        }
        for (const TActionShapeRow& row : ActionShapeRows)
        {
            if (type >= row.firstType && type <= row.lastType)
            {
                return row.shape;
            }
        }
        return MouseCursorDefault;
    }
    return MouseCursorDefault;
}

// The cursors are loaded before anything can ask for them. With an engine, QML reaches the
// controller under the context property name.
TMouseCursorController::TMouseCursorController(QQmlEngine* pEngine,
                                               std::shared_ptr<config::TClientOptions> pOptions,
                                               std::shared_ptr<::shared::IClockService> pClock)
    : m_pOptions(std::move(pOptions)), m_pClock(std::move(pClock))
{
    loadCursors();
    if (pEngine != nullptr)
    {
        pEngine->rootContext()->setContextProperty(QStringLiteral("quelmMouseCursorController"), this);
    }
    if (m_pOptions)
    {
        connect(m_pOptions.get(), &config::TClientOptions::generalOptionsChanged, this,
                &TMouseCursorController::loadCursors);
    }
}

TMouseCursorController::~TMouseCursorController() = default;

std::shared_ptr<TMouseCursorController> TMouseCursorController::current()
{
    return currentControllerHolder();
}

void TMouseCursorController::setCurrent(std::shared_ptr<TMouseCursorController> pController)
{
    currentControllerHolder() = std::move(pController);
}

// Without options, picture cursors are used and animation is on. The map is cleared and rebuilt
// from scratch, so a changed option fully replaces the earlier entries.
void TMouseCursorController::loadCursors()
{
    bool systemCursor = false;
    bool animated = true;
    if (m_pOptions && m_pOptions->generalOptions() != nullptr)
    {
        systemCursor = m_pOptions->generalOptions()->systemCursor();
        animated = m_pOptions->generalOptions()->animatedMouseCursor();
    }
    m_Cursors.clear();
    for (const TStillCursorRow& row : StillCursorRows)
    {
        if (systemCursor)
        {
            m_Cursors[row.shape] = stillEntry(QCursor(row.systemShape));
            continue;
        }
        const QPixmap picture(QString::fromLatin1(row.pPath));
        // A picture that fails to load leaves an empty entry, which is filled later.
        m_Cursors[row.shape] =
            picture.isNull() ? TCursorEntry() : stillEntry(QCursor(picture, row.hotSpotX, row.hotSpotY));
    }
    // Must come before the animated rows, which copy the default entry.
    if (m_Cursors[MouseCursorDefault].frames.isEmpty())
    {
        m_Cursors[MouseCursorDefault] = stillEntry(QCursor(Qt::ArrowCursor));
    }
    for (const TAnimatedCursorRow& row : AnimatedCursorRows)
    {
        if (systemCursor)
        {
            m_Cursors[row.shape] =
                row.hasSystemShape ? stillEntry(QCursor(row.systemShape)) : m_Cursors[MouseCursorDefault];
            continue;
        }
        m_Cursors[row.shape] =
            animated ? animatedEntry(QPixmap(QString::fromLatin1(row.pPath)), row.framesPerSecond)
                     : m_Cursors[MouseCursorDefault];
    }
    // Afterwards every entry holds at least one frame; updateCursor relies on this when it indexes
    // frames. The default key exists already, so the lookup inside the loop inserts nothing.
    for (auto& [shape, entry] : m_Cursors)
    {
        if (entry.frames.isEmpty())
        {
            entry = m_Cursors[MouseCursorDefault];
        }
    }
}

// Unknown shapes show the default entry, which loadCursors always creates.
const TMouseCursorController::TCursorEntry& TMouseCursorController::cursorEntry(int Shape) const
{
    const auto entry = m_Cursors.find(Shape);
    return entry != m_Cursors.end() ? entry->second : m_Cursors.at(MouseCursorDefault);
}

// Without a clock the time is 0, which gives frame 0.
void TMouseCursorController::updateCursor()
{
    const int shape = chooseMouseCursorShape(m_State, m_EnteredRegions, m_RegionShapes);
    const TCursorEntry& entry = cursorEntry(shape);
    const std::int64_t now = m_pClock ? m_pClock->getCurrentDateTime().toMSecsSinceEpoch() : 0;
    const int frame = mouseCursorFrameIndex(entry.framesPerSecond, now, entry.frames.size());
    m_ShownShape = shape;
    m_ShownFrameIndex = frame;
    const QCursor& cursor = entry.frames.at(frame);
    // Qt keeps override cursors on a stack. Changing the top one, instead of pushing again, keeps
    // the stack at one entry across calls.
    if (QGuiApplication::overrideCursor() != nullptr)
    {
        QGuiApplication::changeOverrideCursor(cursor);
    }
    else
    {
        QGuiApplication::setOverrideCursor(cursor);
    }
}

// Removes any earlier entry first, so re-entering a region moves it to the top and no region
// appears twice.
void TMouseCursorController::enterRegion(int Region)
{
    m_EnteredRegions.erase(std::remove(m_EnteredRegions.begin(), m_EnteredRegions.end(), Region),
                           m_EnteredRegions.end());
    m_EnteredRegions.push_back(Region);
}

// Removes the region wherever it sits: leaving an outer region while inside an inner one keeps the
// inner one on top. Exiting a region that was never entered does nothing.
void TMouseCursorController::exitRegion(int Region)
{
    const auto entered = std::find(m_EnteredRegions.begin(), m_EnteredRegions.end(), Region);
    if (entered != m_EnteredRegions.end())
    {
        m_EnteredRegions.erase(entered);
    }
}

int TMouseCursorController::currentRegion() const
{
    return m_EnteredRegions.empty() ? MouseCursorRegionNone : m_EnteredRegions.back();
}

// Only stores the shape; it shows on the next updateCursor.
void TMouseCursorController::setCursorShapeForRegion(int Region, int Shape)
{
    m_RegionShapes[Region] = Shape;
}

int TMouseCursorController::cursorShapeForGameAction(
    const std::shared_ptr<input::IGameAction>& pGameAction) const
{
    return cursorShapeForGameActionType(pGameAction);
}

// Each of the four state setters applies the cursor at once.
void TMouseCursorController::setLensHelpActive(bool Active)
{
    m_State.lensHelpActive = Active;
    updateCursor();
}

void TMouseCursorController::setTargetSelectionActive(bool Active)
{
    m_State.targetSelectionActive = Active;
    updateCursor();
}

void TMouseCursorController::setResizeVertical(bool Enabled)
{
    m_State.resizeVertical = Enabled;
    updateCursor();
}

void TMouseCursorController::setPointingHand(bool Enabled)
{
    m_State.pointingHand = Enabled;
    updateCursor();
}

// The region handlers only change the stack; the cursor updates on the next state change.
void TMouseCursorController::onEnterRegion(int Region)
{
    enterRegion(Region);
}

void TMouseCursorController::onExitRegion(int Region)
{
    exitRegion(Region);
}

void TMouseCursorController::onMapWindowEntered()
{
    enterRegion(MouseCursorRegionMapWindow);
}

void TMouseCursorController::onMapWindowExited()
{
    exitRegion(MouseCursorRegionMapWindow);
}

void TMouseCursorController::onMinimapEntered()
{
    enterRegion(MouseCursorRegionMinimap);
}

void TMouseCursorController::onMinimapExited()
{
    exitRegion(MouseCursorRegionMinimap);
}

void TMouseCursorController::onContainerEntered()
{
    enterRegion(MouseCursorRegionContainer);
}

void TMouseCursorController::onContainerExited()
{
    exitRegion(MouseCursorRegionContainer);
}

void TMouseCursorController::onBattleListEntered()
{
    enterRegion(MouseCursorRegionBattleList);
}

void TMouseCursorController::onBattleListExited()
{
    exitRegion(MouseCursorRegionBattleList);
}

void TMouseCursorController::onTutorialOverlayEntered()
{
    enterRegion(MouseCursorRegionTutorialOverlay);
}

void TMouseCursorController::onTutorialOverlayExited()
{
    exitRegion(MouseCursorRegionTutorialOverlay);
}

} // namespace quelm::gamewindow
