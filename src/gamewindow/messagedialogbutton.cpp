/*
 * Builds the message dialog's buttons and the ready-made sets that callers pass as
 * TMessageDialogButtons. Each button holds the identifier it reports, a label translated through
 * qtTrId, and the key sequences that press it, chosen by the ReturnKeys and EscapeKey flags.
 */
#include "gamewindow/messagedialogbutton.h"

#include <QtCore/QMetaType>

namespace quelm::gamewindow
{

TMessageDialogButton::TMessageDialogButton(EMessageDialogButtonIdentifier Identifier, const QString& Label,
                                           int KeyFlags)
    : QObject(nullptr), m_Identifier(Identifier), m_Label(Label)
{
    // Runs on every construction so the identifier can pass through queued signals and QML by
    // name; registering again returns the same type id.
    qRegisterMetaType<EMessageDialogButtonIdentifier>("EMessageDialogButtonIdentifier");
    // The flags are tested bit by bit, so KeyFlags 3 adds all three keys, Return, Enter and then
    // Esc, while 0 adds none.
    if ((KeyFlags & ReturnKeys) != 0)
    {
        m_KeySequences.emplace_back(QStringLiteral("Return"));
        m_KeySequences.emplace_back(QStringLiteral("Enter"));
    }
    if ((KeyFlags & EscapeKey) != 0)
    {
        m_KeySequences.emplace_back(QStringLiteral("Esc"));
    }
}

// A button built from a single key sequence always reports Ok, whatever its label.
TMessageDialogButton::TMessageDialogButton(const QString& Label, const QKeySequence& KeySequence,
                                           QObject* pParent)
    : QObject(pParent), m_Identifier(EMessageDialogButtonIdentifier::Ok),
      m_Label(Label), m_KeySequences{KeySequence}
{
}

// QObject cannot be copied, so the copy takes the other button's parent and copies the three
// fields; this lets std::vector hold and regrow buttons.
TMessageDialogButton::TMessageDialogButton(const TMessageDialogButton& Other)
    : QObject(Other.parent()), m_Identifier(Other.m_Identifier), m_Label(Other.m_Label),
      m_KeySequences(Other.m_KeySequences)
{
}

// Assignment keeps this button's own parent.
TMessageDialogButton& TMessageDialogButton::operator=(const TMessageDialogButton& Other)
{
    m_Identifier = Other.m_Identifier;
    m_Label = Other.m_Label;
    m_KeySequences = Other.m_KeySequences;
    return *this;
}

TMessageDialogButtons okButton()
{
    TMessageDialogButtons Buttons;
    // Return and Esc both press the single button, so either key ends the dialog with Ok.
    Buttons.emplace_back(EMessageDialogButtonIdentifier::Ok, qtTrId("ok"),
                         TMessageDialogButton::ReturnKeys | TMessageDialogButton::EscapeKey);
    return Buttons;
}

TMessageDialogButtons cancelButton()
{
    TMessageDialogButtons Buttons;
    Buttons.emplace_back(EMessageDialogButtonIdentifier::Cancel, qtTrId("cancel"),
                         TMessageDialogButton::ReturnKeys | TMessageDialogButton::EscapeKey);
    return Buttons;
}

TMessageDialogButtons okCancelButtons()
{
    TMessageDialogButtons Buttons;
    // Here the keys are split: Return reports Ok and Esc reports Cancel.
    Buttons.emplace_back(EMessageDialogButtonIdentifier::Ok, qtTrId("ok"), TMessageDialogButton::ReturnKeys);
    Buttons.emplace_back(EMessageDialogButtonIdentifier::Cancel, qtTrId("cancel"),
                         TMessageDialogButton::EscapeKey);
    return Buttons;
}

TMessageDialogButtons yesNoButtons()
{
    TMessageDialogButtons Buttons;
    Buttons.emplace_back(EMessageDialogButtonIdentifier::Yes, qtTrId("yes"),
                         TMessageDialogButton::ReturnKeys);
    Buttons.emplace_back(EMessageDialogButtonIdentifier::No, qtTrId("no"), TMessageDialogButton::EscapeKey);
    return Buttons;
}

} // namespace quelm::gamewindow
