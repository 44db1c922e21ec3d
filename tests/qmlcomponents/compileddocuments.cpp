#include "compileddocuments.h"

#include "client/compiledqmlunits.h"
#include "qmlcomponents/qmlmoduletypes.h"
#include "support/testhelpers.h"

#include <QQmlComponent>
#include <QUrl>

#include <gtest/gtest.h>

namespace quelm::test
{

TCompiledDocuments::TCompiledDocuments()
{
    client::registerCompiledQmlUnits();
    client::registerQmlComponentsDirectory();
    qmlcomponents::registerQmlModuleTypes();
    m_pEngine = std::make_unique<QQmlEngine>();
    m_pOverlay.reset(createFromText("import QtQuick 2.5\nItem { width: 480; height: 352 }\n"));
}

TCompiledDocuments::~TCompiledDocuments()
{
    m_pOverlay.reset();
    m_pEngine.reset();
}

QQuickItem* TCompiledDocuments::createFromText(const QByteArray& Document)
{
    QQmlComponent Component(m_pEngine.get());
    Component.setData(Document, QUrl(QStringLiteral("qrc:/qmlcomponents/TestDocument.qml")));
    QObject* pObject = Component.create();
    EXPECT_TRUE(pObject != nullptr) << Component.errorString().toStdString();
    return qobject_cast<QQuickItem*>(pObject);
}

bool TCompiledDocuments::settle(const std::function<bool()>& Check)
{
    return waitUntil(Check, 5000);
}

} // namespace quelm::test
