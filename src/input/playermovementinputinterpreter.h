#pragma once

#include "input/keyboardkey.h"

#include <QtCore/QObject>

#include <array>
#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::input
{

class IChatModeSource;
class TKeyboardStatusStorage;

// Which movement keys are held: the built-in arrow and keypad keys of each direction plus the
// single keys bound to the movement hotkey actions of the current set and chat mode.
class TPlayerMovementInputInterpreter : public QObject
{
    Q_OBJECT

public:
    // The lists in the order of the all-movement list.
    enum EDirectionList : std::size_t
    {
        ListWest,
        ListEast,
        ListNorth,
        ListSouth,
        ListNorthWest,
        ListNorthEast,
        ListSouthWest,
        ListSouthEast,
        DirectionListCount
    };

    TPlayerMovementInputInterpreter(std::shared_ptr<TKeyboardStatusStorage> pKeyboardStatusStorage,
                                    std::shared_ptr<config::TClientOptions> pOptions,
                                    std::shared_ptr<IChatModeSource> pChatModeManager);
    ~TPlayerMovementInputInterpreter() override;

    virtual bool isAnyMovementKeyActive() const;
    virtual bool isGoNorthActive() const;
    virtual bool isGoEastActive() const;
    virtual bool isGoSouthActive() const;
    virtual bool isGoWestActive() const;
    virtual bool isGoNorthEastActive() const;
    virtual bool isGoSouthEastActive() const;
    virtual bool isGoSouthWestActive() const;
    virtual bool isGoNorthWestActive() const;
    virtual bool isRotateNorthActive() const;
    virtual bool isRotateEastActive() const;
    virtual bool isRotateSouthActive() const;
    virtual bool isRotateWestActive() const;

public slots:
    void onHotkeyOptionsChanged();

private:
    bool isModifierHeld() const;
    bool isHeldKeyIn(EDirectionList List) const;
    bool isGoActive(EDirectionList List) const;
    bool isRotateActive(EDirectionList List) const;
    bool passesTurnModifierTest() const;

    std::shared_ptr<TKeyboardStatusStorage> m_pKeyboardStatusStorage;
    std::shared_ptr<config::TClientOptions> m_pOptions;
    std::shared_ptr<IChatModeSource> m_pChatModeManager;
    std::array<std::vector<TKeyboardKey>, DirectionListCount> m_DirectionKeys;
    std::vector<TKeyboardKey> m_AllMovementKeys;
};

} // namespace quelm::input
