#include "testworld/testworld.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

#include <exception>

// quelm-testworld: serves the local test world on 127.0.0.1 until it is stopped. It first prints
// what a client needs to reach it, one "<key> <value>" line each, then "ready", then one line per
// event of the world. It keeps nothing, so
// ending it with a signal loses nothing. "--premium-end-seconds <n>" sets how long the lapsing
// character's premium time lasts in play; "--still-wanderers" keeps the wandering creatures where
// they start.
int main(int argc, char* argv[])
{
    QCoreApplication Application(argc, argv);
    QTextStream Output(stdout);
    QCommandLineParser Parser;
    const QCommandLineOption PremiumEnd(
        QStringLiteral("premium-end-seconds"),
        QStringLiteral("Seconds of play until the lapsing character's premium ends."),
        QStringLiteral("seconds"));
    Parser.addOption(PremiumEnd);
    const QCommandLineOption StillWanderers(QStringLiteral("still-wanderers"),
                                            QStringLiteral("The wandering creatures stay where they start."));
    Parser.addOption(StillWanderers);
    Parser.process(Application);
    quelm::testworld::TTestWorld::TOptions Options;
    Options.wanderersStandStill = Parser.isSet(StillWanderers);
    if (Parser.isSet(PremiumEnd))
    {
        bool Valid = false;
        Options.premiumEndSeconds = Parser.value(PremiumEnd).toInt(&Valid);
        if (!Valid || Options.premiumEndSeconds < 0 || Options.premiumEndSeconds > 86400)
        {
            QTextStream(stderr) << "quelm-testworld: --premium-end-seconds takes 0 to 86400" << Qt::endl;
            return 2;
        }
    }
    try
    {
        quelm::testworld::TTestWorld World(Options);
        QObject::connect(&World, &quelm::testworld::TTestWorld::eventReported, &Application,
                         [&Output](const QString& Line) { Output << Line << Qt::endl; });
        Output << "login-url " << World.loginUrl().toString() << Qt::endl;
        Output << "web-url " << World.webServiceUrl().toString() << Qt::endl;
        Output << "rsa-modulus " << World.publicKeyModulusHex() << Qt::endl;
        Output << "account " << quelm::testworld::TTestWorld::AccountName << Qt::endl;
        Output << "password " << quelm::testworld::TTestWorld::Password << Qt::endl;
        Output << "invited-account " << quelm::testworld::TTestWorld::InvitedAccountName << Qt::endl;
        Output << "ready" << Qt::endl;
        return QCoreApplication::exec();
    }
    catch (const std::exception& Exception)
    {
        QTextStream(stderr) << "quelm-testworld: " << Exception.what() << Qt::endl;
        return 1;
    }
}
