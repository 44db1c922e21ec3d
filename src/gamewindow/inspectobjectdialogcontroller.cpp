/*
 * Shows the server's object inspection: it connects the handler's object-inspection request to the
 * base's receiveInspection, turns each entry into one TInspectObjectQMLData in entry order, and
 * copies the clipboard texts of all listed objects joined together.
 */
#include "gamewindow/inspectobjectdialogcontroller.h"

#include "gamewindow/inspectobjectqmldata.h"
#include "session/gameprotocolmessagehandler.h"

namespace quelm::gamewindow
{

TInspectObjectDialogController::TInspectObjectDialogController(
    std::shared_ptr<config::TClientOptions> pClientOptions, QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TInspectDialogControllerBase(QUrl(QStringLiteral("qrc:/qml/InspectObjectDialog.qml")),
                                   std::move(pClientOptions), pEngine, pParentItem)
{
}

void TInspectObjectDialogController::connectToInspection(game::TGameProtocolMessageHandler& Handler)
{
    // Kept in m_Connections so the base can cut it when the session changes or the controller
    // goes.
    m_Connections.add(connect(&Handler, &game::TGameProtocolMessageHandler::requestOpenInspectObjectDialog,
                              this, &TInspectObjectDialogController::receiveInspection));
}

QList<QObject*>
TInspectObjectDialogController::makeInspectObjects(const std::vector<TInspectObjectData>& Entries) const
{
    QList<QObject*> objects;
    for (const TInspectObjectData& entry : Entries)
    {
        // Created without parent; the base's list owns it from here and clearInspectObjectList
        // deletes it.
        auto* pObject = new TInspectObjectQMLData();
        pObject->fillFromEntry(entry);
        objects.append(pObject);
    }
    return objects;
}

void TInspectObjectDialogController::copyToClipboarClicked()
{
    QString text;
    for (const QObject* pObject : inspectObjectList())
    {
        // Each object's text already ends with a newline, so the texts join without a separator.
        text += static_cast<const TInspectObjectQMLData*>(pObject)->clipboardReadyText();
    }
    publishClipboardText(text);
}

} // namespace quelm::gamewindow
