#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::gamewindow
{

// One icon of the player's state row: its picture and its tooltip.
class TStateQMLInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imageSource READ imageSource CONSTANT)
    Q_PROPERTY(QString tooltip READ tooltip CONSTANT)

public:
    TStateQMLInfo(QString ImageSource, QString Tooltip);
    ~TStateQMLInfo() override;

    QString imageSource() const { return m_ImageSource; }
    QString tooltip() const { return m_Tooltip; }

private:
    QString m_ImageSource;
    QString m_Tooltip;
};

} // namespace quelm::gamewindow
