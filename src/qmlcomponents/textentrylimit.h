#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace quelm::qmlcomponents
{

// A text entry's text and cursor after a change.
struct TEntryText
{
    QString text;
    int cursorPosition = 0;
};

// What an entry keeps of the change from Previous to Text, which left the cursor at CursorPosition:
// of what the change inserted only as much as MaximumLength characters leave room for beside
// everything before and after it, the cursor after the part kept. What was there before the change
// is never cut, not even where it is longer than the limit already. Below 0 there is no limit.
TEntryText textWithinLimit(const QString& Previous, const QString& Text, int CursorPosition,
                           int MaximumLength);

// The length limit of the text entries, for their change handlers: one call per change, whatever
// the length of the text and of what was typed or pasted into it.
class TTextEntryLimit : public QObject
{
    Q_OBJECT
    // How many changes the entries have checked, one for each run of their change handlers: the
    // count of their work, which a change the handler makes itself does not add to.
    Q_PROPERTY(int checkedChanges READ checkedChanges)

public:
    using QObject::QObject;

    // textWithinLimit as "text" and "cursorPosition".
    Q_INVOKABLE QVariantMap keptWithinLimit(const QString& Previous, const QString& Text, int CursorPosition,
                                            int MaximumLength);
    int checkedChanges() const;

private:
    int m_CheckedChanges = 0;
};

} // namespace quelm::qmlcomponents
