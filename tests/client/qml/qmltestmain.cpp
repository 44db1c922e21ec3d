// Qt Quick Test of the client's documents, loaded from the same compiled resources the client
// uses. Any QML warning fails the run.

#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "quelmshared/resourcesbinaryfiles.h"

#include <QtCore/QDir>
#include <QtCore/QObject>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQuickTest/quicktest.h>

#include <atomic>
#include <cstdio>

namespace
{

std::atomic<int> WarningCount{0};

} // namespace

class TQmlTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        quelm::client::registerCompiledQmlUnits();
        quelm::client::registerQmlComponentsDirectory();
        quelm::client::TGameApplication::registerNativeQmlTypes();
        quelm::client::TGameApplication::substituteMissingFonts();
        quelm::shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                                    QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
    }

    // Every warning the engine reports about a document (errors in bindings, scripts, missing
    // pictures or types) counts; the test logger still prints it.
    void qmlEngineAvailable(QQmlEngine* pEngine)
    {
        connect(pEngine, &QQmlEngine::warnings, pEngine,
                [](const QList<QQmlError>& Warnings)
                {
                    for (const QQmlError& warning : Warnings)
                    {
                        ++WarningCount;
                        std::fprintf(stderr, "FAIL! QML warning: %s\n", qPrintable(warning.toString()));
                    }
                });
    }

    void cleanupTestCase()
    {
        if (WarningCount > 0)
        {
            qFatal("%d QML warning(s) were reported", WarningCount.load());
        }
    }
};

QUICK_TEST_MAIN_WITH_SETUP(quelm_qml_tests, TQmlTestSetup)

#include "qmltestmain.moc"
