/*
 * Shows one edit dialog document for three kinds of server request (an object's text, a list and
 * the guild message) and also for read-only texts, then answers the request the dialog was opened
 * for. setGameSession connects the session's edit-text handler so that each request is posted into
 * a per-turn slot and runs later. Each show method records the mode, identifier and list type,
 * fills the single UI data object and makes the document anew. submitNewText closes the dialog,
 * drops the object's picture and sends the text back through the handler according to the recorded
 * mode; abortEditing only closes the dialog and drops the picture.
 */
#include "gamewindow/edittextcontroller.h"

#include "appearances/appearancetype.h"
#include "appearances/objectappearanceinstance.h"
#include "game/edittextprotocolmessagehandler.h"
#include "gamewindow/edittextuidata.h"
#include "session/igamesession.h"

#include <algorithm>
#include <limits>

namespace quelm::gamewindow
{

namespace
{

const QUrl EditTextDialogUrl(QStringLiteral("qrc:/qml/EditTextDialog.qml"));

// The client's own limit of a list or the guild message holds back what the player adds, never what
// the server sent: a longer text is held whole, so that Ok on it sends back every byte of it.
int lengthToHold(int MaximumLength, const QString& SentText)
{
    // For example, a list the server sent with 2500 characters gets a limit of 2500, while one
    // with 40 characters gets the client's 1999.
    return std::max(MaximumLength, SentText.size());
}

} // namespace

TEditTextController::TEditTextController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_pUIData(new TEditTextUIData())
{
}

TEditTextController::~TEditTextController()
{
    // The document reads the data object; it goes first.
    destroyDialogQuickItem();
    delete m_pUIData;
    // Connections are cut before the session reference is released, so no request from the handler
    // reaches this object while it is being destroyed.
    m_Connections.disconnectAll();
    m_pGameSession.reset();
}

template <class... TArguments>
auto TEditTextController::showAtNextTurn(void (TEditTextController::*pShow)(TArguments...))
{
    // Each argument is captured by value, so the request's data outlive the emission of the signal
    // until the loop turns.
    return [this, pShow](TArguments... Arguments)
    { m_ShowReceived.post([this, pShow, Arguments...] { (this->*pShow)(Arguments...); }); };
}

void TEditTextController::setGameSession(std::shared_ptr<game::IGameSession> pGameSession)
{
    // A dialog the session asked for and that is not made yet could no longer answer it.
    m_ShowReceived.cancel();
    // A dialog that is open for the old session is closed, because its answer would no longer
    // reach that session.
    closeDialog();
    // The previous handler's connections go before the new session is stored, so the old game can
    // no longer open a dialog.
    m_Connections.disconnectAll();
    m_pGameSession = std::move(pGameSession);
    if (!m_pGameSession)
    {
        // Without a session, or with one that has no handler, no request can open a dialog.
        return;
    }
    if (const auto pHandler = m_pGameSession->getEditTextProtocolMessageHandler())
    {
        using game::TEditTextProtocolMessageHandler;
        m_Connections.add(connect(pHandler.get(), &TEditTextProtocolMessageHandler::requestEditTextDialog,
                                  this, showAtNextTurn(&TEditTextController::showEditTextDialog)));
        m_Connections.add(connect(pHandler.get(), &TEditTextProtocolMessageHandler::requestEditListDialog,
                                  this, showAtNextTurn(&TEditTextController::showEditListDialog)));
        m_Connections.add(connect(pHandler.get(),
                                  &TEditTextProtocolMessageHandler::requestEditGuildMessageDialog, this,
                                  showAtNextTurn(&TEditTextController::showEditGuildMessageDialog)));
    }
}

QObject* TEditTextController::modelData() const
{
    return m_pUIData;
}

void TEditTextController::updateDisplaySprite(qint64 CurrentTimeMilliseconds)
{
    m_pUIData->updateDisplaySprite(CurrentTimeMilliseconds);
}

QString TEditTextController::describeEditText(const QString& Author, const QString& Date, bool TextNotEmpty,
                                              bool Editable)
{
    QString description;
    // Non-empty text gives a line about who wrote it: no author, an author without a date, or
    // both. Empty text gives the writable or unwritable line, chosen by Editable.
    if (TextNotEmpty)
    {
        if (Author.isEmpty())
        {
            description = qtTrId("edit_text_no_author");
        }
        else if (Date.isEmpty())
        {
            description = qtTrId("edit_text_name_only").arg(Author);
        }
        else
        {
            // Both filled at once: an author named "%2" stays as written.
            description = qtTrId("edit_text_name_plus_date").arg(Author, Date);
        }
    }
    else
    {
        description = Editable ? qtTrId("edit_text_writable") : qtTrId("edit_text_unwritable");
    }
    // Every editable dialog gets the prompt appended on a new line, whatever line came before it.
    if (Editable)
    {
        description += QLatin1Char('\n') + qtTrId("edit_text_enter_new_text");
    }
    return description;
}

void TEditTextController::setUIData(const QString& Caption, const QString& Text, const QString& Description,
                                    int MaximumLength, bool Editable,
                                    std::shared_ptr<appearances::TAppearanceInstance> pInstance)
{
    m_pUIData->setData(Caption, Text, Description, MaximumLength, Editable, std::move(pInstance));
}

void TEditTextController::openEditDialog()
{
    // Closing first means that a request arriving while a dialog is open replaces it with a fresh
    // document.
    closeDialog();
    loadDialogQuickItem();
    show();
}

void TEditTextController::showEditGuildMessageDialog(QString Text)
{
    m_EditMode = EEditMode::GuildMessage;
    m_EditIdentifier = 0;
    m_ListType = 0;
    setUIData(qtTrId("edit_text_caption"), Text, QString(), lengthToHold(GuildMessageMaximumLength, Text),
              true, nullptr);
    openEditDialog();
}

void TEditTextController::showEditTextDialog(
    game::TEditIdentifier EditIdentifier, QString Text, std::size_t MaximumTextLength,
    std::shared_ptr<appearances::TObjectAppearanceInstance> pAppearanceInstance, QString TextAuthor,
    QString TextDate)
{
    m_EditMode = EEditMode::ObjectText;
    m_EditIdentifier = EditIdentifier;
    m_ListType = 0;
    const appearances::TAppearanceType* pType =
        pAppearanceInstance ? pAppearanceInstance->appearanceType() : nullptr;
    // The text is editable only with a known appearance type: always when the type is writable,
    // and when it is write-once only while the text is still empty. A missing instance makes the
    // text read-only.
    const bool editable = pType != nullptr && (pType->m_Write || (pType->m_WriteOnce && Text.isEmpty()));
    // The size_t limit is clamped into int, so any limit above std::numeric_limits<int>::max()
    // becomes that maximum.
    const int maximumLength = static_cast<int>(
        std::min<std::size_t>(MaximumTextLength, static_cast<std::size_t>(std::numeric_limits<int>::max())));
    setUIData(editable ? qtTrId("edit_text_caption") : qtTrId("edit_text_show_text"), Text,
              describeEditText(TextAuthor, TextDate, !Text.isEmpty(), editable), maximumLength, editable,
              std::move(pAppearanceInstance));
    openEditDialog();
}

void TEditTextController::showEditListDialog(game::TEditIdentifier EditIdentifier, QString Text,
                                             game::EEditListType EditListType)
{
    m_EditMode = EEditMode::List;
    m_EditIdentifier = EditIdentifier;
    m_ListType = EditListType;
    setUIData(qtTrId("edit_text_edit_list"), Text, qtTrId("edit_text_one_per_line"),
              lengthToHold(ListMaximumLength, Text), true, nullptr);
    openEditDialog();
}

void TEditTextController::showReadOnlyText(const QString& Caption, const QString& Text)
{
    // Read-only texts reuse the object-text mode with identifier 0, and their limit equals the
    // length of the text shown.
    m_EditMode = EEditMode::ObjectText;
    m_EditIdentifier = 0;
    m_ListType = 0;
    setUIData(Caption, Text, QString(), Text.size(), false, nullptr);
    openEditDialog();
}

void TEditTextController::closeAndForgetObject()
{
    closeDialog();
    m_pUIData->clearInstance();
}

void TEditTextController::submitNewText(const QString& NewText)
{
    // The dialog closes and the picture is dropped even when there is no session or handler; in
    // that case the text is not sent.
    closeAndForgetObject();
    if (!m_pGameSession)
    {
        return;
    }
    const auto pHandler = m_pGameSession->getEditTextProtocolMessageHandler();
    if (!pHandler)
    {
        return;
    }
    // The answer follows the mode set by the last show method, with the identifier and list type
    // stored by that method.
    switch (m_EditMode)
    {
    case EEditMode::ObjectText:
        pHandler->answerEditText(m_EditIdentifier, NewText);
        break;
    case EEditMode::List:
        pHandler->answerEditList(m_EditIdentifier, NewText, m_ListType);
        break;
    case EEditMode::GuildMessage:
        pHandler->answerEditGuildMessage(NewText);
        break;
    }
}

void TEditTextController::abortEditing()
{
    closeAndForgetObject();
}

void TEditTextController::loadDialogQuickItem()
{
    createDialogDocument(EditTextDialogUrl);
}

} // namespace quelm::gamewindow
