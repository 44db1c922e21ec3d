#pragma once

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::game
{
class TPremiumTimeStorage;
}

namespace quelm::creatures
{

class TVipStorage;

// The game actions that the VIP widget binds to clicks and shows in its context menus.
class TVipWidgetGameActionProvider
{
public:
    using TGameActions = std::vector<std::shared_ptr<input::IGameAction>>;

    explicit TVipWidgetGameActionProvider(std::shared_ptr<TVipStorage> pVipStorage);
    virtual ~TVipWidgetGameActionProvider();

    virtual TGameActions gameActionsForWidget(bool OfflineHidden, bool GroupsHidden) const;
    virtual TGameActions gameActionsForVip(const QString& Name, const QString& GroupName, bool OfflineHidden,
                                           bool GroupsHidden) const;
    // Groups are for premium accounts only: without a premium time storage, or on a free account,
    // there is nothing to offer.
    virtual TGameActions gameActionsForGroup(const QString& GroupName) const;
    virtual void setPremiumTimeStorage(std::shared_ptr<game::TPremiumTimeStorage> pPremiumTimeStorage);

private:
    std::shared_ptr<TVipStorage> m_pVipStorage;
    std::shared_ptr<game::TPremiumTimeStorage> m_pPremiumTimeStorage;
};

} // namespace quelm::creatures
