/*
 * Holds a text and a colour under a type the caller chooses, so one class serves several message
 * kinds.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"

#include <QtCore/QString>
#include <QtGui/QColor>

namespace quelm::input
{

class TGameActionAddTextMessage : public TGameActionSimple
{
public:
    // There is no default colour here; callers pass one, such as defaultMessageColor().
    TGameActionAddTextMessage(std::int32_t Type, const QString& Text, const QColor& Color)
        : TGameActionSimple(Type), m_Text(Text), m_Color(Color)
    {
    }

    const QString& getText() const { return m_Text; }
    const QColor& getColor() const { return m_Color; }

private:
    QString m_Text;
    QColor m_Color;
};

} // namespace quelm::input
