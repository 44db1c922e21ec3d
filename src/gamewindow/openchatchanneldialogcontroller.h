#pragma once

#include "gamemodel/chatchannelidentifierbase.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "shared/lastperturn.h"

#include <QtCore/QStringList>

#include <memory>

namespace quelm::gamewindow
{

// The dialog in which the player picks one of the channels the server offers, or names a player
// to open a private channel with.
class TOpenChatChannelDialogController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TOpenChatChannelDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem,
                                     QObject* pParent = nullptr);

    void loadDialogQuickItem() override;
    virtual void showDialog(const quelm::chat::TChatChannelIdentifierList& Channels);
    // For the server's lists: shown when the event loop turns again, only the last of a turn's, so
    // that a burst fills the list once. A close before then drops it.
    void showDialogOncePerTurn(const quelm::chat::TChatChannelIdentifierList& Channels);
    void closeDialog() override;
    const QStringList& channelNames() const { return m_ChannelNames; }

signals:
    void requestOpenChanel(const std::shared_ptr<quelm::chat::TChatChannelIdentifierBase>& pChannelToOpen);

public slots:
    void onCancelClicked();
    virtual void onControllerFinished();
    void onOpenChannelFromList(int rowIndex);
    void onOpenPrivateChannelTo(const QString& Recipient);

private:
    chat::TChatChannelIdentifierList m_Channels;
    QStringList m_ChannelNames;
    ::shared::TLastPerTurn<chat::TChatChannelIdentifierList> m_ChannelsOfTurn{
        [this](const chat::TChatChannelIdentifierList& Channels) { showDialog(Channels); }};
};

} // namespace quelm::gamewindow
