#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace quelm::chat
{

// The polymorphic key of a chat channel: the kind tells which sort of channel it is, the data of the
// concrete class tells two channels of the same kind apart. Identifiers are compared with operator==,
// never by address.
class TChatChannelIdentifierBase
{
public:
    static constexpr int32_t LocalChatKind = 0;
    static constexpr int32_t ServerLogKind = 1;
    static constexpr int32_t NpcChatKind = 2;
    static constexpr int32_t ChannelIDKind = 3;
    static constexpr int32_t MessageToKind = 4;
    static constexpr int32_t OwnPrivateChannelToOpenKind = 5;
    static constexpr int32_t LootKind = 6;

    explicit TChatChannelIdentifierBase(const QString& Name = QString());
    virtual ~TChatChannelIdentifierBase() = default;

    // The display name; the fixed kinds show a translated name instead of the stored one.
    virtual QString name() const;
    virtual int32_t kind() const = 0;

protected:
    TChatChannelIdentifierBase(const TChatChannelIdentifierBase&) = default;
    TChatChannelIdentifierBase& operator=(const TChatChannelIdentifierBase&) = default;

private:
    QString m_Name;
};

using TChatChannelIdentifierList = std::vector<std::shared_ptr<TChatChannelIdentifierBase>>;

bool operator==(const TChatChannelIdentifierBase& Left, const TChatChannelIdentifierBase& Right);
bool operator!=(const TChatChannelIdentifierBase& Left, const TChatChannelIdentifierBase& Right);

// Local chat and the server log stay open for the whole session.
bool isClosable(const TChatChannelIdentifierBase& Identifier);

} // namespace quelm::chat
