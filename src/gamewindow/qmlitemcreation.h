#pragma once

#include <QtCore/QUrl>

class QObject;
class QQmlEngine;
class QQuickItem;

namespace quelm::gamewindow::internal
{

// Creates the root item of a compiled document in the engine's root context, under ParentItem
// (may be null) and owned by pOwner (may be null). Throws std::runtime_error with the
// component's errors; never returns null.
QQuickItem* createQmlItem(const QUrl& Url, QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pOwner);

// The first descendant item named "placeholder", or null.
QQuickItem* findPlaceholderItem(QObject* pObject);

} // namespace quelm::gamewindow::internal
