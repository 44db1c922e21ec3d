#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QString>

namespace quelm::gamewindow
{

// Announces a completed shop purchase with the server's text.
class TStorePurchaseSuccessDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    TStorePurchaseSuccessDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem,
                                          QObject* pParent = nullptr);

    void loadDialogQuickItem() override;
    QString message() const { return m_Message; }

public slots:
    void requestClose();
    // A dialog still open is replaced, so that the new text shows.
    void showDialog(const QString& Message);

private:
    QString m_Message;
};

} // namespace quelm::gamewindow
