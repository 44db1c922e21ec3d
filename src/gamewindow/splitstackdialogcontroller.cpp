/*
 * Shows a slider dialog for a pending stack move and previews the object at the chosen amount.
 * onShowSplitStackDialog stores the move, creates the QML item once and seeds the preview and the
 * slider. Each slider change rebuilds the preview through the session's temporary appearance
 * holder. Confirming publishes a copy of the move with the chosen amount and closes the dialog.
 * Every amount passes through lowByte, so only its low eight bits reach the holder and the
 * published move.
 */
#include "gamewindow/splitstackdialogcontroller.h"

#include "container/containerslotqmlinformation.h"
#include "gamemodel/gameactionmoveobject.h"
#include "gamemodel/gameactionshowsplitstackdialog.h"
#include "gamemodel/gameactiontype.h"
#include "gamemodel/objectapperancetypegameactioncontext.h"
#include "gamewindow/documentobjects.h"
#include "qmlcomponents/qmlitemfactory.h"
#include "session/igamesession.h"
#include "session/temporaryappearanceinstanceholder.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

const QUrl SplitStackDialogUrl(QStringLiteral("qrc:/qml/SplitStackDialog.qml"));

// Keeps the low eight bits. For example, 300 becomes 44 and -1 becomes 255.
quint8 lowByte(int Value)
{
    return static_cast<quint8>(static_cast<unsigned int>(Value) & 0xFFu);
}

} // namespace

TSplitStackDialogController::TSplitStackDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem)
{
}

TSplitStackDialogController::~TSplitStackDialogController()
{
    // Connections are cut first, so the item can no longer call into this controller. The current
    // preview is then passed, together with the item, to releaseDocumentObjects.
    m_Connections.disconnectAll();
    if (m_pPreview != nullptr)
    {
        releaseDocumentObjects({m_pPreview}, m_pDialogItem);
    }
}

void TSplitStackDialogController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    m_pGameSession = std::move(pGameSession);
}

void TSplitStackDialogController::handleGameAction(std::shared_ptr<input::IGameAction> pGameAction)
{
    // Any other action type, and a failed cast despite a matching type, are ignored.
    if (!pGameAction || pGameAction->getType() != input::GameActionShowSplitStackDialog)
    {
        return;
    }
    if (const auto pShow = std::dynamic_pointer_cast<input::TGameActionShowSplitStackDialog>(pGameAction))
    {
        onShowSplitStackDialog(pShow->getMoveObjectGameAction());
    }
}

void TSplitStackDialogController::onShowSplitStackDialog(
    std::shared_ptr<input::TGameActionMoveObject> pMoveAction)
{
    if (!m_pGameSession || !pMoveAction)
    {
        return;
    }
    m_pMoveAction = std::move(pMoveAction);
    loadDialogQuickItem();
    // The slider opens at the full amount, so a stack of 100 starts at 100 of 100.
    const int Amount = lowByte(m_pMoveAction->getAmount());
    // The preview for the full amount is built before the slider receives its range.
    onSplitStackValueChanged(Amount);
    if (m_pDialogItem != nullptr)
    {
        // The range first: a start value above the old maximum would be cut down to it.
        m_pDialogItem->setProperty("splitStackSliderMaximumValue", Amount);
        m_pDialogItem->setProperty("splitStackSliderCurrentValue", Amount);
    }
    show();
}

void TSplitStackDialogController::onSplitStackValueChanged(int Value)
{
    if (!m_pGameSession || !m_pMoveAction)
    {
        return;
    }
    const auto pHolder = m_pGameSession->getTemporaryAppearanceInstanceHolder();
    const auto pObject = std::dynamic_pointer_cast<input::TObjectApperanceTypeGameActionContext>(
        m_pMoveAction->getObjectContext());
    // Without the holder or an appearance-type object context, no preview is made and the previous
    // one stays.
    if (!pHolder || !pObject)
    {
        return;
    }
    pHolder->setObject(pObject->getAppearanceTypeID(), lowByte(Value));
    // Each change creates a new preview object. The document receives it first, and the old one is
    // released only afterwards through deleteLater, which defers the deletion to the event loop.
    auto* pPreview = new container::TContainerSlotQmlInformation();
    QQmlEngine::setObjectOwnership(pPreview, QQmlEngine::CppOwnership);
    container::TContainerSlotData Record;
    pHolder->getSlotRecord(Record);
    pPreview->setSlotData(Record);
    container::TContainerSlotQmlInformation* pOld = std::exchange(m_pPreview, pPreview);
    if (m_pDialogItem != nullptr)
    {
        m_pDialogItem->setProperty("modelData", QVariant::fromValue(m_pPreview));
    }
    if (pOld != nullptr)
    {
        pOld->deleteLater();
    }
}

void TSplitStackDialogController::onSplitStackConfirmed(int Value)
{
    if (!m_pGameSession || !m_pMoveAction)
    {
        return;
    }
    // Same source, object and destination, but with the slider's amount. The copy also replaces
    // m_pMoveAction, so moveAction() reports what was sent.
    const auto pMove = std::make_shared<input::TGameActionMoveObject>(
        m_pMoveAction->getSourceLocationContext(), m_pMoveAction->getObjectContext(), lowByte(Value));
    pMove->setDestinationLocationContext(m_pMoveAction->getDestinationLocationContext());
    m_pMoveAction = pMove;
    emit publishGameAction(pMove);
    closeDialog();
}

void TSplitStackDialogController::onSplitStackCanceled()
{
    closeDialog();
}

void TSplitStackDialogController::closeDialog()
{
    // Cuts the item's slider, confirm and cancel connections before the base class closes.
    m_Connections.disconnectAll();
    TDialogControllerBase::closeDialog();
}

// Creates the item and its three connections only when none exists. ensureMouseShield runs first.
void TSplitStackDialogController::loadDialogQuickItem()
{
    if (m_pDialogItem != nullptr)
    {
        return;
    }
    ensureMouseShield();
    m_pDialogItem =
        qmlcomponents::createQmlItem(SplitStackDialogUrl, m_pEngine, dialogPlaceholderItem(), this);
    m_Connections.add(connect(m_pDialogItem, SIGNAL(splitStackValueChanged(int)), this,
                              SLOT(onSplitStackValueChanged(int))));
    m_Connections.add(
        connect(m_pDialogItem, SIGNAL(splitStackConfirmed(int)), this, SLOT(onSplitStackConfirmed(int))));
    m_Connections.add(
        connect(m_pDialogItem, SIGNAL(splitStackCanceled()), this, SLOT(onSplitStackCanceled())));
}

} // namespace quelm::gamewindow
