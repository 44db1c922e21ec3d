/*
 * Holds the name shared by all channel identifiers and decides when two identifiers mean the same
 * channel. The kinds must agree first, then the data of that kind decides. isClosable keeps local
 * chat and the server log open.
 */
#include "gamemodel/chatchannelidentifierbase.h"

#include "gamemodel/channelidchatchannelidentifier.h"

namespace quelm::chat
{

TChatChannelIdentifierBase::TChatChannelIdentifierBase(const QString& Name) : m_Name(Name) {}

QString TChatChannelIdentifierBase::name() const
{
    return m_Name;
}

bool operator==(const TChatChannelIdentifierBase& Left, const TChatChannelIdentifierBase& Right)
{
    const int32_t kind = Left.kind();
    // Differing kinds never match, so the switch below only sees pairs of one kind.
    if (kind != Right.kind())
    {
        return false;
    }
    switch (kind)
    {
    case TChatChannelIdentifierBase::ChannelIDKind:
    {
        // Every kind-3 identifier is a channel-id identifier; the cast only fails for a foreign class
        // that claims the kind, which then equals nothing.
        const auto* pLeft = dynamic_cast<const TChannelIDChatChannelIdentifier*>(&Left);
        const auto* pRight = dynamic_cast<const TChannelIDChatChannelIdentifier*>(&Right);
        if (pLeft == nullptr || pRight == nullptr)
        {
            return false;
        }
        // Both the id and the name must agree: channel 12 named A differs from channel 12 named B.
        return pLeft->channelID() == pRight->channelID() && Left.name() == Right.name();
    }
    case TChatChannelIdentifierBase::MessageToKind:
    case TChatChannelIdentifierBase::OwnPrivateChannelToOpenKind:
        return Left.name() == Right.name();
    default:
        // Local chat, server log, NPC chat, loot and unlisted kinds: the same kind alone makes two
        // identifiers equal, whatever their names.
        return true;
    }
}

bool operator!=(const TChatChannelIdentifierBase& Left, const TChatChannelIdentifierBase& Right)
{
    return !(Left == Right);
}

bool isClosable(const TChatChannelIdentifierBase& Identifier)
{
    const int32_t kind = Identifier.kind();
    return kind != TChatChannelIdentifierBase::LocalChatKind &&
           kind != TChatChannelIdentifierBase::ServerLogKind;
}

} // namespace quelm::chat
