/*
 * Shared helpers that make a QML engine after registering the module's types, and that turn
 * document text into an item, reporting creation errors as a non-fatal test failure.
 */
#include "qmltestengine.h"

#include "qmlcomponents/qmlmoduletypes.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

namespace quelm::test
{

std::unique_ptr<QQmlEngine> makeQmlTestEngine()
{
    // Registered before the engine exists, so its documents can import the types. Every call
    // registers again.
    qmlcomponents::registerQmlModuleTypes();
    return std::make_unique<QQmlEngine>();
}

QQuickItem* createItemFromText(QQmlEngine& Engine, const QByteArray& Document)
{
    QQmlComponent Component(&Engine);
    // The URL only serves as a base for relative references.
    Component.setData(Document, QUrl(QStringLiteral("qrc:/qmlcomponents/TestDocument.qml")));
    QObject* pObject = Component.create();
    EXPECT_TRUE(pObject != nullptr) << Component.errorString().toStdString();
    // Returns null without another failure when the root is not an item; the caller owns the
    // result.
    return qobject_cast<QQuickItem*>(pObject);
}

} // namespace quelm::test
