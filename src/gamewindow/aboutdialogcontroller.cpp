#include "gamewindow/aboutdialogcontroller.h"

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"
#include "gamewindow/edittextcontroller.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/gamerules.h"

namespace quelm::gamewindow
{

namespace
{

const QUrl AboutDialogUrl(QStringLiteral("qrc:/qml/AboutDialog.qml"));
constexpr const char* CopyrightPeriod = "2024-2026";

} // namespace

// Client version 1.2 with build 345 gives 1.2.345; an empty build number leaves 1.2.
TAboutDialogController::TAboutDialogController(
    std::shared_ptr<shared::TQuelmFileSystemHelper> pFileSystemHelper, const QString& ClientVersion,
    const QString& BuildNumber, QQmlEngine* pEngine, QQuickItem* pParentItem, QObject* pParent)
    : TDialogControllerBase(pEngine, pParentItem, pParent), m_pFileSystemHelper(std::move(pFileSystemHelper)),
      m_pLicenceViewer(std::make_unique<TEditTextController>(pEngine, pParentItem)),
      m_Version(BuildNumber.isEmpty() ? ClientVersion : ClientVersion + QLatin1Char('.') + BuildNumber)
{
}

TAboutDialogController::~TAboutDialogController() = default;

void TAboutDialogController::loadDialogQuickItem()
{
    createDialogDocument(AboutDialogUrl);
}

void TAboutDialogController::showDialog()
{
    // Closing first, then creating the document, gives each showing a freshly built dialog.
    closeDialog();
    loadDialogQuickItem();
    show();
}

QString TAboutDialogController::operatingSystemName() const
{
    // Any id other than the three handled gives an empty name.
    switch (::shared::operatingSystemId())
    {
    case 1:
        return qtTrId("aboutdialog_windows");
    case 2:
        return qtTrId("aboutdialog_macosx");
    case 3:
        return qtTrId("aboutdialog_linux");
    default:
        return QString();
    }
}

QString TAboutDialogController::copyrightPeriod() const
{
    return QString::fromLatin1(CopyrightPeriod);
}

void TAboutDialogController::requestClose()
{
    closeDialog();
}

void TAboutDialogController::requestOpenWebsite()
{
    emit publishGameAction(std::make_shared<input::TGameActionSimple>(input::GameActionOpenHomePageUrl));
}

void TAboutDialogController::requestShowLicensesDialog()
{
    // Without a file system helper the viewer still opens, showing the title and an empty text.
    const QString licences = m_pFileSystemHelper ? m_pFileSystemHelper->readThirdPartyLicences() : QString();
    m_pLicenceViewer->showReadOnlyText(qtTrId("aboutdialog_licenses"), licences);
}

} // namespace quelm::gamewindow
