/*
 * Shows the dialog for opening a chat channel and reports the chosen channel through
 * requestOpenChanel. showDialog keeps the channel list and fills the document's channelsModel with
 * their names in the same order, so a row index picks the matching channel. showDialogOncePerTurn
 * hands lists to m_ChannelsOfTurn, whose callback calls showDialog with the last list posted.
 * showDialog and closeDialog both cancel a list still waiting, so a close or a direct show is
 * never undone by a late one.
 */
#include "gamewindow/openchatchanneldialogcontroller.h"

#include "gamemodel/messagetochatchannelidentifier.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{
// Document created by loadDialogQuickItem.
const QUrl OpenChatChannelDialogUrl(QStringLiteral("qrc:/qml/OpenChatChannelDialog.qml"));
}

TOpenChatChannelDialogController::TOpenChatChannelDialogController(QQmlEngine* pEngine,
                                                                   QQuickItem* pParentItem, QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent)
{
}

void TOpenChatChannelDialogController::loadDialogQuickItem()
{
    createDialogDocument(OpenChatChannelDialogUrl);
}

void TOpenChatChannelDialogController::showDialog(const quelm::chat::TChatChannelIdentifierList& Channels)
{
    // Shown now, the list replaces one that waits for the next turn.
    m_ChannelsOfTurn.cancel();
    // The document is created first because m_pDialogItem is used right after.
    loadDialogQuickItem();
    m_Channels = Channels;
    m_ChannelNames.clear();
    for (const auto& pChannel : m_Channels)
    {
        // A null channel gets an empty name so names stay index-aligned with m_Channels.
        m_ChannelNames << (pChannel ? pChannel->name() : QString());
    }
    m_pDialogItem->setProperty("channelsModel", m_ChannelNames);
    show();
}

void TOpenChatChannelDialogController::showDialogOncePerTurn(const chat::TChatChannelIdentifierList& Channels)
{
    m_ChannelsOfTurn.post(Channels);
}

void TOpenChatChannelDialogController::closeDialog()
{
    // Dropping the waiting list keeps a closed dialog from reopening at the next turn.
    m_ChannelsOfTurn.cancel();
    TDialogControllerBase::closeDialog();
}

void TOpenChatChannelDialogController::onCancelClicked()
{
    closeDialog();
    emit abort();
}

void TOpenChatChannelDialogController::onControllerFinished()
{
    destroyDialogQuickItem();
}

void TOpenChatChannelDialogController::onOpenChannelFromList(int rowIndex)
{
    // Row indexes from the document outside m_Channels are ignored.
    if (rowIndex < 0 || rowIndex >= int(m_Channels.size()))
    {
        return;
    }
    const auto pChannel = m_Channels.at(std::size_t(rowIndex));
    closeDialog();
    emit requestOpenChanel(pChannel);
}

void TOpenChatChannelDialogController::onOpenPrivateChannelTo(const QString& Recipient)
{
    closeDialog();
    // The recipient text is wrapped in a new private channel identifier as given.
    emit requestOpenChanel(std::make_shared<chat::TMessageToChatChannelIdentifier>(Recipient));
}

} // namespace quelm::gamewindow
