/*
 * Names a keyword in a chat with a non-player character as the place an action concerns; the
 * object keeps its own QString of the keyword.
 */
#pragma once

#include "gamemodel/igameactioncontext.h"

#include <QtCore/QString>

namespace quelm::input
{

class TLocationNPCChatKeywordGameActionContext : public IGameActionContext
{
public:
    explicit TLocationNPCChatKeywordGameActionContext(const QString& Keyword) : m_Keyword(Keyword) {}

    std::int32_t getType() const override { return GameActionContextNPCChatKeyword; }

    const QString& getKeyword() const { return m_Keyword; }

private:
    QString m_Keyword;
};

} // namespace quelm::input
