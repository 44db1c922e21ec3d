#include "testworld/testworld.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

#include <exception>

// quelm-testworld: serves the local test world on 127.0.0.1 until it is stopped. It first prints
// what a client needs to reach it, one "<key> <value>" line each, then "ready", then one line per
// event of the world. It keeps nothing, so
// ending it with a signal loses nothing.
int main(int argc, char* argv[])
{
    QCoreApplication Application(argc, argv);
    QTextStream Output(stdout);
    try
    {
        quelm::testworld::TTestWorld World;
        QObject::connect(&World, &quelm::testworld::TTestWorld::eventReported, &Application,
                         [&Output](const QString& Line) { Output << Line << Qt::endl; });
        Output << "login-url " << World.loginUrl().toString() << Qt::endl;
        Output << "web-url " << World.webServiceUrl().toString() << Qt::endl;
        Output << "rsa-modulus " << World.publicKeyModulusHex() << Qt::endl;
        Output << "account " << quelm::testworld::TTestWorld::AccountName << Qt::endl;
        Output << "password " << quelm::testworld::TTestWorld::Password << Qt::endl;
        Output << "ready" << Qt::endl;
        return QCoreApplication::exec();
    }
    catch (const std::exception& Exception)
    {
        QTextStream(stderr) << "quelm-testworld: " << Exception.what() << Qt::endl;
        return 1;
    }
}
