#pragma once

#include "gamemodel/inspectobjectdata.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "shared/lastperturn.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QList>
#include <QtCore/QUrl>

#include <memory>
#include <vector>

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::game
{
class IGameSession;
class TGameProtocolMessageHandler;
} // namespace quelm::game

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

class TInspectObjectQMLData;

// What the object and the player inspection share: the server's entries as data objects that the
// document lists, their animation, closing, and the way into the clipboard. Of the inspections the
// server sends in one turn of the event loop only the last is shown, when the loop turns again.
class TInspectDialogControllerBase : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> inspectObjectList READ inspectObjectList NOTIFY inspectObjectListChanged)
    Q_PROPERTY(bool clientSettingSmoothFiltering READ clientSettingSmoothFiltering CONSTANT)

public:
    ~TInspectDialogControllerBase() override;

    void loadDialogQuickItem() override;
    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void updateSprites(qint64 CurrentTimeMilliseconds);

    QList<QObject*> inspectObjectList() const { return m_InspectObjectList; }
    bool clientSettingSmoothFiltering() const;

signals:
    void dialogClosed();
    void inspectObjectListChanged();
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    void showDialog(std::vector<quelm::gamewindow::TInspectObjectData> Entries);
    void closeDialog() override;
    void okButtonClicked();

protected:
    TInspectDialogControllerBase(QUrl DocumentUrl, std::shared_ptr<config::TClientOptions> pClientOptions,
                                 QQmlEngine* pEngine, QQuickItem* pParentItem);

    virtual void connectToInspection(game::TGameProtocolMessageHandler& Handler) = 0;
    // Where the session's inspections arrive.
    void receiveInspection(std::vector<TInspectObjectData> Entries);
    // The data objects the document lists for the entries.
    virtual QList<QObject*> makeInspectObjects(const std::vector<TInspectObjectData>& Entries) const = 0;
    void publishClipboardText(const QString& Text);

    ::shared::ZOvConnectionManager m_Connections;

private:
    void clearInspectObjectList();

    QUrl m_DocumentUrl;
    std::shared_ptr<config::TClientOptions> m_pClientOptions;
    std::shared_ptr<game::IGameSession> m_pGameSession;
    QList<QObject*> m_InspectObjectList;
    ::shared::TLastPerTurn<std::vector<TInspectObjectData>> m_ShowReceived{
        [this](std::vector<TInspectObjectData> Entries) { showDialog(std::move(Entries)); }};
};

} // namespace quelm::gamewindow
