#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include <memory>

class QQuickItem;

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::test
{

// A window with the client's compiled documents, its module and graphics, in which controllers
// create their documents. Every QML warning the engine reports is kept.
class TQmlDocumentEnvironment
{
public:
    TQmlDocumentEnvironment();
    ~TQmlDocumentEnvironment();

    QQmlEngine* engine() { return m_pEngine.get(); }
    QQuickWindow* window() { return m_pWindow.get(); }
    // The item dialogs cover, filling the window.
    QQuickItem* dialogParent() { return m_pWindow->contentItem(); }
    const QStringList& warnings() const { return m_Warnings; }

    // Default options kept in a folder of this environment.
    std::shared_ptr<config::TClientOptions> makeClientOptions();
    // Where those options keep their file.
    QString clientOptionsPath() const { return m_Base.filePath(QStringLiteral("conf/clientoptions.json")); }
    // The client's real main window document; its "placeholder" holds the game screen.
    std::unique_ptr<QQuickWindow> createClientWindow();
    static QQuickItem* placeholderOf(QQuickWindow* pClientWindow);

private:
    QTemporaryDir m_Base;
    std::unique_ptr<QQmlEngine> m_pEngine;
    std::unique_ptr<QQuickWindow> m_pWindow;
    QStringList m_Warnings;
};

} // namespace quelm::test
