#pragma once

#include <QtCore/QObject>

namespace quelm::input
{

// Swallows every key press while a context menu or a blocking tutorial hint is up; Escape is
// still announced so that the menu can close.
class TDiscardAllKeyboardInputAndSignalEscapePressedEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    void escapePressed();
};

} // namespace quelm::input
