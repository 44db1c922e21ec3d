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
    // A measurement from outside starts once the window has really drawn, not merely mapped.
    QObject::connect(
        pWindow, &QQuickWindow::frameSwapped, pWindow,
        [printed = false]() mutable
        {
            if (!printed)
            {
                printed = true;
                QTextStream(stdout) << "drawn" << Qt::endl;
            }
        },
        Qt::QueuedConnection);
    return QGuiApplication::exec();
}
