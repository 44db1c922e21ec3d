/*
 * Fills the VIP edit dialog's document from one entry and the known groups, and keeps one row
 * object per group for the document to tick. On OK it turns the document's values and the ticked
 * rows back into an entry. showDialog must run before onOkClicked, which reads the copy and the
 * rows that showDialog stored. The rows are owned here and deleted later through clearGroupRows,
 * so the document never binds to a freed row.
 */
#include "gamewindow/editvipdialogcontroller.h"

#include "gamewindow/vipgroupinfo.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <algorithm>

namespace quelm::gamewindow
{

namespace
{

const QUrl EditVipDialogUrl(QStringLiteral("qrc:/qml/EditVipDialog.qml"));

// Works on its own copy, sorting it and dropping repeats, so two id lists compare as sets: {5, 2,
// 5} becomes {2, 5}.
std::vector<quint8> sortedIds(std::vector<quint8> Ids)
{
    std::sort(Ids.begin(), Ids.end());
    Ids.erase(std::unique(Ids.begin(), Ids.end()), Ids.end());
    return Ids;
}

} // namespace

TEditVipDialogController::TEditVipDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem,
                                                   QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent)
{
}

TEditVipDialogController::~TEditVipDialogController()
{
    // The rows go after the document, whose deletion is already on its way.
    destroyDialogQuickItem();
    clearGroupRows();
}

void TEditVipDialogController::loadDialogQuickItem()
{
    createDialogDocument(EditVipDialogUrl);
}

void TEditVipDialogController::showDialog(const creatures::TVipData& VipData,
                                          const std::map<quint8, creatures::TVipGroupData>& Groups)
{
    // loadDialogQuickItem creates the document; when no item results, the entry is not stored and
    // nothing is shown.
    loadDialogQuickItem();
    QQuickItem* pItem = dialogQuickItem();
    if (pItem == nullptr)
    {
        return;
    }
    m_VipData = VipData;
    pItem->setProperty("vipName", VipData.name);
    pItem->setProperty("vipIconID", static_cast<int>(VipData.icon));
    pItem->setProperty("vipDescription", VipData.description);
    pItem->setProperty("vipNotify", VipData.notify);
    // The document lets go of the old rows before clearGroupRows schedules them for deletion.
    pItem->setProperty("vipGroupInfos", QVariant::fromValue(QList<QObject*>()));
    clearGroupRows();
    // There is one row per known group, ticked when the entry's group ids hold its id. A group id
    // the entry names but the map lacks gets no row, and OK leaves it out of the updated entry.
    for (const auto& [Id, Group] : Groups)
    {
        const bool Selected =
            std::find(VipData.groupIds.begin(), VipData.groupIds.end(), Id) != VipData.groupIds.end();
        auto* pRow = new TVipGroupInfo(static_cast<qint8>(Id), Group.name, Selected);
        // C++ ownership keeps the engine's garbage collector off the rows; clearGroupRows deletes
        // them instead.
        QQmlEngine::setObjectOwnership(pRow, QQmlEngine::CppOwnership);
        m_GroupRows.append(pRow);
    }
    // Case-blind name order: "alpha", "Beta", "gamma" stay in that order, although plain
    // comparison would put "Beta" first.
    std::sort(m_GroupRows.begin(), m_GroupRows.end(),
              [](const QObject* pLeft, const QObject* pRight)
              {
                  return static_cast<const TVipGroupInfo*>(pLeft)->groupName().toUpper() <
                         static_cast<const TVipGroupInfo*>(pRight)->groupName().toUpper();
              });
    pItem->setProperty("vipGroupInfos", QVariant::fromValue(m_GroupRows));
    show();
}

void TEditVipDialogController::clearGroupRows()
{
    // Deleted later, after the document that may still hold them in a binding.
    for (QObject* pRow : m_GroupRows)
    {
        pRow->deleteLater();
    }
    m_GroupRows.clear();
}

void TEditVipDialogController::onOkClicked(int VipIconId, const QString& Description, bool Notify)
{
    TDialogControllerBase::closeDialog();
    std::vector<quint8> Selected;
    for (const QObject* pRow : m_GroupRows)
    {
        const auto* pGroup = static_cast<const TVipGroupInfo*>(pRow);
        if (pGroup->selected())
        {
            Selected.push_back(static_cast<quint8>(pGroup->groupID()));
        }
    }
    // The rows are ordered by name, the stored ids by the server: only the set counts.
    const auto IconId = static_cast<quint8>(VipIconId);
    // With {2, 5} stored and rows ticked in the order {5, 2}, the id lists compare equal, so if
    // nothing else changed the dialog aborts.
    const bool Changed = IconId != m_VipData.icon || Description != m_VipData.description ||
                         Notify != m_VipData.notify || sortedIds(Selected) != sortedIds(m_VipData.groupIds);
    if (!Changed)
    {
        emit abort();
        return;
    }
    // Starting from the stored copy keeps the name and every other field the dialog does not edit.
    creatures::TVipData Updated = m_VipData;
    Updated.icon = IconId;
    Updated.description = Description;
    Updated.notify = Notify;
    Updated.groupIds = Selected;
    emit vipDataUpdated(Updated);
}

void TEditVipDialogController::onCancelClicked()
{
    TDialogControllerBase::closeDialog();
    emit abort();
}

void TEditVipDialogController::onControllerFinished()
{
    destroyDialogQuickItem();
}

} // namespace quelm::gamewindow
