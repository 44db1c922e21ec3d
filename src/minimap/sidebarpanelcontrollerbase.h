#pragma once

#include <QtCore/QObject>

class QQuickItem;

namespace quelm::gamewindow
{

// Binds one fixed panel document of sidebar 0 to its controller; the sidebar numbers and places it.
// The panels' folder comes after the minimap in the build order, so the base lives here for the
// minimap's own panel parts.
class TSidebarPanelControllerBase : public QObject
{
    Q_OBJECT

public:
    explicit TSidebarPanelControllerBase(QObject* pParent = nullptr);
    ~TSidebarPanelControllerBase() override;

    virtual void hidePanel();
    virtual void showPanel();
    virtual void setPanelQuickItem(QQuickItem* pItem);
    virtual void releasePanelQuickItem();

    QQuickItem* panelQuickItem() const { return m_pPanelItem; }
    // The panel's place in the upper pane; -1 without item.
    int identifier() const;

signals:
    void requestClose();

public slots:
    virtual void onSidebarDestroyed();
    virtual void onPanelQuickItemDestroyed();

private:
    QQuickItem* m_pPanelItem = nullptr;
};

} // namespace quelm::gamewindow
