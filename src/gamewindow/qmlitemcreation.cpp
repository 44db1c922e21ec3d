/*
 * Creates the root item of a QML document under a given visual parent and owner, and finds an item
 * named "placeholder" among an object's descendants.
 */
#include "gamewindow/qmlitemcreation.h"

#include <QtCore/QDebug>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <memory>
#include <stdexcept>

namespace quelm::gamewindow::internal
{

QQuickItem* createQmlItem(const QUrl& Url, QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pOwner)
{
    QQmlComponent Component(pEngine, Url);
    if (Component.isError())
    {
        qCritical().noquote() << "Component creation error for" << Url.toString() << "\n"
                              << Component.errors();
        throw std::runtime_error(Component.errorString().toStdString());
    }
    // Creation is split so that the parent and owner are set before completeCreate runs the
    // document's bindings and completion handlers.
    QObject* pObject = Component.beginCreate(pEngine->rootContext());
    auto* pItem = qobject_cast<QQuickItem*>(pObject);
    if (pItem == nullptr)
    {
        // A root that is not an item belongs to nobody yet, so it is deleted here.
        delete pObject;
        throw std::runtime_error("The document " + Url.toString().toStdString() + " has no item at its root");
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

QQuickItem* findPlaceholderItem(QObject* pObject)
{
    // findChild searches all descendants by default and matches on objectName.
    return pObject == nullptr ? nullptr : pObject->findChild<QQuickItem*>(QStringLiteral("placeholder"));
}

} // namespace quelm::gamewindow::internal
