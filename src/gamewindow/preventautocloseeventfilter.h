#pragma once

#include <QtCore/QObject>

namespace quelm::gamewindow
{

// Reports every key, wheel and mouse-button event it sees, without consuming any.
class TPreventAutoCloseEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    void preventAutoClose();
};

} // namespace quelm::gamewindow
