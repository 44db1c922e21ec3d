/*
 * Checks the server's hint number and re-emits it as a show-hint action with a zero-based dialog
 * index.
 */
#include "tutorial/tutorialprotocolmessagehandler.h"

#include "gamemodel/gameactionshowtutorialhint.h"

namespace quelm::tutorial
{

namespace
{

// The server numbers the hint dialogs from 1; the client from 0.
constexpr quint32 FirstHintID = 1;
constexpr quint32 LastHintID = 6;

} // namespace

void TTutorialProtocolMessageHandler::handleTutorialHintMessage(
    quelm::protobuf::protocol::GameserverMessageTutorialHint TutorialHintMessage)
{
    const quint32 hintID = TutorialHintMessage.hint_id();
    // An id outside the range is dropped without a signal; id 3, for example, becomes dialog index
    // 2.
    if (hintID < FirstHintID || hintID > LastHintID)
    {
        return;
    }
    emit publishGameAction(std::make_shared<input::TGameActionShowTutorialHint>(
        static_cast<std::int32_t>(hintID - FirstHintID)));
}

} // namespace quelm::tutorial
