#include "qmlcomponents/qmlitemfactory.h"

#include "qmlcomponents/tutorialmarkerquickitem.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
// Nothing public keeps Tab inside an item's subtree: the tab fence is Qt Quick's own flag for that.
#include <QtQuick/private/qquickitem_p.h>

#include <stdexcept>

namespace quelm::qmlcomponents
{

namespace
{

const char* const MouseShieldUrl = "qrc:/qmlcomponents/QuelmMouseShield.qml";
const char* const TutorialMarkerTemplateUrl = "qrc:/qmlcomponents/QuelmTutorialMarkerTemplate.qml";

} // namespace

QQuickItem* createQmlItem(const QUrl& Url, QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pOwner)
{
    QQmlComponent Component(pEngine, Url);
    if (Component.isError())
    {
        qCritical().noquote() << "Component creation error for" << Url.toString() << "\n"
                              << Component.errors();
        throw std::runtime_error(Component.errorString().toStdString());
    }
    QObject* pObject = Component.beginCreate(pEngine->rootContext());
    auto* pItem = qobject_cast<QQuickItem*>(pObject);
    if (pItem == nullptr)
    {
        // A document whose root is no item cannot be shown; it is not handed out half made.
        if (pObject != nullptr)
        {
            Component.completeCreate();
            delete pObject;
        }
        const QString Error = Component.isError()
                                  ? Component.errorString()
                                  : QStringLiteral("%1: the root object is not an item").arg(Url.toString());
        throw std::runtime_error(Error.toStdString());
    }
    pItem->setParent(pOwner);
    if (pParentItem != nullptr)
    {
        pItem->setParentItem(pParentItem);
    }
    Component.completeCreate();
    if (Component.isError())
    {
        throw std::runtime_error(Component.errorString().toStdString());
    }
    return pItem;
}

QQuickItem* createMouseShield(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pOwner)
{
    QQuickItem* pShield =
        createQmlItem(QUrl(QString::fromLatin1(MouseShieldUrl)), pEngine, pParentItem, pOwner);
    // Qt Quick's Tab chain runs through the whole window: without the fence, Tab on the last button
    // of a dialog hands the keys to an item behind the shield, where the dialog's keys no longer
    // reach it and the player cannot see it.
    QQuickItemPrivate::get(pShield)->isTabFence = true;
    return pShield;
}

TTutorialMarkerQuickItem* createTutorialMarker(int MarkerID, QQmlEngine* pEngine, QQuickItem* pParentItem)
{
    QQuickItem* pItem =
        createQmlItem(QUrl(QString::fromLatin1(TutorialMarkerTemplateUrl)), pEngine, pParentItem, nullptr);
    auto* pMarker = qobject_cast<TTutorialMarkerQuickItem*>(pItem);
    if (pMarker == nullptr)
    {
        delete pItem;
        throw std::runtime_error("The tutorial marker template's root is not a tutorial marker");
    }
    pMarker->setMarkerID(MarkerID);
    return pMarker;
}

QQuickItem* findPlaceholderItem(QObject* pObject)
{
    if (pObject == nullptr)
    {
        return nullptr;
    }
    return pObject->findChild<QQuickItem*>(QStringLiteral("placeholder"), Qt::FindChildrenRecursively);
}

} // namespace quelm::qmlcomponents
