/*
 * Checks how the chat mode manager moves its integer chat mode among 0, 1 and 2 through direct
 * calls, game actions and a session disconnect. Each table row resets the mode before every call,
 * so all three transitions start from the same value. The signal test counts chatModeChanged
 * emissions. The action test sends switch actions, an unrelated action and a null pointer, and
 * expects only valid switches to take effect; a disconnect drops mode 2 to 0 but leaves mode 1
 * alone.
 */
#include "chat/chatmodemanager.h"
#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactionswitchchatmode.h"

#include <gtest/gtest.h>

using quelm::chat::TChatModeManager;
using quelm::input::TGameActionSwitchChatMode;

namespace
{

TEST(ChatModeManagerTest, ToggleLeaveAndSwitchOn)
{
    struct TRow
    {
        int32_t From;
        int32_t Toggled;
        int32_t LeftTemporary;
        int32_t SwitchedOnIfOff;
    };
    // Read across a row: from 0, toggling and switching on both give 1. From 1, toggling gives 0.
    // From 2, toggling and leaving the temporary mode give 0, while switching on keeps 2.
    for (const TRow& row : {TRow{0, 1, 0, 1}, TRow{1, 0, 1, 1}, TRow{2, 0, 0, 2}})
    {
        TChatModeManager manager;
        manager.setChatMode(row.From);
        manager.toggleChatMode();
        EXPECT_EQ(manager.chatMode(), row.Toggled) << row.From;
        manager.setChatMode(row.From);
        manager.leaveTemporaryChatMode();
        EXPECT_EQ(manager.chatMode(), row.LeftTemporary) << row.From;
        manager.setChatMode(row.From);
        manager.switchChatModeOnIfOff();
        EXPECT_EQ(manager.chatMode(), row.SwitchedOnIfOff) << row.From;
    }
}

TEST(ChatModeManagerTest, ReportsOnlyChanges)
{
    TChatModeManager manager;
    int changes = 0;
    QObject::connect(&manager, &TChatModeManager::chatModeChanged, [&] { ++changes; });
    // Setting 0 on a fresh manager emits nothing, which shows that a new manager starts in mode 0.
    manager.setChatMode(0);
    manager.setChatMode(1);
    manager.setChatMode(1);
    EXPECT_EQ(changes, 1);
}

TEST(ChatModeManagerTest, SwitchActionsAndDisconnect)
{
    TChatModeManager manager;
    manager.handleGameAction(std::make_shared<TGameActionSwitchChatMode>(1));
    manager.handleGameAction(std::make_shared<TGameActionSwitchChatMode>(2));
    EXPECT_EQ(manager.chatMode(), 1) << "one-message mode only from off";
    manager.onCurrentGamesessionDisconnected();
    EXPECT_EQ(manager.chatMode(), 1);
    manager.handleGameAction(std::make_shared<TGameActionSwitchChatMode>(0));
    manager.handleGameAction(std::make_shared<TGameActionSwitchChatMode>(2));
    EXPECT_EQ(manager.chatMode(), 2);
    // Mode 7 is outside the values the manager takes and is ignored, as are the simple action and
    // the null pointer after it.
    manager.handleGameAction(std::make_shared<TGameActionSwitchChatMode>(7));
    manager.handleGameAction(std::make_shared<quelm::input::TGameActionSimple>(51));
    manager.handleGameAction(nullptr);
    EXPECT_EQ(manager.chatMode(), 2);
    manager.onCurrentGamesessionDisconnected();
    EXPECT_EQ(manager.chatMode(), 0);
}

} // namespace
