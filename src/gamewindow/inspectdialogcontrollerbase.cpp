/*
 * Turns the server's inspection entries into data objects for a dialog document and owns them
 * while the dialog shows them. setGameSession hands the session's message handler to the
 * subclass's connectToInspection, whose connection feeds receiveInspection, which posts the
 * entries to m_ShowReceived. showDialog then closes any open dialog, builds the list with
 * makeInspectObjects, notifies the document, loads it and shows it. The objects in the list are
 * deleted by clearInspectObjectList after the document has been told the list is empty, or by the
 * destructor.
 */
#include "gamewindow/inspectdialogcontrollerbase.h"

#include "config/clientoptions.h"
#include "gamemodel/gameactioncopytrustedtexttoclipboard.h"
#include "gamewindow/inspectobjectqmldata.h"
#include "session/gameprotocolmessagehandler.h"
#include "session/igamesession.h"

namespace quelm::gamewindow
{

TInspectDialogControllerBase::TInspectDialogControllerBase(
    QUrl DocumentUrl, std::shared_ptr<config::TClientOptions> pClientOptions, QQmlEngine* pEngine,
    QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem), m_DocumentUrl(std::move(DocumentUrl)),
      m_pClientOptions(std::move(pClientOptions))
{
}

TInspectDialogControllerBase::~TInspectDialogControllerBase()
{
    // The connections are cut first so no inspection reaches a controller being destroyed; the
    // quick item goes before qDeleteAll so the document no longer refers to the objects when they
    // are freed.
    m_Connections.disconnectAll();
    destroyDialogQuickItem();
    qDeleteAll(m_InspectObjectList);
}

void TInspectDialogControllerBase::loadDialogQuickItem()
{
    createDialogDocument(m_DocumentUrl);
}

void TInspectDialogControllerBase::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // A show still posted from the old session is dropped, the open dialog and its objects go, and
    // the old handler's connections are cut before a new handler is connected; a null session
    // leaves the controller with no connection.
    m_ShowReceived.cancel();
    closeDialog();
    m_Connections.disconnectAll();
    m_pGameSession = std::move(pGameSession);
    if (m_pGameSession)
    {
        if (const auto pHandler = m_pGameSession->getGameProtocolMessageHandler())
        {
            connectToInspection(*pHandler);
        }
    }
}

bool TInspectDialogControllerBase::clientSettingSmoothFiltering() const
{
    // Smooth filtering follows the antialiasing option and is off without options; the property is
    // CONSTANT, so the document reads it once.
    return m_pClientOptions && m_pClientOptions->graphicsOptions().antialiasing;
}

void TInspectDialogControllerBase::showDialog(std::vector<TInspectObjectData> Entries)
{
    // Closing first deletes the previous objects and emits dialogClosed, so a newer inspection
    // replaces the shown one instead of stacking on it.
    closeDialog();
    m_InspectObjectList = makeInspectObjects(Entries);
    emit inspectObjectListChanged();
    loadDialogQuickItem();
    show();
}

void TInspectDialogControllerBase::receiveInspection(std::vector<TInspectObjectData> Entries)
{
    m_ShowReceived.post(std::move(Entries));
}

void TInspectDialogControllerBase::closeDialog()
{
    clearInspectObjectList();
    TDialogControllerBase::closeDialog();
    emit dialogClosed();
}

void TInspectDialogControllerBase::okButtonClicked()
{
    closeDialog();
}

void TInspectDialogControllerBase::updateSprites(qint64 CurrentTimeMilliseconds)
{
    for (QObject* pObject : m_InspectObjectList)
    {
        // The cast holds because makeInspectObjects in both subclasses creates only
        // TInspectObjectQMLData objects.
        static_cast<TInspectObjectQMLData*>(pObject)->updateSprite(CurrentTimeMilliseconds);
    }
}

void TInspectDialogControllerBase::publishClipboardText(const QString& Text)
{
    // The text is published as a game action; whatever handles publishGameAction does the copying.
    emit publishGameAction(std::make_shared<input::TGameActionCopyTrustedTextToClipboard>(Text));
}

void TInspectDialogControllerBase::clearInspectObjectList()
{
    // The document lets go of the old objects before they are deleted.
    QList<QObject*> old;
    // The swap empties the member before the signal, so the document reads an empty list while the
    // old objects still exist.
    std::swap(old, m_InspectObjectList);
    emit inspectObjectListChanged();
    qDeleteAll(old);
}

} // namespace quelm::gamewindow
