#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace quelm::gamewindow
{

// One group row of the edit VIP dialog with its check box state, which the dialog writes.
class TVipGroupInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint8 groupID READ groupID CONSTANT)
    Q_PROPERTY(QString groupName READ groupName NOTIFY groupNameChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)

public:
    TVipGroupInfo(qint8 GroupId, QString GroupName, bool Selected);
    ~TVipGroupInfo() override;

    qint8 groupID() const { return m_GroupId; }
    QString groupName() const { return m_GroupName; }
    bool selected() const { return m_Selected; }
    void setSelected(bool Selected);

signals:
    void selectedChanged();
    void groupNameChanged();

private:
    qint8 m_GroupId;
    QString m_GroupName;
    bool m_Selected;
};

} // namespace quelm::gamewindow
