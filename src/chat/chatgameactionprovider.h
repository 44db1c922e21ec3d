/*
 * Declares the provider of chat context-menu actions. Both list builders are virtual so a subclass
 * can change the menus, and setCanReportBugs switches the typo report on.
 */
#pragma once

#include "chat/chatentry.h"
#include "gamemodel/chatchannelidentifierbase.h"
#include "gamemodel/gameactionlist.h"

#include <QString>

#include <memory>

namespace quelm::input
{
class TGenericChatGameActionProvider;
}

namespace quelm::chat
{

class TChatChannelStorage;

// The context menus of a chat tab and of a chat line.
class TChatGameActionProvider
{
public:
    // The generic provider may be null. The storage is used without a check.
    TChatGameActionProvider(
        const std::shared_ptr<TChatChannelStorage>& pChatChannelStorage,
        const std::shared_ptr<input::TGenericChatGameActionProvider>& pGenericChatProvider);
    virtual ~TChatGameActionProvider() = default;

    virtual input::TGameActionList
    gameActionsForChatChannel(const std::shared_ptr<TChatChannelIdentifierBase>& pIdentifier) const;
    virtual input::TGameActionList gameActionsForChatEntry(const QString& DisplayedText,
                                                           const TChatEntry& Entry, bool ChannelHasSelection,
                                                           const QString& OwnName,
                                                           bool ShownInHelpChannel) const;
    void setCanReportBugs(bool CanReportBugs);

private:
    std::shared_ptr<TChatChannelStorage> m_pChatChannelStorage;
    std::shared_ptr<input::TGenericChatGameActionProvider> m_pGenericChatProvider;
    // Off by default, so no typo report appears until setCanReportBugs(true) is called.
    bool m_CanReportBugs = false;
};

} // namespace quelm::chat
