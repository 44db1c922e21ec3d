#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace quelm::qmlcomponents
{

// What documents use to place a server's or another player's text inside one of our own marked-up
// catalogue texts: the same escaping the native side uses.
class TTextMarkup : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE QString escaped(const QString& Text) const;
    // Fills the text's placeholders in one pass, the lowest-numbered one with the first value and so
    // on, as QString::arg with several arguments does: a name that holds "%1" itself stays as it is
    // instead of taking the value meant for a later placeholder, as it would in chained arg calls.
    Q_INVOKABLE QString withArguments(const QString& Text, const QVariantList& Values) const;
    // The first of a text's length variants (joined by U+009C), the full wording a sentence needs;
    // only a plain label picks the variant that fits by itself.
    Q_INVOKABLE QString firstLengthVariant(const QString& Text) const;
};

} // namespace quelm::qmlcomponents
