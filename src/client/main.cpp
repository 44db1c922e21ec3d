#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"

#include <QtCore/QDebug>

#include <exception>

int main(int argc, char** argv)
{
    quelm::client::registerCompiledQmlUnits();
    quelm::client::registerQmlComponentsDirectory();
    quelm::client::TGameApplication::prepareProcessBeforeApplication();
    try
    {
        quelm::client::TGameApplication application(argc, argv);
        application.start();
        return quelm::client::TGameApplication::exec();
    }
    catch (const std::exception& error)
    {
        // A client that cannot start ends with a clear reason instead of a crash report or a
        // process that runs on without a window.
        qCritical().noquote() << "The client could not start:" << error.what();
        return 1;
    }
}
