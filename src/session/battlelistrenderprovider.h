#pragma once

#include "session/battlelistentry.h"

#include <QtCore/QObject>

#include <memory>
#include <set>

namespace quelm::worldmap
{
class TWorldMapViewport;
}

namespace quelm::creatures
{

class TCreatureStorage;

// The creatures of the battle list, read from the creature storage within the viewport. The
// session makes it in its render-provider step and hands it to the battle list's controller and
// game-action handler.
class TBattleListRenderProvider : public QObject
{
    Q_OBJECT

public:
    TBattleListRenderProvider(std::shared_ptr<TCreatureStorage> pCreatureStorage,
                              std::shared_ptr<worldmap::TWorldMapViewport> pViewport);
    ~TBattleListRenderProvider() override;

    std::shared_ptr<TCreatureStorage> creatureStorage() const;
    std::shared_ptr<worldmap::TWorldMapViewport> viewport() const;

    // One row per visible creature but the player, in creature id order. A creature that comes
    // into view gets a new stamp, so it is younger than every creature that stayed.
    virtual TBattleListEntries buildEntries();

private:
    std::shared_ptr<TCreatureStorage> m_pCreatureStorage;
    std::shared_ptr<worldmap::TWorldMapViewport> m_pViewport;
    std::set<quint32> m_KnownCreatureIds;
};

} // namespace quelm::creatures
