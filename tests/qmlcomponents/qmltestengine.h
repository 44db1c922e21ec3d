#pragma once

#include <QByteArray>
#include <QQmlEngine>

#include <memory>

class QQuickItem;

namespace quelm::test
{

// A QML engine that knows the module's native types and the component directory, as the
// application's does.
std::unique_ptr<QQmlEngine> makeQmlTestEngine();

// Creates an item from document text; fails the test (and returns null) on any error.
QQuickItem* createItemFromText(QQmlEngine& Engine, const QByteArray& Document);

} // namespace quelm::test
