#pragma once

#include "game/editidentifier.h"
#include "game/editlisttype.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "shared/lastperturn.h"
#include "shared/ovconnectionmanager.h"

#include <QtCore/QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace quelm::appearances
{
class TAppearanceInstance;
class TObjectAppearanceInstance;
} // namespace quelm::appearances

namespace quelm::game
{
class IGameSession;
}

namespace quelm::gamewindow
{

class TEditTextUIData;

// Reads and writes the texts of books and letters, the server's lists and the guild message in
// one dialog, and shows texts that cannot be changed. Of the dialogs the server asks for in one turn
// of the event loop only the last is made, when the loop turns again.
class TEditTextController : public TDialogControllerBase
{
    Q_OBJECT
    Q_PROPERTY(QObject* modelData READ modelData CONSTANT)

public:
    enum class EEditMode
    {
        ObjectText = 0,
        List = 1,
        GuildMessage = 2,
    };

    // How long the player may make the guild message and a list; a longer text of the server's is held
    // whole.
    static constexpr int GuildMessageMaximumLength = 255;
    static constexpr int ListMaximumLength = 1999;

    TEditTextController(QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent = nullptr);
    ~TEditTextController() override;

    void setGameSession(std::shared_ptr<game::IGameSession> pGameSession);
    void loadDialogQuickItem() override;
    // Called once per frame: the object's picture follows its animation.
    void updateDisplaySprite(qint64 CurrentTimeMilliseconds);

    QObject* modelData() const;
    TEditTextUIData* uiData() const { return m_pUIData; }

    // The line above the text: who wrote it and when, or whether it can be written.
    static QString describeEditText(const QString& Author, const QString& Date, bool TextNotEmpty,
                                    bool Editable);

    Q_INVOKABLE void submitNewText(const QString& NewText);
    Q_INVOKABLE void abortEditing();

public slots:
    void showEditGuildMessageDialog(QString Text);
    void
    showEditTextDialog(quelm::game::TEditIdentifier EditIdentifier, QString Text,
                       std::size_t MaximumTextLength,
                       std::shared_ptr<quelm::appearances::TObjectAppearanceInstance> pAppearanceInstance,
                       QString TextAuthor, QString TextDate);
    void showEditListDialog(quelm::game::TEditIdentifier EditIdentifier, QString Text,
                            quelm::game::EEditListType EditListType);
    void showReadOnlyText(const QString& Caption, const QString& Text);

private:
    void setUIData(const QString& Caption, const QString& Text, const QString& Description, int MaximumLength,
                   bool Editable, std::shared_ptr<appearances::TAppearanceInstance> pInstance);
    void openEditDialog();
    void closeAndForgetObject();
    // A receiver for a request of the session that shows its dialog when the loop turns, unless a
    // later request of the same turn replaces it.
    template <class... TArguments> auto showAtNextTurn(void (TEditTextController::*pShow)(TArguments...));

    std::shared_ptr<game::IGameSession> m_pGameSession;
    ::shared::ZOvConnectionManager m_Connections;
    EEditMode m_EditMode = EEditMode::ObjectText;
    game::TEditIdentifier m_EditIdentifier = 0;
    qint32 m_ListType = 0;
    TEditTextUIData* m_pUIData;
    ::shared::TLastPerTurn<std::function<void()>> m_ShowReceived{[](std::function<void()> Show) { Show(); }};
};

} // namespace quelm::gamewindow
