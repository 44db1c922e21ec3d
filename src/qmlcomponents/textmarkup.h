#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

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
};

} // namespace quelm::qmlcomponents
