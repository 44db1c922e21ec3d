/*
 * Keeps a registry of live lens-help hover items and a shared on/off flag, so switching the mode
 * shows or hides them all at once and items created later start in the current state. Hovering an
 * item sends its caption, content and scene rectangle to the current manager's popup controller;
 * leaving the item hides the popup.
 */
#include "qmlcomponents/lenshelpquickitem.h"

#include "qmlcomponents/lenshelpmanager.h"

#include <set>

namespace quelm::qmlcomponents
{

namespace
{

// Touched on the GUI thread only.
std::set<TLenshelpQuickItem*>& liveLenshelpItems()
{
    static std::set<TLenshelpQuickItem*> Items;
    return Items;
}

bool LenshelpActive = false;

} // namespace

TLenshelpQuickItem::TLenshelpQuickItem(QQuickItem* pParent) : QQuickItem(pParent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    // An item created while the mode is on is enabled and shown at once.
    setEnabled(LenshelpActive);
    setVisible(LenshelpActive);
    liveLenshelpItems().insert(this);
}

TLenshelpQuickItem::~TLenshelpQuickItem()
{
    liveLenshelpItems().erase(this);
}

void TLenshelpQuickItem::setCaption(const QString& Caption)
{
    if (Caption == m_Caption)
    {
        return;
    }
    m_Caption = Caption;
    emit captionChanged();
}

void TLenshelpQuickItem::setContent(const QString& Content)
{
    if (Content == m_Content)
    {
        return;
    }
    m_Content = Content;
    emit contentChanged();
}

void TLenshelpQuickItem::setTriggerRect(const QRectF& TriggerRect)
{
    if (TriggerRect == m_TriggerRect)
    {
        return;
    }
    m_TriggerRect = TriggerRect;
    emit triggerRectChanged();
}

void TLenshelpQuickItem::setAllLenshelpItemsActive(bool Active)
{
    for (TLenshelpQuickItem* pItem : liveLenshelpItems())
    {
        pItem->setEnabled(Active);
        pItem->setVisible(Active);
    }
    // The flag is set after the loop; isLenshelpActive reports it to the manager's on and off
    // guards.
    LenshelpActive = Active;
}

bool TLenshelpQuickItem::isLenshelpActive()
{
    return LenshelpActive;
}

void TLenshelpQuickItem::hoverEnterEvent(QHoverEvent* pEvent)
{
    QQuickItem::hoverEnterEvent(pEvent);
    TLenshelpManager* pManager = TLenshelpManager::current();
    if (!pManager)
    {
        return;
    }
    // The trigger rectangle counts only when both of its sides are positive; a 0 by 20 rectangle
    // falls back to the whole item.
    const QRectF area =
        m_TriggerRect.width() > 0 && m_TriggerRect.height() > 0 ? m_TriggerRect : boundingRect();
    pManager->lenshelpController().showLenshelp(m_Caption, m_Content, mapRectToScene(area));
}

void TLenshelpQuickItem::hoverLeaveEvent(QHoverEvent* pEvent)
{
    QQuickItem::hoverLeaveEvent(pEvent);
    if (TLenshelpManager* pManager = TLenshelpManager::current())
    {
        pManager->lenshelpController().reset();
    }
}

} // namespace quelm::qmlcomponents
