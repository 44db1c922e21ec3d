/*
 * Implements copy and cut for QML text inputs. It reads their properties through the meta-object
 * system and publishes a copy-to-clipboard game action with the selected text. A process-wide
 * shared pointer holds the controller made by create, so instance can return it to code that has
 * no engine at hand. Copy and cut both need a selection and the normal echo mode; cut also needs a
 * field that is not read-only.
 */
#include "gamewindow/textcopycontroller.h"

#include "gamemodel/gameactioncopytexttoclipboard.h"
#include "gamemodel/gameactiontype.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

namespace quelm::gamewindow
{

namespace
{

std::shared_ptr<TTextCopyController>& processTextCopyController()
{
    // A function-local static, so it is built on first use. create replaces it and instance reads
    // it; it is null before create.
    static std::shared_ptr<TTextCopyController> pController;
    return pController;
}

bool canCopyFrom(const QObject& TextInput)
{
    // Echo mode 0 is a normal field; every other mode hides what was typed.
    return TextInput.property("hasSelection").toBool() && TextInput.property("echoMode").toInt() == 0;
}

} // namespace

void removeSelectedText(QObject& TextInput)
{
    const QVariant start = TextInput.property("selectionStart");
    const QVariant end = TextInput.property("selectionEnd");
    // Looks for a method taking two ints; when there is none, the script-function form taking
    // variants is called instead.
    if (TextInput.metaObject()->indexOfMethod("remove(int,int)") >= 0)
    {
        QMetaObject::invokeMethod(&TextInput, "remove", Q_ARG(int, start.toInt()), Q_ARG(int, end.toInt()));
    }
    else
    {
        QMetaObject::invokeMethod(&TextInput, "remove", Q_ARG(QVariant, start), Q_ARG(QVariant, end));
    }
    // The selection is cleared so no stale selection remains over the shortened text.
    QMetaObject::invokeMethod(&TextInput, "deselect");
}

std::shared_ptr<TTextCopyController> TTextCopyController::create(QQmlEngine* pEngine)
{
    auto pController = std::make_shared<TTextCopyController>();
    if (pEngine != nullptr)
    {
        // Registered as a raw pointer; the process-wide shared pointer set below keeps the object
        // alive for the document.
        pEngine->rootContext()->setContextProperty(QStringLiteral("quelmTextCopyController"),
                                                   pController.get());
    }
    processTextCopyController() = pController;
    return pController;
}

std::shared_ptr<TTextCopyController> TTextCopyController::instance()
{
    return processTextCopyController();
}

void TTextCopyController::copyFromTextInputQmlItemIfPossible(QObject* pTextInput)
{
    if (pTextInput == nullptr || !canCopyFrom(*pTextInput))
    {
        return;
    }
    emit publishGameAction(std::make_shared<input::TGameActionCopyTextToClipboard>(
        input::GameActionCopyTextToClipboard, pTextInput->property("selectedText").toString()));
}

void TTextCopyController::cutFromTextInputQmlItemIfPossible(QObject* pTextInput)
{
    if (pTextInput == nullptr || !canCopyFrom(*pTextInput) || pTextInput->property("readOnly").toBool())
    {
        return;
    }
    // Read before removal, because removing the text empties the selection.
    const QString text = pTextInput->property("selectedText").toString();
    removeSelectedText(*pTextInput);
    emit publishGameAction(
        std::make_shared<input::TGameActionCopyTextToClipboard>(input::GameActionCopyTextToClipboard, text));
}

} // namespace quelm::gamewindow
