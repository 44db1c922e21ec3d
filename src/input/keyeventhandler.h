#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{

class TKeyboardStatusStorage;

// Application event filter that feeds every key press and release into the keyboard status and
// lets the event pass on.
class TKeyEventHandler : public QObject
{
    Q_OBJECT

public:
    explicit TKeyEventHandler(std::shared_ptr<TKeyboardStatusStorage> pKeyboardStatusStorage);
    ~TKeyEventHandler() override;

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

    const std::shared_ptr<TKeyboardStatusStorage>& keyboardStatusStorage() const
    {
        return m_pKeyboardStatusStorage;
    }

private:
    std::shared_ptr<TKeyboardStatusStorage> m_pKeyboardStatusStorage;
};

} // namespace quelm::input
