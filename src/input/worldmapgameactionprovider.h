#pragma once

#include "gamemodel/gameactionlist.h"

#include <QtCore/QPoint>

#include <memory>

namespace quelm::appearances
{
class TWorldMapAppearanceInstance;
}

namespace quelm::input
{
class TGenericObjectGameActionProvider;
}

namespace quelm::worldmap
{

class TWorldMapPicker;
class TWorldMapStorage;

// Turns a point of the world-map view into every game action that makes sense there, with exactly
// one smart click, and tells which map object an action would act on so that it can be
// highlighted under the mouse. Lives as long as the game session.
class TWorldMapGameActionProvider
{
public:
    TWorldMapGameActionProvider(std::shared_ptr<TWorldMapPicker> pPicker,
                                std::shared_ptr<input::TGenericObjectGameActionProvider> pObjectProvider);
    virtual ~TWorldMapGameActionProvider();

    // The actions at a map pixel position, in the order the click rules and the context menu read
    // them. Passes on the std::logic_error of the object provider for an appearance whose default
    // action it does not know.
    virtual input::TGameActionList gameActionsAt(const QPoint& Point) const;

    // The map object the action acts on, or null. The pointer belongs to the storage (or to the
    // creature) and is valid until the map changes.
    const appearances::TWorldMapAppearanceInstance*
    highlightTargetOfGameAction(const std::shared_ptr<input::IGameAction>& pGameAction,
                                const TWorldMapStorage& Storage) const;

    // Set from the server's setting; the report-map-bug action is offered only while it is on.
    void setCanReportBugs(bool CanReportBugs) { m_CanReportBugs = CanReportBugs; }
    bool canReportBugs() const { return m_CanReportBugs; }

private:
    std::shared_ptr<TWorldMapPicker> m_pPicker;
    std::shared_ptr<input::TGenericObjectGameActionProvider> m_pObjectProvider;
    bool m_CanReportBugs = false;
};

} // namespace quelm::worldmap
