#pragma once

#include "gamemodel/chatchannelidentifierbase.h"
#include "gamewindow/dialogcontrollerbase.h"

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
};

} // namespace quelm::gamewindow
