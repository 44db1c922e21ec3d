#pragma once

#include "qmlcomponents/lenshelpcontroller.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;

namespace quelm::input
{
class IGameAction;
}

namespace quelm::qmlcomponents
{

class TNotMouseMoveEventFilter;

// Owns lens-help mode: switches it on and off, shows the texts of world-map objects and lets the
// Lenshelp items reach the popup. One per process.
class TLenshelpManager : public QObject
{
    Q_OBJECT

public:
    // Switches the lens cursor on (true) or off (false).
    using TCursorModeSetter = std::function<void(bool)>;

    TLenshelpManager(QQmlEngine* pEngine, QQuickItem* pPopupParentItem);
    ~TLenshelpManager() override;

    static TLenshelpManager* current();
    // Whether lens-help mode is on; the map window publishes lens help for the field under the
    // mouse only then.
    static bool isLenshelpActive();
    gamewindow::TLenshelpController& lenshelpController() { return m_LenshelpController; }
    void setCursorModeSetter(TCursorModeSetter SetCursorMode);

public slots:
    void enableLenshelp();
    void disableLenshelp();
    void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    // Leaves lens-help mode whatever state a failed switch-on left behind.
    void disableLenshelpAfterFailure();
    void showObjectKind(const input::IGameAction& GameAction);

    TNotMouseMoveEventFilter* m_pNotMouseMoveEventFilter;
    gamewindow::TLenshelpController m_LenshelpController;
    TCursorModeSetter m_SetCursorMode;
};

} // namespace quelm::qmlcomponents
