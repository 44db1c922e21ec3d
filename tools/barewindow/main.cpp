// One empty Qt Quick document in a window of the given size: what any Qt Quick program costs
// before it does anything, for comparison with the client on the same display and renderer.
// Prints "drawn" once the first frame is on screen and runs until it is closed or ended.
//
// Usage: quelm-barewindow [--width N] [--height N] [--title TEXT]

#include <QtCore/QCommandLineParser>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>

#include <chrono>
#include <ctime>

namespace
{
constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 960;
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption width(QStringLiteral("width"), QString(), QStringLiteral("pixels"),
                                   QString::number(DefaultWidth));
    const QCommandLineOption height(QStringLiteral("height"), QString(), QStringLiteral("pixels"),
                                    QString::number(DefaultHeight));
    const QCommandLineOption title(QStringLiteral("title"), QString(), QStringLiteral("text"),
                                   QStringLiteral("Bare window"));
    parser.addOptions({width, height, title});
    parser.process(application);

    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                    "Window { color: \"black\" }");
    auto* pWindow =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!pWindow)
    {
        return 1;
    }
    pWindow->resize(parser.value(width).toInt(), parser.value(height).toInt());
    pWindow->setTitle(parser.value(title));
    pWindow->show();
    // A measurement from outside starts once the window has really drawn, not merely mapped. The
    // second line gives the moment of the swap itself and the processor time until then, as the
    // client logs them for its login screen (scripts/measure-start).
    QObject::connect(
        pWindow, &QQuickWindow::frameSwapped, pWindow,
        [pWindow, printed = false]() mutable
        {
            if (!printed)
            {
                printed = true;
                const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                const auto processor = static_cast<long long>(std::clock()) * 1000000 / CLOCKS_PER_SEC;
                QTextStream(stdout) << "drawn" << Qt::endl
                                    << QStringLiteral("Bare window drawn at %1 us (%2x%3 window, %4 us of "
                                                      "processor time)")
                                           .arg(now.count())
                                           .arg(pWindow->width())
                                           .arg(pWindow->height())
                                           .arg(processor)
                                    << Qt::endl;
            }
        },
        Qt::DirectConnection);
    return QGuiApplication::exec();
}
