#pragma once

#include "gamewindow/dialogcontrollerbase.h"

#include <QtCore/QString>

#include <memory>

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// Shows one of the six illustrated hints that the server or the tutorial asks for.
class TTutorialHintDialogController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY displayDataChanged)
    Q_PROPERTY(QString imagePath READ imagePath WRITE setImagePath NOTIFY displayDataChanged)

public:
    TTutorialHintDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem);
    ~TTutorialHintDialogController() override;

    // Every action of the client's router passes here; only a show-hint action is taken.
    void onGameActionPublished(std::shared_ptr<quelm::input::IGameAction> pGameAction);
    void selectHint(int HintNumber);
    void loadDialogQuickItem() override;

    QString caption() const { return m_Caption; }
    void setCaption(const QString& Caption);
    QString imagePath() const { return m_ImagePath; }
    void setImagePath(const QString& ImagePath);

    Q_INVOKABLE void requestClose();

signals:
    void displayDataChanged();

private:
    QString m_Caption;
    QString m_ImagePath;
};

} // namespace quelm::gamewindow
