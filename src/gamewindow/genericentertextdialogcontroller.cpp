/*
 * Drives a one-line text entry dialog. showDialog stores the initial text, builds the QML
 * document, hands it the caption, description, length limit and text, and then shows it. The OK
 * and Cancel slots close the dialog and report the outcome by signal.
 */
#include "gamewindow/genericentertextdialogcontroller.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

const QUrl GenericEnterTextDialogUrl(QStringLiteral("qrc:/qml/GenericEnterTextDialog.qml"));

} // namespace

TGenericEnterTextDialogController::TGenericEnterTextDialogController(
    const QString& Caption, const QString& Description, unsigned int MaxInputLength, QQmlEngine* pEngine,
    QQuickItem* pParentItem, QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_Caption(Caption), m_Description(Description),
      m_MaxInputLength(MaxInputLength)
{
}

void TGenericEnterTextDialogController::showDialog(const QString& InitialText)
{
    m_EnteredText = InitialText;
    loadDialogQuickItem();
    show();
}

void TGenericEnterTextDialogController::loadDialogQuickItem()
{
    // If the document is not created, no properties are pushed to the item.
    if (!createDialogDocument(GenericEnterTextDialogUrl))
    {
        return;
    }
    m_pDialogItem->setProperty("caption", m_Caption);
    m_pDialogItem->setProperty("description", m_Description);
    m_pDialogItem->setProperty("maxInputLength", m_MaxInputLength);
    m_pDialogItem->setProperty("enteredText", m_EnteredText);
}

void TGenericEnterTextDialogController::onCancelClicked()
{
    TDialogControllerBase::closeDialog();
    emit abort();
}

void TGenericEnterTextDialogController::onOkClicked(const QString& EnteredText)
{
    TDialogControllerBase::closeDialog();
    // The text is kept even when empty, so enteredText then returns the empty string.
    m_EnteredText = EnteredText;
    if (EnteredText.isEmpty())
    {
        emit abort();
        return;
    }
    emit textEntered(EnteredText);
}

void TGenericEnterTextDialogController::onControllerFinished()
{
    // The item is destroyed only here, not when a button closes the dialog.
    destroyDialogQuickItem();
}

} // namespace quelm::gamewindow
