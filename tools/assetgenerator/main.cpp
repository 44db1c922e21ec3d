#include "assetgenerator/assetgenerator.h"

#include <QGuiApplication>
#include <QTextStream>

#include <exception>

// quelm-assetgenerator [--pictures] <output folder>: writes the generated asset folder; with
// --pictures its sprites show what they are instead of their ids.
int main(int argc, char* argv[])
{
    // Painting text needs a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication Application(argc, argv);
    QTextStream Error(stderr);
    QStringList Arguments = Application.arguments().mid(1);
    const bool Pictures = Arguments.removeAll(QStringLiteral("--pictures")) > 0;
    if (Arguments.size() != 1)
    {
        Error << "usage: quelm-assetgenerator [--pictures] <output folder>\n";
        return 2;
    }
    try
    {
        using quelm::assetgenerator::ESpriteStyle;
        const quelm::assetgenerator::TAssetGenerator Generator(Pictures ? ESpriteStyle::Pictures
                                                                        : ESpriteStyle::IdColours);
        const QStringList Files = Generator.writeTo(Arguments.at(0));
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
