#pragma once

#include <QtCore/QObject>

#include <memory>

namespace quelm::input
{

class TPlayerMovementInputInterpreter;
class TPlayerMovementIntent;

// Derives the movement intent from the held movement keys and tells whether it changed.
class TKeyboardInputToGameActionConverter : public QObject
{
    Q_OBJECT

public:
    explicit TKeyboardInputToGameActionConverter(
        std::shared_ptr<TPlayerMovementInputInterpreter> pInterpreter);
    ~TKeyboardInputToGameActionConverter() override;

    virtual std::shared_ptr<TPlayerMovementIntent> getMovementIntent();
    virtual std::shared_ptr<TPlayerMovementIntent> currentMovementIntent() const;
    // The new intent when its type, or the direction of a step or turn, differs; else empty.
    virtual std::shared_ptr<TPlayerMovementIntent> getMovementIntentIfChanged();

private:
    std::shared_ptr<TPlayerMovementInputInterpreter> m_pInterpreter;
    std::shared_ptr<TPlayerMovementIntent> m_pCurrentIntent;
};

} // namespace quelm::input
