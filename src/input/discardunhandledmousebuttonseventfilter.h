#pragma once

#include <QtCore/QObject>

namespace quelm::input
{

// The game knows only the left and the right button: a mouse event that carries any other button
// is replaced by the same event with the other buttons taken out.
class TDiscardUnhandledMouseButtonsEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static constexpr Qt::MouseButtons HandledButtons = Qt::LeftButton | Qt::RightButton;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
};

} // namespace quelm::input
