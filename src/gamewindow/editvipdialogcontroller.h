/*
 * Declares the controller of the VIP edit dialog, which shows one entry with its groups and emits
 * vipDataUpdated only for a changed entry, otherwise abort.
 */
#pragma once

#include "creatures/vipstorage.h"
#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QList>

#include <map>
#include <memory>
#include <vector>

namespace quelm::gamewindow
{

class TVipGroupInfo;

// Edits one VIP entry's icon, description, login notice and groups; reports the entry only when
// the player changed something.
class TEditVipDialogController : public TDialogControllerBase
{
    Q_OBJECT

public:
    TEditVipDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TEditVipDialogController() override;

    virtual void showDialog(const creatures::TVipData& VipData,
                            const std::map<quint8, creatures::TVipGroupData>& Groups);
    void loadDialogQuickItem() override;
    // The group rows in the order shown, sorted by upper-cased name; the list is empty before the
    // first showDialog.
    const QList<QObject*>& groupRows() const { return m_GroupRows; }

signals:
    void vipDataUpdated(quelm::creatures::TVipData VipData);

public slots:
    void onCancelClicked();
    void onOkClicked(int VipIconId, const QString& Description, bool Notify);
    virtual void onControllerFinished();

private:
    void clearGroupRows();

    // Copy of the entry last shown, which onOkClicked compares against and builds the update from.
    creatures::TVipData m_VipData;
    QList<QObject*> m_GroupRows;
};

} // namespace quelm::gamewindow
