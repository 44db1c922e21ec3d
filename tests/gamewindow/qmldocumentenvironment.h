#pragma once

#include "support/contrast.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QQuickItem;
class QSignalSpy;

namespace quelm::config
{
class TClientOptions;
}

namespace quelm::gamewindow
{
class TDialogStackController;
class TMessageDialogController;
} // namespace quelm::gamewindow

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
    // Every QML warning the engine reported, and every catalogue id shown as it stands, list entries
    // included, by a document in one of this environment's windows or by one deleted later while the
    // environment lived. Both are faults a document keeps to itself: every controller test that
    // checks for warnings, before or after its documents go, catches an untranslated id.
    QStringList warnings() const;
    // Shows the window at the given size; false when it is not exposed in time.
    bool showWindow(int Width, int Height);
    // Asks the window for Count more frames and runs the event loop until it has drawn them; false
    // when one does not come within the timeout.
    bool waitForFrames(int Count, int TimeoutMilliseconds);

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
    std::vector<QPointer<QQuickWindow>> m_ClientWindows;
    std::unique_ptr<QObject> m_pDeletedItemScanner;
};

// The items below the root with the object name, in the order of the item tree.
QList<QQuickItem*> itemsNamed(QQuickItem* pRoot, const QString& Name);
// Texts below the root that are catalogue ids shown as they stand: the text of every item and each
// entry of every combo box's list, open or not.
QStringList catalogueIdsShown(QQuickItem* pRoot);
// The texts of the visible items below the root, and those of them cut short to fit their width.
struct TShownTexts
{
    QStringList all;
    QStringList truncated;
};
TShownTexts shownTexts(QQuickItem* pRoot);
// The first item below the root that shows the text, or null; a button's label, for instance.
QQuickItem* textItemBelow(QQuickItem* pRoot, const QString& Text);
// The texts below the root, shown in the grab of its window, that read below the ratio against
// what lies under them, a line each with its object name, ink, ground and ratio; empty when every
// text reads. Only texts the player is meant to read count: visible, enabled (a disabled control's
// label fades) and within the areas their clipping ancestors leave.
std::string textsReadingBelow(const QImage& Grab, QQuickItem* pRoot, double Ratio);
// The ink and ground of a text item in the grab of its window, measured where it draws its characters.
TInkOnGround readingOf(const QImage& Grab, const QQuickItem* pText);
// The objects of a list a controller handed to a document's "var" property, as the document holds it.
QList<QObject*> documentObjectList(const QObject* pDocument, const char* pProperty);

// What a message dialog's document is made to change from its construction on: its text, its list
// of buttons, and the buttons its row makes.
class TMessageDialogChanges
{
public:
    explicit TMessageDialogChanges(QQuickItem* pDocument);
    ~TMessageDialogChanges();

    int texts() const;
    int buttonLists() const;
    int rowButtonsMade() const;

private:
    std::unique_ptr<QSignalSpy> m_pTexts;
    std::unique_ptr<QSignalSpy> m_pButtonLists;
    std::unique_ptr<QSignalSpy> m_pRowButtonsMade;
};

// Shows a thousand of the server's messages, "<word> 1" to "<word> 1000", through Show as if they
// came in one read, twice: the first burst makes no dialog while it is handled and one under the
// parent item with the last text once the event loop turns; the second, over the open dialog,
// changes its text once and makes no button again. Answered with Return, the dialog leaves nothing
// behind.
void expectAThousandMessagesShowOnceWithTheLast(gamewindow::TMessageDialogController& Dialog,
                                                QQuickItem* pParent,
                                                const std::function<void(const QString&)>& Show);

// The dialog stack every dialog controller reaches through its base, installed for one test and
// removed after it (after the dialogs declared later have gone).
class TInstalledDialogStack
{
public:
    TInstalledDialogStack();
    ~TInstalledDialogStack();
    TInstalledDialogStack(const TInstalledDialogStack&) = delete;
    TInstalledDialogStack& operator=(const TInstalledDialogStack&) = delete;

    const std::shared_ptr<gamewindow::TDialogStackController>& stack() const { return m_pStack; }

private:
    std::shared_ptr<gamewindow::TDialogStackController> m_pStack;
};

} // namespace quelm::test
