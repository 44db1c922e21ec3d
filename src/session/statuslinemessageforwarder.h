#pragma once

#include "input/istatuslinemessagetarget.h"

#include <memory>

namespace quelm::chat
{
class TTextStorage;
}

namespace quelm::game
{

// The session's text storage as the place where the movement handler shows why a walk is refused.
class TStatusLineMessageForwarder : public input::IStatusLineMessageTarget
{
public:
    explicit TStatusLineMessageForwarder(std::shared_ptr<chat::TTextStorage> pTextStorage);

    void setStatusLineMessage(const QString& Text, const QColor& Color) override;

private:
    std::shared_ptr<chat::TTextStorage> m_pTextStorage;
};

} // namespace quelm::game
