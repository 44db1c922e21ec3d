#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace quelm::gamewindow
{

class TDialogStackController;

// Base of every modal dialog: owns a full-window mouse shield under the covered item and the
// dialog document inside the shield's "placeholder", and takes part in the one dialog stack.
class TDialogControllerBase : public QObject
{
    Q_OBJECT

public:
    TDialogControllerBase(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TDialogControllerBase() override;

    virtual void show();
    virtual void hide();
    virtual void closeDialog();
    virtual void setMouseShieldVisible(bool MouseShieldVisible);
    // Creates the document (once); throws std::runtime_error when it cannot be created.
    virtual void loadDialogQuickItem() = 0;
    virtual void destroyDialogQuickItem();

    void ensureMouseShield();
    QQuickItem* dialogPlaceholderItem() const;
    void setQuickItemsVisible(bool Visible);

    QQuickItem* dialogQuickItem() const { return m_pDialogItem; }
    QQuickItem* mouseShieldItem() const { return m_pShieldItem; }

    static bool isAnyDialogOpen();

    // The one stack and the hook that closes an open context menu; set once by the game client,
    // empty in tests that do without them.
    static void setDialogStack(std::shared_ptr<TDialogStackController> pDialogStack);
    static std::shared_ptr<TDialogStackController> dialogStack();
    static void setCloseContextMenu(std::function<void()> CloseContextMenu);

signals:
    void abort();
    void closedDialog();

protected:
    // The common first steps of loadDialogQuickItem: the shield, then the document in its
    // placeholder with its "controller" property set. Returns false when the document exists.
    bool createDialogDocument(const QUrl& DocumentUrl);

    QQmlEngine* m_pEngine;
    QQuickItem* m_pDialogItem = nullptr;
    QQuickItem* m_pParentItem;
    QQuickItem* m_pShieldItem = nullptr;
    bool m_MouseShieldVisible = false;

private:
    void leaveDialogStack();
    void releaseItems();
};

} // namespace quelm::gamewindow
