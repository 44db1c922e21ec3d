#pragma once

#include <QtCore/QObject>
#include <QtGui/QKeySequence>

namespace quelm::input
{

// Application event filter used while a new hotkey is recorded: every key press becomes a key
// sequence and goes no further.
class TRecordKeyboardShortcutHandler : public QObject
{
    Q_OBJECT

public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    void shortcutPressed(QKeySequence KeySequence);
};

} // namespace quelm::input
