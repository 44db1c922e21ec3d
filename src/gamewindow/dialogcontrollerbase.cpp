/*
 * Manages each dialog's two Quick items, the mouse shield and the document inside its placeholder.
 * Both are tied to a single dialog stack and a context-menu closer kept in function-local statics.
 * A subclass's loadDialogQuickItem calls createDialogDocument, and then show closes any context
 * menu and pushes the dialog onto the stack, which decides visibility. Without a stack, show makes
 * the items visible itself. hide leaves the stack: the items are hidden, the dialog is removed and
 * the stack is reevaluated so the dialog below shows. closeDialog also schedules the items for
 * deletion and emits closedDialog.
 */
#include "gamewindow/dialogcontrollerbase.h"

#include "gamewindow/dialogstackcontroller.h"
#include "qmlcomponents/qmlitemfactory.h"

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

namespace quelm::gamewindow
{

namespace
{

std::shared_ptr<TDialogStackController>& dialogStackHolder()
{
    // One stack for every controller, empty until setDialogStack fills it.
    static std::shared_ptr<TDialogStackController> DialogStack;
    return DialogStack;
}

std::function<void()>& closeContextMenuHolder()
{
    static std::function<void()> CloseContextMenu;
    return CloseContextMenu;
}

} // namespace

TDialogControllerBase::TDialogControllerBase(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent)
    : QObject(pParent), m_pEngine(pEngine), m_pParentItem(pParentItem)
{
}

TDialogControllerBase::~TDialogControllerBase()
{
    // The document reacts to being hidden, and what it would call of the controller is gone
    // already: it loses its controller first. Not the virtual hide, for the same reason. Leaving
    // the stack shows the dialog below.
    if (m_pDialogItem != nullptr)
    {
        m_pDialogItem->setProperty("controller", QVariant::fromValue<QObject*>(nullptr));
    }
    if (m_pShieldItem != nullptr)
    {
        // Only when the items exist: leaving the stack shows the dialog below, then the items are
        // deleted later.
        leaveDialogStack();
        releaseItems();
    }
}

void TDialogControllerBase::show()
{
    if (const std::function<void()>& CloseContextMenu = closeContextMenuHolder())
    {
        // Otherwise a context menu open over the window would stay above the new dialog.
        CloseContextMenu();
    }
    if (const std::shared_ptr<TDialogStackController>& DialogStack = dialogStack())
    {
        DialogStack->pushDialog(this);
    }
    else
    {
        // Without a stack nothing else makes the items visible.
        setQuickItemsVisible(true);
    }
}

void TDialogControllerBase::hide()
{
    leaveDialogStack();
}

void TDialogControllerBase::closeDialog()
{
    destroyDialogQuickItem();
    emit closedDialog();
}

void TDialogControllerBase::setMouseShieldVisible(bool MouseShieldVisible)
{
    // With no shield the request is dropped and m_MouseShieldVisible is not updated, so
    // ensureMouseShield later applies the earlier value.
    if (m_pShieldItem == nullptr || MouseShieldVisible == m_MouseShieldVisible)
    {
        return;
    }
    m_pShieldItem->setProperty("mouseShieldVisible", MouseShieldVisible);
    m_MouseShieldVisible = MouseShieldVisible;
}

void TDialogControllerBase::destroyDialogQuickItem()
{
    if (m_pShieldItem == nullptr)
    {
        return;
    }
    // The virtual hide runs first, so a subclass's hide still sees its items before they are
    // released.
    hide();
    releaseItems();
}

void TDialogControllerBase::ensureMouseShield()
{
    if (m_pShieldItem != nullptr)
    {
        return;
    }
    m_pShieldItem = qmlcomponents::createMouseShield(m_pEngine, m_pParentItem, this);
    // A new shield starts with the visibility last applied.
    m_pShieldItem->setProperty("mouseShieldVisible", m_MouseShieldVisible);
}

QQuickItem* TDialogControllerBase::dialogPlaceholderItem() const
{
    return qmlcomponents::findPlaceholderItem(m_pShieldItem);
}

void TDialogControllerBase::setQuickItemsVisible(bool Visible)
{
    if (m_pShieldItem == nullptr)
    {
        return;
    }
    m_pShieldItem->setVisible(Visible);
    if (m_pDialogItem != nullptr)
    {
        m_pDialogItem->setVisible(Visible);
    }
}

bool TDialogControllerBase::isAnyDialogOpen()
{
    const std::shared_ptr<TDialogStackController>& DialogStack = dialogStack();
    // True only while a stack exists and holds at least one dialog; without a stack this is false
    // even when a dialog is visible.
    return DialogStack && !DialogStack->dialogs().empty();
}

void TDialogControllerBase::setDialogStack(std::shared_ptr<TDialogStackController> pDialogStack)
{
    dialogStackHolder() = std::move(pDialogStack);
}

std::shared_ptr<TDialogStackController> TDialogControllerBase::dialogStack()
{
    return dialogStackHolder();
}

void TDialogControllerBase::setCloseContextMenu(std::function<void()> CloseContextMenu)
{
    closeContextMenuHolder() = std::move(CloseContextMenu);
}

bool TDialogControllerBase::createDialogDocument(const QUrl& DocumentUrl)
{
    if (m_pDialogItem != nullptr)
    {
        // A second call keeps the existing document and returns false, which lets
        // loadDialogQuickItem run more than once.
        return false;
    }
    ensureMouseShield();
    // The shield comes first because the document is placed in its placeholder.
    m_pDialogItem = qmlcomponents::createQmlItem(DocumentUrl, m_pEngine, dialogPlaceholderItem(), this);
    m_pDialogItem->setProperty("controller", QVariant::fromValue<QObject*>(this));
    return true;
}

void TDialogControllerBase::releaseItems()
{
    // Later, not now: the item whose signal brought us here may still be delivering it.
    if (m_pDialogItem != nullptr)
    {
        m_pDialogItem->deleteLater();
        m_pDialogItem = nullptr;
    }
    // Both callers check that the shield exists before calling here.
    m_pShieldItem->deleteLater();
    m_pShieldItem = nullptr;
}

void TDialogControllerBase::leaveDialogStack()
{
    // Hidden before removal; reevaluate then makes the new top dialog visible.
    setQuickItemsVisible(false);
    if (const std::shared_ptr<TDialogStackController>& DialogStack = dialogStack())
    {
        DialogStack->removeDialog(this);
        DialogStack->reevaluate();
    }
}

} // namespace quelm::gamewindow
