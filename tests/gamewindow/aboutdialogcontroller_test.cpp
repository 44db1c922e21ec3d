// The about dialog in its real document: the version and years it shows, the keys that close it,
// the web site action and the licences shown above it.
#include "gamemodel/gameactiontype.h"
#include "gamemodel/igameaction.h"
#include "gamewindow/aboutdialogcontroller.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/edittextcontroller.h"
#include "input/eventfiltermanager.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"
#include "support/documentinput.h"
#include "support/testtranslator.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace quelm::gamewindow
{
namespace
{

class AboutDialogControllerTest : public ::testing::Test
{
protected:
    // m_Base is declared before m_pFolders, so the temporary folder already exists when its path
    // is read here.
    AboutDialogControllerTest()
        : m_pFolders(std::make_shared<shared::TQuelmFileSystemHelper>(
              QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>()))
    {
    }

    // Every dialog gets version 11.10 and the given build number. The first test expects the two
    // to be joined as 11.10.4472, or the version alone when the build number is empty.
    std::unique_ptr<TAboutDialogController> makeDialog(const QString& BuildNumber)
    {
        return std::make_unique<TAboutDialogController>(m_pFolders, QStringLiteral("11.10"), BuildNumber,
                                                        m_Environment.engine(), m_Environment.dialogParent());
    }
    // Writes into the 3rdpartylicences subfolder of the temporary base, which the folder helper
    // reads from. A failing ASSERT_TRUE here returns only from this helper, not from the calling
    // test.
    void writeLicence(const QString& Name, const QByteArray& Text)
    {
        QDir(m_Base.path()).mkpath(QStringLiteral("3rdpartylicences"));
        QFile file(QDir(m_Base.path()).filePath(QStringLiteral("3rdpartylicences/") + Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }
    // Returns null when the dialog has no item, so callers can look up children of a closed dialog
    // without crashing.
    static QQuickItem* child(TDialogControllerBase& Dialog, const char* pName)
    {
        return Dialog.dialogQuickItem() ? Dialog.dialogQuickItem()->findChild<QQuickItem*>(pName) : nullptr;
    }
    // Invokes the item's clicked signal directly, as a mouse click in the document would. The test
    // fails if no child has that object name.
    static void click(TDialogControllerBase& Dialog, const char* pButton)
    {
        QQuickItem* pItem = child(Dialog, pButton);
        ASSERT_NE(pItem, nullptr) << pButton;
        ASSERT_TRUE(QMetaObject::invokeMethod(pItem, "clicked"));
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    QTemporaryDir m_Base;
    test::TQmlDocumentEnvironment m_Environment;
    // The second test reads this stack to check that showing the dialog twice leaves only one
    // dialog open.
    test::TInstalledDialogStack m_DialogStack;
    std::shared_ptr<shared::TQuelmFileSystemHelper> m_pFolders;
};

TEST_F(AboutDialogControllerTest, ShowsTheVersionWithItsBuildNumberOnlyWhenThereIsOne)
{
    // The translator gives the version text a known pattern, so the expected strings can be
    // written out in full.
    const test::TTestTranslator translator({{"aboutdialog_clientversion", "Version %1"}});
    struct TCase
    {
        QString buildNumber;
        QString shown;
    };
    for (const TCase& c : {TCase{QStringLiteral("4472"), QStringLiteral("Version 11.10.4472")},
                           TCase{QString(), QStringLiteral("Version 11.10")}})
    {
        auto pDialog = makeDialog(c.buildNumber);
        pDialog->showDialog();
        ASSERT_NE(child(*pDialog, "versionText"), nullptr);
        EXPECT_EQ(child(*pDialog, "versionText")->property("text").toString(), c.shown);
        EXPECT_FALSE(pDialog->dialogQuickItem()->property("copyrightPeriod").toString().isEmpty());
        // The client runs on one of the three systems the dialog names.
        EXPECT_FALSE(pDialog->operatingSystemName().isEmpty());
    }
    expectNoWarnings();
}

TEST_F(AboutDialogControllerTest, OkReturnAndEscapeCloseAndASecondOpeningShowsOneDialog)
{
    auto pDialog = makeDialog(QStringLiteral("1"));
    // The dialog is shown again before each key, so every key is checked on an open dialog.
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
    {
        pDialog->showDialog();
        ASSERT_NE(pDialog->dialogQuickItem(), nullptr);
        test::pressKey(pDialog->dialogQuickItem(), Key);
        EXPECT_EQ(pDialog->dialogQuickItem(), nullptr) << Key;
    }
    pDialog->showDialog();
    click(*pDialog, "okButton");
    EXPECT_EQ(pDialog->dialogQuickItem(), nullptr);

    pDialog->showDialog();
    // The second showDialog call comes while the dialog is already open and must not push a second
    // entry.
    pDialog->showDialog();
    EXPECT_EQ(m_DialogStack.stack()->dialogs().size(), 1u);
    expectNoWarnings();
}

TEST_F(AboutDialogControllerTest, TheWebSiteButtonAsksForTheHomePage)
{
    auto pDialog = makeDialog(QString());
    QSignalSpy published(pDialog.get(), &TAboutDialogController::publishGameAction);
    pDialog->showDialog();
    click(*pDialog, "websiteButton");
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(published.at(0).at(0).value<std::shared_ptr<input::IGameAction>>()->getType(),
              input::GameActionOpenHomePageUrl);
    // Publishing the home page action leaves the about dialog open.
    EXPECT_NE(pDialog->dialogQuickItem(), nullptr);
    expectNoWarnings();
}

TEST_F(AboutDialogControllerTest, TheLicencesShowAboveTheDialogAndCloseBackToIt)
{
    auto pDialog = makeDialog(QString());
    pDialog->showDialog();
    // Without licence files the viewer shows an empty text.
    click(*pDialog, "licencesButton");
    TEditTextController& viewer = *pDialog->licenceViewer();
    ASSERT_NE(viewer.dialogQuickItem(), nullptr);
    EXPECT_EQ(child(viewer, "editTextArea")->property("text").toString(), QString());
    // The viewer is closed before any licence files exist. The next click reads the folder again,
    // so files written afterwards show up.
    viewer.abortEditing();

    writeLicence(QStringLiteral("a.txt"), "Library A: free.");
    writeLicence(QStringLiteral("b.txt"), "Library B: free too.");
    click(*pDialog, "licencesButton");
    ASSERT_NE(viewer.dialogQuickItem(), nullptr);
    EXPECT_EQ(viewer.dialogQuickItem()->property("caption").toString(), qtTrId("aboutdialog_licenses"));
    EXPECT_EQ(child(viewer, "editTextArea")->property("text").toString(),
              QStringLiteral("Library A: free.\n\nLibrary B: free too."));
    EXPECT_TRUE(child(viewer, "editTextArea")->property("readOnly").toBool());
    EXPECT_TRUE(viewer.dialogQuickItem()->isVisible());
    // While the viewer is open the about dialog is hidden. Cancelling the viewer closes it and
    // shows the about dialog again.
    EXPECT_FALSE(pDialog->dialogQuickItem()->isVisible());
    click(viewer, "cancelButton");
    EXPECT_EQ(viewer.dialogQuickItem(), nullptr);
    ASSERT_NE(pDialog->dialogQuickItem(), nullptr);
    EXPECT_TRUE(pDialog->dialogQuickItem()->isVisible());
    expectNoWarnings();
}

// The base folder the build lays out beside the client holds the licence of every library the
// client links and of every source of the pictures it ships.
TEST(AboutDialogLicences, TheBuiltBaseFolderListsEveryLinkedLibraryAndPictureSource)
{
    // The base folder is the parent of the client's binary folder, given by a compile-time
    // definition.
    shared::TQuelmFileSystemHelper Folders(QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR "/..")),
                                           std::make_shared<::shared::TFileSystemHelper>());
    const QString Licences = Folders.readThirdPartyLicences();
    for (const char* pSource :
         {"Qt 5.15", "GNU LESSER GENERAL PUBLIC LICENSE", "Protocol Buffers", "Crypto++", "easylogging++",
          "Boost", "liblzma", "Noto Color Emoji", "SIL Open Font License", "DejaVu"})
    {
        // Each name only has to appear somewhere in the joined licence text.
        EXPECT_TRUE(Licences.contains(QLatin1String(pSource))) << pSource;
    }
}

} // namespace
} // namespace quelm::gamewindow
