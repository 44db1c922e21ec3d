/*
 * Declares one context-menu row as a QObject whose five properties are all CONSTANT, so a QML
 * document reads them once and never waits for a change signal. The values come only from the
 * constructor. The triggered and toggled signals are declared for whoever handles a chosen row;
 * the class's own code emits neither.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::gamewindow
{

// One row of the context menu: a text with an optional modifier-key hint, or a separator.
class TContextMenuEntryItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString shortcutString READ shortcutString CONSTANT)
    Q_PROPERTY(bool isSeparator READ isSeparator CONSTANT)
    Q_PROPERTY(bool checkable READ checkable CONSTANT)
    Q_PROPERTY(bool checked READ checked CONSTANT)

public:
    // Checkable and Checked default to false, so a plain row needs only its text, its hint and
    // whether it is a separator.
    TContextMenuEntryItem(const QString& Text, const QString& ShortcutString, bool IsSeparator,
                          bool Checkable = false, bool Checked = false);

    QString text() const { return m_Text; }
    QString shortcutString() const { return m_ShortcutString; }
    bool isSeparator() const { return m_IsSeparator; }
    bool checkable() const { return m_Checkable; }
    bool checked() const { return m_Checked; }

signals:
    void triggered();
    void toggled(bool Checked);

private:
    QString m_Text;
    QString m_ShortcutString;
    bool m_IsSeparator;
    bool m_Checkable;
    bool m_Checked;
};

} // namespace quelm::gamewindow
