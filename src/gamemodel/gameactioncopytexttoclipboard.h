/*
 * Base for every action that copies a string. A subclass picks the type code and the text, and
 * handlers read both back unchanged.
 */
#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionCopyTextToClipboard : public IGameAction
{
public:
    // Both values are stored as given; an empty Text is kept as is.
    TGameActionCopyTextToClipboard(std::int32_t Type, const QString& Text) : m_Type(Type), m_Text(Text) {}

    std::int32_t getType() const override { return m_Type; }

    // The returned reference is valid only while this action object lives.
    const QString& getText() const { return m_Text; }

private:
    std::int32_t m_Type;
    QString m_Text;
};

} // namespace quelm::input
