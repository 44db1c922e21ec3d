#pragma once

#include <QtCore/QObject>

#include <memory>

class QQmlEngine;

namespace quelm::input
{
class IGameAction;
}

namespace quelm::gamewindow
{

// Removes the selected text of a document's text item and clears the selection. The plain text
// input offers `remove` with int arguments, the styled fields and areas as a script function with
// variant ones; each is called in the form it has.
void removeSelectedText(QObject& TextInput);

// Copies or cuts the selection of a document's text input through the game's clipboard handling;
// password fields are never copied. One per process, the root context's "quelmTextCopyController".
class TTextCopyController : public QObject
{
    Q_OBJECT

public:
    // Makes the one controller, publishes it in the engine's root context and keeps it.
    static std::shared_ptr<TTextCopyController> create(QQmlEngine* pEngine);
    static std::shared_ptr<TTextCopyController> instance();

    Q_INVOKABLE void cutFromTextInputQmlItemIfPossible(QObject* pTextInput);
    Q_INVOKABLE void copyFromTextInputQmlItemIfPossible(QObject* pTextInput);

signals:
    void publishGameAction(std::shared_ptr<quelm::input::IGameAction> pGameAction);
};

} // namespace quelm::gamewindow
