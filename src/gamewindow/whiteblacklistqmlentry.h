/*
 * Declares a QObject row with name, permanently and edit mode properties for the list dialog's QML
 * views.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::gamewindow
{

// One editable row of the white and black list dialog.
class TWhiteBlacklistQmlEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool permanently READ permanently WRITE setPermanently NOTIFY changed)
    Q_PROPERTY(
        bool editmodeEnabled READ editmodeEnabled WRITE setEditmodeEnabled NOTIFY edditmodeEnabledChanged)

public:
    // With no parent, the object belongs to whoever holds the pointer, such as the dialog
    // controller's lists.
    TWhiteBlacklistQmlEntry(const QString& Name, bool Permanently, QObject* pParent = nullptr);

    QString name() const { return m_Name; }
    void setName(const QString& Name);
    bool permanently() const { return m_Permanently; }
    void setPermanently(bool Permanently);
    bool editmodeEnabled() const { return m_EditmodeEnabled; }
    void setEditmodeEnabled(bool EditmodeEnabled);

signals:
    // Shared by name and permanently; a binding to either one re-reads on a change of both.
    void changed();
    void edditmodeEnabledChanged();

private:
    QString m_Name;
    bool m_Permanently;
    // Off at construction; the dialog controller turns it on for new rows.
    bool m_EditmodeEnabled = false;
};

} // namespace quelm::gamewindow
