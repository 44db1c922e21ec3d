#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QKeySequence>

#include <vector>

namespace quelm::gamewindow
{

Q_NAMESPACE

// Values beyond these four are the caller's own and are reported only through buttonClicked.
enum class EMessageDialogButtonIdentifier : int
{
    Ok = 0,
    Cancel = 1,
    Yes = 2,
    No = 3,
};
Q_ENUM_NS(EMessageDialogButtonIdentifier)

// One button of the message dialog: what it reports, its translated label and the keys that press it.
class TMessageDialogButton : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(quelm::gamewindow::EMessageDialogButtonIdentifier identifier READ identifier CONSTANT)

public:
    // Key flags: 1 adds Return and Enter, 2 adds Esc.
    static constexpr int ReturnKeys = 1;
    static constexpr int EscapeKey = 2;

    TMessageDialogButton(EMessageDialogButtonIdentifier Identifier, const QString& Label, int KeyFlags);
    TMessageDialogButton(const QString& Label, const QKeySequence& KeySequence, QObject* pParent);
    TMessageDialogButton(const TMessageDialogButton& Other);
    TMessageDialogButton& operator=(const TMessageDialogButton& Other);

    QString label() const { return m_Label; }
    EMessageDialogButtonIdentifier identifier() const { return m_Identifier; }
    const std::vector<QKeySequence>& keySequences() const { return m_KeySequences; }

private:
    EMessageDialogButtonIdentifier m_Identifier;
    QString m_Label;
    std::vector<QKeySequence> m_KeySequences;
};

using TMessageDialogButtons = std::vector<TMessageDialogButton>;

TMessageDialogButtons okButton();
TMessageDialogButtons cancelButton();
TMessageDialogButtons okCancelButtons();
TMessageDialogButtons yesNoButtons();

} // namespace quelm::gamewindow
