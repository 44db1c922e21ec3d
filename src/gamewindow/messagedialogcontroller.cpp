#include "gamewindow/messagedialogcontroller.h"

#include <QtQuick/QQuickItem>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

const QUrl MessageDialogUrl(QStringLiteral("qrc:/qmlcomponents/QuelmMessageDialog.qml"));

} // namespace

TMessageDialogController::TMessageDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem,
                                                   QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent)
{
}

TMessageDialogController::~TMessageDialogController()
{
    deleteButtons();
}

void TMessageDialogController::loadDialogQuickItem()
{
    createDialogDocument(MessageDialogUrl);
}

void TMessageDialogController::showMessage(const QString& Caption, const QString& Message,
                                           const TMessageDialogButtons& Buttons)
{
    // Shown now, it replaces one that waits for the next turn.
    m_MessageOfTurn.cancel();
    loadDialogQuickItem();
    m_pDialogItem->setProperty("textCentered", m_TextCentered);
    m_pDialogItem->setProperty("useStyledText", m_UseStyledText);
    m_pDialogItem->setProperty("caption", Caption);
    m_pDialogItem->setProperty("message", Message);
    setButtons(Buttons);
    show();
}

void TMessageDialogController::showMessageOncePerTurn(const QString& Caption, const QString& Message,
                                                      const TMessageDialogButtons& Buttons)
{
    m_MessageOfTurn.post(TMessage{Caption, Message, Buttons});
}

void TMessageDialogController::setButtons(const TMessageDialogButtons& Buttons)
{
    if (m_pDialogItem == nullptr)
    {
        deleteButtons();
        return;
    }
    // The row of this document shows these buttons already.
    if (showsButtons(Buttons))
    {
        return;
    }
    deleteButtons();
    QList<QObject*> ButtonObjects;
    for (const TMessageDialogButton& Button : Buttons)
    {
        m_Buttons.push_back(new TMessageDialogButton(Button));
        ButtonObjects.append(m_Buttons.back());
    }
    m_pDialogItem->setProperty("buttons", QVariant::fromValue(ButtonObjects));
}

bool TMessageDialogController::showsButtons(const TMessageDialogButtons& Buttons) const
{
    // An empty row is set all the same: a new document has not been given one yet.
    return !m_Buttons.empty() &&
           std::equal(m_Buttons.begin(), m_Buttons.end(), Buttons.begin(), Buttons.end(),
                      [](const TMessageDialogButton* pShown, const TMessageDialogButton& Button)
                      {
                          return pShown->identifier() == Button.identifier() &&
                                 pShown->label() == Button.label() &&
                                 pShown->keySequences() == Button.keySequences();
                      });
}

void TMessageDialogController::closeDialog()
{
    m_MessageOfTurn.cancel();
    TDialogControllerBase::closeDialog();
}

void TMessageDialogController::destroyDialogQuickItem()
{
    TDialogControllerBase::destroyDialogQuickItem();
    // The buttons belong to the document's row; the next document gets a row of its own.
    deleteButtons();
}

void TMessageDialogController::onDialogButtonClicked(const QVariant& Identifier)
{
    const int Value = Identifier.toInt();
    emit buttonClicked(static_cast<EMessageDialogButtonIdentifier>(Value));
    switch (static_cast<EMessageDialogButtonIdentifier>(Value))
    {
    case EMessageDialogButtonIdentifier::Ok:
    case EMessageDialogButtonIdentifier::Yes:
        emit acceptClicked();
        break;
    case EMessageDialogButtonIdentifier::Cancel:
    case EMessageDialogButtonIdentifier::No:
        emit discardClicked();
        break;
    default:
        break;
    }
    if (m_CloseOnButtonClick)
    {
        closeDialog();
    }
}

void TMessageDialogController::onDialogReturnKeyPressed()
{
    handleKey(QKeySequence(QStringLiteral("Return")));
}

void TMessageDialogController::onDialogEscapeKeyPressed()
{
    handleKey(QKeySequence(QStringLiteral("Esc")));
}

void TMessageDialogController::onDialogKeyPressed(int Key, int Modifiers)
{
    handleKey(QKeySequence(Key | Modifiers));
}

void TMessageDialogController::handleKey(const QKeySequence& KeySequence)
{
    // Every match presses its button. An owner may refill the dialog from one of the signals,
    // which replaces the list: collect the identifiers first.
    std::vector<EMessageDialogButtonIdentifier> Pressed;
    for (const TMessageDialogButton* pButton : m_Buttons)
    {
        for (const QKeySequence& ButtonSequence : pButton->keySequences())
        {
            if (ButtonSequence == KeySequence)
            {
                Pressed.push_back(pButton->identifier());
            }
        }
    }
    for (const EMessageDialogButtonIdentifier Identifier : Pressed)
    {
        onDialogButtonClicked(static_cast<int>(Identifier));
    }
}

void TMessageDialogController::deleteButtons()
{
    // The document may still hold the old list until its next binding update.
    for (TMessageDialogButton* pButton : m_Buttons)
    {
        pButton->deleteLater();
    }
    m_Buttons.clear();
}

} // namespace quelm::gamewindow
