#pragma once

#include "input/keyboardkey.h"
#include "shared/durations.h"

#include <QtCore/QObject>

#include <list>
#include <optional>
#include <vector>

namespace quelm::input
{

// The movement-relevant keys held now: at most one tracked key that is not a modifier, the one
// pressed last, followed by the modifiers held at that moment. Releasing any tracked key releases
// them all. GUI thread only.
class TKeyboardStatusStorage : public QObject
{
    Q_OBJECT

public:
    TKeyboardStatusStorage();
    ~TKeyboardStatusStorage() override;

    virtual bool isKeyPressed(const TKeyboardKey& Key) const;
    virtual void onKeyPressed(int Key, bool Keypad, Qt::KeyboardModifiers Modifiers);
    virtual void onKeyReleased(int Key, bool Keypad, Qt::KeyboardModifiers Modifiers);
    // The most recently added held key that is in Keys.
    virtual std::optional<TKeyboardKey> getFirstPressedKey(const std::vector<TKeyboardKey>& Keys) const;
    virtual void releaseAllKeys();
    virtual void setTrackedKeys(const std::vector<TKeyboardKey>& Keys);

signals:
    void changed();
    void checkForChangeAfterDelay(::shared::TMilliseconds DelayMillis);

public slots:
    void onApplicationStateChanged(Qt::ApplicationState NewState);

private:
    bool isTracked(const TKeyboardKey& Key) const;

    std::list<TKeyboardKey> m_HeldKeys;
    std::vector<TKeyboardKey> m_TrackedKeys;
};

} // namespace quelm::input
