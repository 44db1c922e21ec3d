#pragma once

#include <QUrl>

class QObject;
class QQmlEngine;
class QQuickItem;

namespace quelm::qmlcomponents
{

class TTutorialMarkerQuickItem;

// Creates the root item of a compiled document in the engine's root context. The owning object
// becomes its QObject parent (none when null: the caller deletes it); the parent item is set
// before creation completes, so bindings on `parent` see it. Never returns null: a document that
// fails to load or to complete throws std::runtime_error with the component's error string.
QQuickItem* createQmlItem(const QUrl& Url, QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pOwner);

// The full-window mouse shield that holds a dialog in its "placeholder" item. Tab and Shift+Tab
// go round the items inside it and never leave it.
QQuickItem* createMouseShield(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pOwner);

// A tutorial marker owned by the caller (no QObject parent) with the given identifier.
TTutorialMarkerQuickItem* createTutorialMarker(int MarkerID, QQmlEngine* pEngine, QQuickItem* pParentItem);

// The first descendant item named "placeholder", or null.
QQuickItem* findPlaceholderItem(QObject* pObject);

} // namespace quelm::qmlcomponents
