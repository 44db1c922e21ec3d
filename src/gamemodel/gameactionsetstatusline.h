/*
 * Asks the status line to show a text in a chosen colour under the fixed code
 * GameActionSetStatusLine; the free helper below builds one in the default message colour, so
 * callers need not look that colour up.
 */
#pragma once

#include "gamemodel/defaultmessagecolor.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <memory>

namespace quelm::input
{

class TGameActionSetStatusLine : public IGameAction
{
public:
    TGameActionSetStatusLine(const QString& Text, const QColor& Color) : m_Text(Text), m_Color(Color) {}

    std::int32_t getType() const override { return GameActionSetStatusLine; }

    const QString& getText() const { return m_Text; }
    const QColor& getColor() const { return m_Color; }

private:
    QString m_Text;
    QColor m_Color;
};

// A status-line action in the default message colour.
inline std::shared_ptr<TGameActionSetStatusLine> makeStatusLineGameAction(const QString& Text)
{
    return std::make_shared<TGameActionSetStatusLine>(Text, defaultMessageColor());
}

} // namespace quelm::input
