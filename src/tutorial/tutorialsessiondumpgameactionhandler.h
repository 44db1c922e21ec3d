#pragma once

#include "gamemodel/igameaction.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

namespace quelm::tutorial
{

class TTutorialProgressUploader;

// The tutorial session's handler of the two tutorial actions: a reached step is uploaded (and the
// last step announces that the character has finished the tutorial), and switching tutorial mode
// swaps the options and the context menu.
class TTutorialSessiondumpGameActionHandler : public QObject
{
    Q_OBJECT

public:
    TTutorialSessiondumpGameActionHandler(std::shared_ptr<TTutorialProgressUploader> pProgressUploader,
                                          const QString& CharacterName);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

public slots:
    // Called by Qt from the session's router; never throws.
    virtual void handleGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);

private:
    void handleTutorialProgress(const std::shared_ptr<input::IGameAction>& pGameAction);
    void handleChangeTutorialModeEnabled(const std::shared_ptr<input::IGameAction>& pGameAction);

    std::shared_ptr<TTutorialProgressUploader> m_pProgressUploader;
    QString m_CharacterName;
};

} // namespace quelm::tutorial
