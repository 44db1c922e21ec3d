#pragma once

#include "gamewindow/inspectdialogcontrollerbase.h"

namespace quelm::gamewindow
{

// The server's description of one or more inspected objects.
class TInspectObjectDialogController : public TInspectDialogControllerBase
{
    Q_OBJECT

public:
    TInspectObjectDialogController(std::shared_ptr<config::TClientOptions> pClientOptions,
                                   QQmlEngine* pEngine, QQuickItem* pParentItem);

public slots:
    // Every object's text, in list order.
    void copyToClipboarClicked();

protected:
    void connectToInspection(game::TGameProtocolMessageHandler& Handler) override;
    QList<QObject*> makeInspectObjects(const std::vector<TInspectObjectData>& Entries) const override;
};

} // namespace quelm::gamewindow
