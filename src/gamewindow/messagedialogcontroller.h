#pragma once

#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/messagedialogbutton.h"
#include "shared/lastperturn.h"

#include <QtCore/QVariant>

#include <vector>

namespace quelm::gamewindow
{

// The client's message box: a caption, a text and a row of buttons with the keys that press them.
// A row that shows the same buttons already is kept, not built again.
class TMessageDialogController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TMessageDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TMessageDialogController() override;

    void loadDialogQuickItem() override;
    // Refills a dialog that is shown already and moves it to the top.
    void showMessage(const QString& Caption, const QString& Message, const TMessageDialogButtons& Buttons);
    // For what a server's message shows: the message is shown when the event loop turns again, and
    // of the messages given in one turn only the last, so that a burst builds or changes the dialog
    // once. A close before then drops it.
    void showMessageOncePerTurn(const QString& Caption, const QString& Message,
                                const TMessageDialogButtons& Buttons);
    bool isMessageWaitingForTurn() const { return m_MessageOfTurn.isPosted(); }
    void setButtons(const TMessageDialogButtons& Buttons);
    void closeDialog() override;
    void destroyDialogQuickItem() override;

    void setCloseOnButtonClick(bool CloseOnButtonClick) { m_CloseOnButtonClick = CloseOnButtonClick; }
    void setTextCentered(bool TextCentered) { m_TextCentered = TextCentered; }
    void setUseStyledText(bool UseStyledText) { m_UseStyledText = UseStyledText; }
    const std::vector<TMessageDialogButton*>& buttons() const { return m_Buttons; }

    Q_INVOKABLE void onDialogButtonClicked(const QVariant& Identifier);
    Q_INVOKABLE void onDialogReturnKeyPressed();
    Q_INVOKABLE void onDialogEscapeKeyPressed();
    Q_INVOKABLE void onDialogKeyPressed(int Key, int Modifiers);

signals:
    void buttonClicked(quelm::gamewindow::EMessageDialogButtonIdentifier ButtonIdentifier);
    void acceptClicked();
    void discardClicked();

private:
    struct TMessage
    {
        QString caption;
        QString text;
        TMessageDialogButtons buttons;
    };

    void handleKey(const QKeySequence& KeySequence);
    void deleteButtons();
    bool showsButtons(const TMessageDialogButtons& Buttons) const;

    std::vector<TMessageDialogButton*> m_Buttons;
    bool m_CloseOnButtonClick = false;
    bool m_TextCentered = false;
    bool m_UseStyledText = false;
    ::shared::TLastPerTurn<TMessage> m_MessageOfTurn{
        [this](const TMessage& Message) { showMessage(Message.caption, Message.text, Message.buttons); }};
};

} // namespace quelm::gamewindow
