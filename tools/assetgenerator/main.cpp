#include "assetgenerator/assetgenerator.h"

#include <QGuiApplication>
#include <QTextStream>

#include <exception>

// quelm-assetgenerator <output folder>: writes the generated asset folder.
int main(int argc, char* argv[])
{
    // Painting text needs a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication Application(argc, argv);
    QTextStream Error(stderr);
    const QStringList Arguments = Application.arguments();
    if (Arguments.size() != 2)
    {
        Error << "usage: quelm-assetgenerator <output folder>\n";
        return 2;
    }
    try
    {
        const quelm::assetgenerator::TAssetGenerator Generator;
        const QStringList Files = Generator.writeTo(Arguments.at(1));
        QTextStream Output(stdout);
        for (const QString& File : Files)
        {
            Output << File << "\n";
        }
    }
    catch (const std::exception& Exception)
    {
        Error << "quelm-assetgenerator: " << Exception.what() << "\n";
        return 1;
    }
    return 0;
}
