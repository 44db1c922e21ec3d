#include "gamewindow/messagedialogcontroller.h"

#include <QtQuick/QQuickItem>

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
    loadDialogQuickItem();
    m_pDialogItem->setProperty("textCentered", m_TextCentered);
    m_pDialogItem->setProperty("useStyledText", m_UseStyledText);
    m_pDialogItem->setProperty("caption", Caption);
    m_pDialogItem->setProperty("message", Message);
    setButtons(Buttons);
    show();
}

void TMessageDialogController::setButtons(const TMessageDialogButtons& Buttons)
{
    deleteButtons();
    if (m_pDialogItem == nullptr)
    {
        return;
    }
    QList<QObject*> ButtonObjects;
    for (const TMessageDialogButton& Button : Buttons)
    {
        m_Buttons.push_back(new TMessageDialogButton(Button));
        ButtonObjects.append(m_Buttons.back());
    }
    // Emptied first, so that the document rebuilds its button row even for an equal list.
    m_pDialogItem->setProperty("buttons", QVariant::fromValue(QList<QObject*>()));
    m_pDialogItem->setProperty("buttons", QVariant::fromValue(ButtonObjects));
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
