#pragma once

#include <QtCore/QObject>

namespace quelm::client
{

// Swallows the main window's close requests while armed and reports them instead, so that the
// game client's quit dialog decides whether the client closes.
class TPreventCloseEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit TPreventCloseEventFilter(QObject* pParent);

    void setArmed(bool Armed) { m_Armed = Armed; }
    bool isArmed() const { return m_Armed; }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

signals:
    void preventedClose();

private:
    bool m_Armed = true;
};

} // namespace quelm::client
