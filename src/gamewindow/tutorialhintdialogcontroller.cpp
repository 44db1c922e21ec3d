/*
 * Shows a tutorial hint chosen by number from a fixed table of caption IDs and image paths.
 * onGameActionPublished filters for show-hint actions, and selectHint turns the number into a
 * translated caption and an image path. The dialog is loaded and shown only when both are set. The
 * document can also write caption and imagePath, and each write notifies only on a real change.
 */
#include "gamewindow/tutorialhintdialogcontroller.h"

#include "gamemodel/gameactionshowtutorialhint.h"
#include "gamemodel/gameactiontype.h"

#include <array>

namespace quelm::gamewindow
{

namespace
{

const QUrl TutorialHintDialogUrl(QStringLiteral("qrc:/qml/TutorialHintDialog.qml"));

// One table row: a translation ID for qtTrId and the path of the dialog's image.
struct TTutorialHint
{
    const char* captionId;
    const char* imagePath;
};

// Indexed by hint number from zero; the last four rows share one caption and differ only in their
// image.
constexpr std::array<TTutorialHint, 6> TutorialHints = {{
    {"tutorialhintdialog_caption_alternative_controls",
     "/images/tutorialhints/hint_01_alternativecontrols.png"},
    {"tutorialhintdialog_caption_welcome_to_sunmoor", "/images/tutorialhints/hint_02_welcometosunmoor.png"},
    {"tutorialhintdialog_caption_vocation_change", "/images/tutorialhints/hint_03_vocationknight.png"},
    {"tutorialhintdialog_caption_vocation_change", "/images/tutorialhints/hint_04_vocationpaladin.png"},
    {"tutorialhintdialog_caption_vocation_change", "/images/tutorialhints/hint_05_vocationsorcerer.png"},
    {"tutorialhintdialog_caption_vocation_change", "/images/tutorialhints/hint_06_vocationdruid.png"},
}};

} // namespace

TTutorialHintDialogController::TTutorialHintDialogController(QQmlEngine* pEngine, QQuickItem* pParentItem)
    : TDialogControllerBase(pEngine, pParentItem)
{
}

TTutorialHintDialogController::~TTutorialHintDialogController() = default;

void TTutorialHintDialogController::onGameActionPublished(
    std::shared_ptr<quelm::input::IGameAction> pGameAction)
{
    if (!pGameAction || pGameAction->getType() != input::GameActionShowTutorialHint)
    {
        return;
    }
    // The type check alone does not prove the action's class, so a failed cast is ignored.
    const auto* pHint = dynamic_cast<const input::TGameActionShowTutorialHint*>(pGameAction.get());
    if (pHint == nullptr)
    {
        return;
    }
    selectHint(pHint->getHintNumber());
    // An out-of-range number clears both fields, so nothing is shown, e.g. hint 6 in this six-row
    // table.
    if (!m_Caption.isEmpty() && !m_ImagePath.isEmpty())
    {
        loadDialogQuickItem();
        show();
    }
}

void TTutorialHintDialogController::selectHint(int HintNumber)
{
    // Valid numbers are 0 to 5; any other number empties both fields and returns before
    // displayDataChanged.
    if (HintNumber < 0 || HintNumber >= static_cast<int>(TutorialHints.size()))
    {
        m_Caption.clear();
        m_ImagePath.clear();
        return;
    }
    const TTutorialHint& hint = TutorialHints[static_cast<std::size_t>(HintNumber)];
    m_Caption = qtTrId(hint.captionId);
    m_ImagePath = QString::fromLatin1(hint.imagePath);
    emit displayDataChanged();
}

void TTutorialHintDialogController::loadDialogQuickItem()
{
    createDialogDocument(TutorialHintDialogUrl);
}

void TTutorialHintDialogController::setCaption(const QString& Caption)
{
    if (Caption != m_Caption)
    {
        m_Caption = Caption;
        emit displayDataChanged();
    }
}

void TTutorialHintDialogController::setImagePath(const QString& ImagePath)
{
    if (ImagePath != m_ImagePath)
    {
        m_ImagePath = ImagePath;
        emit displayDataChanged();
    }
}

void TTutorialHintDialogController::requestClose()
{
    closeDialog();
}

} // namespace quelm::gamewindow
