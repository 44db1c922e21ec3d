#pragma once

#include <QtCore/QObject>
#include <QtGui/QKeySequence>

#include <set>

namespace quelm::input
{

// Application event filter that recognises the bound key sequences among key presses and takes
// them out of the event stream.
class TKeyboardShortcutHandlerEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void setKeySequences(std::set<QKeySequence> KeySequences);
    const std::set<QKeySequence>& keySequences() const { return m_KeySequences; }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    void shortcutPressed(QKeySequence KeySequence, bool IsAutoRepeat);

private:
    std::set<QKeySequence> m_KeySequences;
};

} // namespace quelm::input
