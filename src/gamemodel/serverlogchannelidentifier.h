/*
 * Identifies the server log chat channel: a fixed translated name and ServerLogKind as its kind.
 */
#pragma once

#include "gamemodel/chatchannelidentifierbase.h"

namespace quelm::chat
{

class TServerLogChannelIdentifier : public TChatChannelIdentifierBase
{
public:
    TServerLogChannelIdentifier() = default;

    QString name() const override;
    int32_t kind() const override { return ServerLogKind; }
};

} // namespace quelm::chat
