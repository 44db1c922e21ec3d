#include "qmlcomponents/tooltipquickitem.h"

#include "shared/exceptiontext.h"

#include <QCursor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtDebug>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quelm::qmlcomponents
{

namespace
{

const char* const TooltipComponentName = "quelmTooltipTemplateComponent";

// The shared popup component is a child of the engine that compiled it, so it never outlives
// that engine, and a second engine gets its own.
QQmlComponent* tooltipComponent(QQmlEngine* pEngine)
{
    QQmlComponent* pComponent =
        pEngine->findChild<QQmlComponent*>(QLatin1String(TooltipComponentName), Qt::FindDirectChildrenOnly);
    if (pComponent)
    {
        return pComponent;
    }
    pComponent =
        new QQmlComponent(pEngine, QUrl(QStringLiteral("qrc:/qmlcomponents/TooltipTemplate.qml")), pEngine);
    if (pComponent->isError())
    {
        const QString error = pComponent->errorString();
        delete pComponent;
        throw std::runtime_error(error.toStdString());
    }
    pComponent->setObjectName(QLatin1String(TooltipComponentName));
    return pComponent;
}

} // namespace

TTooltipQuickItem::TTooltipQuickItem(QQuickItem* pParent) : QQuickItem(pParent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    m_DelayTimer.setSingleShot(true);
    m_DelayTimer.setInterval(500);
    connect(&m_DelayTimer, &QTimer::timeout, this, &TTooltipQuickItem::onTimerTimeout);
}

void TTooltipQuickItem::setText(const QString& Text)
{
    if (Text == m_Text)
    {
        return;
    }
    m_Text = Text;
    if (m_pPopup)
    {
        m_pPopup->setProperty("text", m_Text);
    }
    emit textChanged();
}

void TTooltipQuickItem::setMaxWidth(int MaxWidth)
{
    if (MaxWidth == m_MaxWidth)
    {
        return;
    }
    m_MaxWidth = MaxWidth;
    if (m_pPopup)
    {
        m_pPopup->setProperty("tooltipMaxWidth", m_MaxWidth);
    }
    emit maxWidthChanged();
}

void TTooltipQuickItem::setTextFormat(int TextFormat)
{
    if (TextFormat == m_TextFormat)
    {
        return;
    }
    m_TextFormat = TextFormat;
    if (m_pPopup)
    {
        m_pPopup->setProperty("textFormat", m_TextFormat);
    }
    emit textFormatChanged();
}

void TTooltipQuickItem::setDelayInMs(int DelayInMs)
{
    if (DelayInMs == m_DelayTimer.interval())
    {
        return;
    }
    m_DelayTimer.setInterval(DelayInMs);
    emit showTooltipDelayMsChanged();
}

QPoint TTooltipQuickItem::popupPosition(const QPoint& Cursor, int WindowWidth, const QSizeF& PopupSize)
{
    // Whole pixels rounded up: a part pixel cut off at the right edge is the popup's border.
    const int width = static_cast<int>(std::ceil(PopupSize.width()));
    const int height = static_cast<int>(std::ceil(PopupSize.height()));
    const int x = std::max(0, std::min(Cursor.x(), WindowWidth - width));
    const int y = std::max(0, Cursor.y() - height);
    return {x, y};
}

void TTooltipQuickItem::showTooltip()
{
    // Called by the timer and from documents: a popup that cannot be made is logged, never thrown
    // into the event loop or the script engine.
    try
    {
        openPopup();
    }
    catch (...)
    {
        qWarning() << "Tooltip could not be shown:" << qUtf8Printable(::shared::describeCurrentException());
    }
}

void TTooltipQuickItem::openPopup()
{
    hideTooltip();
    QQuickWindow* pWindow = window();
    if (m_Text.isEmpty() || !pWindow)
    {
        return;
    }
    QQmlEngine* pEngine = qmlEngine(this);
    QQmlContext* pContext = qmlContext(this);
    if (!pEngine || !pContext)
    {
        return;
    }
    QQmlComponent* pComponent = tooltipComponent(pEngine);
    emit beforeTooltipShow();
    QObject* pObject = pComponent->beginCreate(pContext);
    auto* pPopup = qobject_cast<QQuickItem*>(pObject);
    if (!pPopup)
    {
        delete pObject;
        if (pComponent->isError())
        {
            throw std::runtime_error(pComponent->errorString().toStdString());
        }
        return;
    }
    m_pPopup = pPopup;
    pPopup->setParent(this);
    pPopup->setParentItem(pWindow->contentItem());
    pPopup->setProperty("text", m_Text);
    pPopup->setProperty("tooltipMaxWidth", m_MaxWidth);
    pComponent->completeCreate();
    if (pComponent->isError())
    {
        throw std::runtime_error(pComponent->errorString().toStdString());
    }
    // After completion: the template's own plain default is applied while it completes. Before the
    // popup is placed, which needs its size in this format.
    pPopup->setProperty("textFormat", m_TextFormat);
    const QPoint cursor = pWindow->mapFromGlobal(QCursor::pos());
    pPopup->setPosition(popupPosition(cursor, pWindow->width(), pPopup->size()));
    setTooltipVisible(true);
}

void TTooltipQuickItem::hideTooltip()
{
    if (m_pPopup)
    {
        m_pPopup->setVisible(false);
        m_pPopup->deleteLater();
        m_pPopup = nullptr;
    }
    setTooltipVisible(false);
}

void TTooltipQuickItem::setTooltipVisible(bool Visible)
{
    if (Visible == m_TooltipVisible)
    {
        return;
    }
    m_TooltipVisible = Visible;
    emit tooltipVisibleChanged();
}

bool TTooltipQuickItem::event(QEvent* pEvent)
{
    const bool result = QQuickItem::event(pEvent);
    if (m_TooltipVisible)
    {
        switch (pEvent->type())
        {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
            hideTooltip();
            break;
        default:
            break;
        }
    }
    return result;
}

void TTooltipQuickItem::hoverEnterEvent(QHoverEvent* pEvent)
{
    QQuickItem::hoverEnterEvent(pEvent);
    m_LastHoverScenePosition = mapToScene(pEvent->posF());
    m_DelayTimer.start();
    emit hoverEnter();
}

void TTooltipQuickItem::hoverMoveEvent(QHoverEvent* pEvent)
{
    QQuickItem::hoverMoveEvent(pEvent);
    // The window repeats the hover at the resting mouse position after every redraw, and an item
    // that moves under a resting mouse sees a new local position: only a move in the scene is one
    // of the mouse.
    const QPointF ScenePosition = mapToScene(pEvent->posF());
    if (ScenePosition == m_LastHoverScenePosition)
    {
        return;
    }
    m_LastHoverScenePosition = ScenePosition;
    hideTooltip();
    m_DelayTimer.stop();
    m_DelayTimer.start();
}

void TTooltipQuickItem::hoverLeaveEvent(QHoverEvent* pEvent)
{
    QQuickItem::hoverLeaveEvent(pEvent);
    hideTooltip();
    m_DelayTimer.stop();
    emit hoverLeave();
}

void TTooltipQuickItem::onTimerTimeout()
{
    showTooltip();
}

} // namespace quelm::qmlcomponents
