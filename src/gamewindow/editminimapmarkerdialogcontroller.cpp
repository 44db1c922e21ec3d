/*
 * Opens the marker dialog document for a map coordinate taken from a create action or an edit
 * action. A create action fills the dialog with empty text and symbol 0; an edit action fills it
 * with the marker's own text and symbol. The coordinate stays in the controller from showing until
 * Ok. Ok closes the dialog and stores a marker at that coordinate, with the text and a symbol
 * clamped to the offered range. Cancel only closes the dialog.
 */
#include "gamewindow/editminimapmarkerdialogcontroller.h"

#include "gamemodel/gameactionshowdialogcreateminimapmarker.h"
#include "gamemodel/gameactionshowdialogeditminimapmarker.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/minimapmarker.h"
#include "minimap/minimapmarkerstorage.h"

#include <QtQuick/QQuickItem>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

const QUrl EditMinimapMarkerDialogUrl(QStringLiteral("qrc:/qml/EditMinimapMarkerDialog.qml"));
// The symbols the dialog offers.
constexpr int NumberOfMarkerSymbols = 20;

} // namespace

TEditMinimapMarkerDialogController::TEditMinimapMarkerDialogController(
    std::shared_ptr<minimap::TMinimapMarkerStorage> pMarkerStorage, QQmlEngine* pEngine,
    QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem), m_pMarkerStorage(std::move(pMarkerStorage))
{
}

TEditMinimapMarkerDialogController::~TEditMinimapMarkerDialogController() = default;

void TEditMinimapMarkerDialogController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    if (!pGameAction)
    {
        return;
    }
    if (pGameAction->getType() == input::GameActionShowDialogCreateMinimapMarker)
    {
        // The type tag picks the branch and the cast confirms it; an action whose class does not
        // match is ignored.
        if (const auto* pCreate =
                dynamic_cast<const input::TGameActionShowDialogCreateMinimapMarker*>(pGameAction.get()))
        {
            m_Coordinate = pCreate->getCoordinate();
            // A new marker starts with no text and the first symbol.
            showDialog(QString(), 0);
        }
    }
    else if (pGameAction->getType() == input::GameActionShowDialogEditMinimapMarker)
    {
        if (const auto* pEdit =
                dynamic_cast<const input::TGameActionShowDialogEditMinimapMarker*>(pGameAction.get()))
        {
            m_Coordinate = pEdit->getMarker().coordinate;
            showDialog(pEdit->getMarker().text, pEdit->getMarker().symbol);
        }
    }
}

void TEditMinimapMarkerDialogController::showDialog(const QString& Text, int SymbolID)
{
    loadDialogQuickItem();
    m_pDialogItem->setProperty("text", Text);
    m_pDialogItem->setProperty("symbolID", SymbolID);
    show();
}

void TEditMinimapMarkerDialogController::loadDialogQuickItem()
{
    createDialogDocument(EditMinimapMarkerDialogUrl);
}

void TEditMinimapMarkerDialogController::onOkClicked(const QString& Text, int SymbolID)
{
    closeDialog();
    // The document offers only its symbols; anything else from it is not stored as a symbol.
    const int symbol = std::clamp(SymbolID, 0, NumberOfMarkerSymbols - 1);
    // Clamping turns, for example, 25 into 19 and -3 into 0, so the value always fits the uint8_t.
    // The stored time is zero seconds since the epoch, in UTC.
    m_pMarkerStorage->setMarker(minimap::TMinimapMarker(m_Coordinate, static_cast<std::uint8_t>(symbol), Text,
                                                        QDateTime::fromSecsSinceEpoch(0, Qt::UTC)));
}

void TEditMinimapMarkerDialogController::onCancelClicked()
{
    closeDialog();
}

void TEditMinimapMarkerDialogController::onControllerFinished()
{
    // Whenever the owning controller finishes, the document item is destroyed, whether or not the
    // dialog was answered.
    finishDialog();
}

void TEditMinimapMarkerDialogController::finishDialog()
{
    destroyDialogQuickItem();
}

} // namespace quelm::gamewindow
