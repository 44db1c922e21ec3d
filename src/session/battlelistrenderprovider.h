#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::worldmap
{
class TWorldMapViewport;
}

namespace quelm::creatures
{

class TCreatureStorage;

// The creatures of the battle list, read from the creature storage within the viewport. The
// session makes it in its render-provider step and hands it to the battle list's controller and
// game-action handler; the list's rows are the sidebar's to compute.
class TBattleListRenderProvider : public QObject
{
    Q_OBJECT

public:
    TBattleListRenderProvider(std::shared_ptr<TCreatureStorage> pCreatureStorage,
                              std::shared_ptr<worldmap::TWorldMapViewport> pViewport);
    ~TBattleListRenderProvider() override;

    std::shared_ptr<TCreatureStorage> creatureStorage() const;
    std::shared_ptr<worldmap::TWorldMapViewport> viewport() const;

private:
    std::shared_ptr<TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<worldmap::TWorldMapViewport> m_pViewport;
};

} // namespace quelm::creatures
