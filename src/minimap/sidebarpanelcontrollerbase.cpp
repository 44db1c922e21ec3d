#include "minimap/sidebarpanelcontrollerbase.h"

#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

TSidebarPanelControllerBase::TSidebarPanelControllerBase(QObject* pParent) : QObject(pParent) {}

TSidebarPanelControllerBase::~TSidebarPanelControllerBase()
{
    // Not the virtual one: a subclass's part is gone by now.
    TSidebarPanelControllerBase::releasePanelQuickItem();
}

void TSidebarPanelControllerBase::hidePanel()
{
    if (m_pPanelItem != nullptr)
    {
        m_pPanelItem->setVisible(false);
    }
}

void TSidebarPanelControllerBase::showPanel()
{
    if (m_pPanelItem != nullptr)
    {
        m_pPanelItem->setVisible(true);
    }
}

void TSidebarPanelControllerBase::setPanelQuickItem(QQuickItem* pItem)
{
    m_pPanelItem = pItem;
    if (m_pPanelItem == nullptr)
    {
        return;
    }
    m_pPanelItem->setProperty("panelController", QVariant::fromValue<QObject*>(this));
    connect(m_pPanelItem, &QObject::destroyed, this, &TSidebarPanelControllerBase::onPanelQuickItemDestroyed);
}

void TSidebarPanelControllerBase::releasePanelQuickItem()
{
    if (m_pPanelItem == nullptr)
    {
        return;
    }
    QQuickItem* pItem = m_pPanelItem;
    m_pPanelItem = nullptr;
    disconnect(pItem, &QObject::destroyed, this, &TSidebarPanelControllerBase::onPanelQuickItemDestroyed);
    pItem->setParentItem(nullptr);
    pItem->setProperty("panelController", QVariant::fromValue<QObject*>(nullptr));
    // A released panel goes on its own: left to the pane that held it, it would be destroyed in
    // the middle of the pane's teardown with its bindings still running.
    pItem->setParent(nullptr);
    pItem->deleteLater();
}

int TSidebarPanelControllerBase::identifier() const
{
    return m_pPanelItem != nullptr ? m_pPanelItem->property("identifier").toInt() : -1;
}

void TSidebarPanelControllerBase::onSidebarDestroyed()
{
    releasePanelQuickItem();
    emit requestClose();
}

void TSidebarPanelControllerBase::onPanelQuickItemDestroyed()
{
    // The item is half destroyed: only forget it.
    m_pPanelItem = nullptr;
}

} // namespace quelm::gamewindow
