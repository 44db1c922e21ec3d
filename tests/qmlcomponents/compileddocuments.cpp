/*
 * Builds a QML engine set up the way the client sets up its own, plus a shown window whose overlay
 * item stands in the map pane's place. Compiled units, the components directory and the module
 * types are registered on each construction. Resource files, the translation catalogue and the
 * software scene-graph backend are set once per process through function-local statics. Tear-down
 * releases the overlay, then the window, then the engine, the reverse of how they depend on each
 * other.
 */
#include "compileddocuments.h"

#include "client/compiledqmlunits.h"
#include "qmlcomponents/qmlmoduletypes.h"
#include "quelmshared/resourcesbinaryfiles.h"
#include "support/testhelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QSGRendererInterface>
#include <QTranslator>
#include <QUrl>

#include <gtest/gtest.h>

namespace quelm::test
{

TCompiledDocuments::TCompiledDocuments()
{
    client::registerCompiledQmlUnits();
    client::registerQmlComponentsDirectory();
    qmlcomponents::registerQmlModuleTypes();
    // The pictures and texts the documents show, as the client loads them.
    static const bool ResourcesRegistered = []
    {
        // This lambda runs on the first construction only; later fixtures reuse what it
        // registered.
        quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                                    QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
        // Static because installTranslator keeps only a pointer, so the catalogue must outlive
        // every later fixture; a failed load just leaves texts untranslated.
        static QTranslator Catalogue;
        if (Catalogue.load(QStringLiteral(QUELM_CLIENT_BIN_DIR "/client.en")))
        {
            QCoreApplication::installTranslator(&Catalogue);
        }
        return true;
    }();
    Q_UNUSED(ResourcesRegistered);
    m_pEngine = std::make_unique<QQmlEngine>();
    // The offscreen platform has no OpenGL; the backend can be chosen once only.
    static const bool SoftwareChosen = []
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(SoftwareChosen);
    m_pWindow = std::make_unique<QQuickWindow>();
    m_pWindow->resize(480, 352);
    // Sized like the window, so documents that read the overlay's width see 480.
    m_pOverlay.reset(createFromText("import QtQuick 2.5\nItem { width: 480; height: 352 }\n"));
    if (m_pOverlay)
    {
        m_pOverlay->setParentItem(m_pWindow->contentItem());
    }
    m_pWindow->show();
}

TCompiledDocuments::~TCompiledDocuments()
{
    // The overlay was made by the engine and hangs in the window's content item, so it goes first
    // and the engine last.
    m_pOverlay.reset();
    m_pWindow.reset();
    m_pEngine.reset();
}

QQuickItem* TCompiledDocuments::createFromText(const QByteArray& Document)
{
    QQmlComponent Component(m_pEngine.get());
    // The URL places the document in qrc:/qmlcomponents/, so types stored beside it resolve
    // without an import, as SlimProgressbar does in the document tests.
    Component.setData(Document, QUrl(QStringLiteral("qrc:/qmlcomponents/TestDocument.qml")));
    QObject* pObject = Component.create();
    // EXPECT rather than ASSERT, so the function still returns; a null root, or one that is not an
    // item, comes back as null.
    EXPECT_TRUE(pObject != nullptr) << Component.errorString().toStdString();
    return qobject_cast<QQuickItem*>(pObject);
}

bool TCompiledDocuments::settle(const std::function<bool()>& Check)
{
    return waitUntil(Check, 5000);
}

} // namespace quelm::test
