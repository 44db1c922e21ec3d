// Names and texts from the server or other players reach the screen as written: every label and
// caption component and every path from a protocol handler shows a hostile string literally, and
// nothing the string names is fetched.
#include "enteredworldreplay.h"
#include "game/servermodaldialogprotocolmessagehandler.h"
#include "gamewindow/preywidgetcontroller.h"
#include "gamewindow/servermodaldialogcontroller.h"
#include "literaltext.h"
#include "prey/preystorage.h"
#include "qmlcomponents/refusingnetworkaccessmanagerfactory.h"
#include "qmldocumentenvironment.h"
#include "quelmshared/imagestripregistration.h"
#include "session/sessiondumpgamesession.h"
#include "support/testhelpers.h"

#include <gtest/gtest.h>

#include <QtGui/QTextDocument>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

namespace quelm::gamewindow
{
namespace
{

// One row per component that shows a label: a document in which the component shows `hostile`.
struct TLabelComponent
{
    const char* pName;
    const char* pDocument;
};

const TLabelComponent LabelComponents[] = {
    {"text label", "QuelmText { text: hostile }"},
    {"button", "QuelmButton { text: hostile }"},
    {"combo box", "QuelmComboBox { width: 300; model: [hostile, hostile + \"2\"] }"},
    {"tab caption", "QuelmTabCaption { text: hostile }"},
    {"dialog caption", "QuelmDialogFrameWithCaption { width: 400; height: 100; caption: hostile }"},
    {"frame caption", "QuelmFrame2PixelUpFilledWithCaption { width: 400; height: 100; caption: hostile }"},
    {"check box", "QuelmCheckBox { text: hostile }"},
    {"radio button", "QuelmRadioButton { text: hostile }"},
    {"tooltip", "TooltipTemplate { text: hostile }"},
    {"lens help caption", "LenshelpTemplate { controller: QtObject { property string caption: hostile; "
                          "property string content: \"\"; property bool lenshelpVisible: true } }"},
    {"table cell",
     "QuelmTableView { width: 300; height: 100; TableViewColumn { role: \"name\"; width: 280 }\n"
     "  model: ListModel { id: rows }\n"
     "  Component.onCompleted: rows.append({ name: hostile }) }"},
};

class ServerStringsTest : public ::testing::Test
{
protected:
    ServerStringsTest() { EXPECT_TRUE(m_Environment.showWindow(600, 400)); }
    ~ServerStringsTest() override
    {
        EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
    }

    // The component's document in the window, showing the string.
    std::unique_ptr<QQuickItem> showComponent(const TLabelComponent& Component, const QString& Hostile)
    {
        QQmlComponent document(m_Environment.engine());
        document.setData(QByteArray("import QtQuick 2.5\nimport QtQuick.Controls 1.4\n"
                                    "import \"qrc:/qmlcomponents\"\n"
                                    "Item { property string hostile\n") +
                             Component.pDocument + "\n}",
                         QUrl(QStringLiteral("qrc:/qml/serverstrings.qml")));
        std::unique_ptr<QQuickItem> pItem(qobject_cast<QQuickItem*>(
            document.createWithInitialProperties({{QStringLiteral("hostile"), Hostile}})));
        EXPECT_NE(pItem, nullptr) << Component.pName << ": " << document.errorString().toStdString();
        if (pItem)
        {
            pItem->setParentItem(m_Environment.window()->contentItem());
        }
        return pItem;
    }

    test::TQmlDocumentEnvironment m_Environment;
    test::THostileTexts m_Hostile;
};

TEST_F(ServerStringsTest, EveryLabelComponentShowsAServerStringAsWrittenAndFetchesNothing)
{
    std::vector<std::unique_ptr<QQuickItem>> shown;
    for (const TLabelComponent& Component : LabelComponents)
    {
        SCOPED_TRACE(Component.pName);
        for (const QString& Hostile : m_Hostile.texts())
        {
            shown.push_back(showComponent(Component, Hostile));
            ASSERT_NE(shown.back(), nullptr);
            // Table cells and combo box labels are made by delegates after the next polish.
            QQuickItem* pShown = shown.back().get();
            EXPECT_TRUE(test::waitUntil(
                [&]()
                { return test::expectShownAsWritten(pShown, Hostile) > 0 || ::testing::Test::HasFailure(); }))
                << Component.pName << " never shows " << Hostile.toStdString();
            shown.back()->setVisible(false);
        }
    }
    QString requests;
    EXPECT_TRUE(m_Hostile.onlyTheControlRequestArrives(*m_Environment.engine(), requests))
        << requests.toStdString();
}

// A server dialog from its handler: title, message, button labels and choices.
TEST_F(ServerStringsTest, TheServersDialogShowsItsTitleMessageButtonsAndChoicesAsWritten)
{
    test::TEnteredWorldReplay replay;
    test::TInstalledDialogStack dialogStack;
    TServerModalDialogController dialog(m_Environment.engine(), m_Environment.dialogParent());
    dialog.setGameSession(replay.session());
    for (const QString& Hostile : m_Hostile.texts())
    {
        game::TServerModalDialogData data;
        data.dialogID = 7;
        data.title = Hostile;
        data.text = Hostile;
        data.choices.emplace_back(1, Hostile);
        data.buttons.emplace_back(2, Hostile);
        emit replay.session()->getServerModalDialogProtocolMessageHandler()->openModalDialog(data);
        QQuickItem* pDialog = dialog.dialogQuickItem();
        ASSERT_NE(pDialog, nullptr);
        // Caption, message and its measure, the button and the choice's cell.
        EXPECT_TRUE(test::waitUntil([&]() { return test::expectShownAsWritten(pDialog, Hostile) >= 4; }))
            << Hostile.toStdString();
    }
    QString requests;
    EXPECT_TRUE(m_Hostile.onlyTheControlRequestArrives(*m_Environment.engine(), requests))
        << requests.toStdString();
    dialog.setGameSession(nullptr);
}

// The widget's tooltip is a catalogue text with line breaks around the server's monster name.
TEST_F(ServerStringsTest, ThePreyTooltipBreaksItsLinesAndShowsTheMonsterNameAsWritten)
{
    quelm::shared::registerImagestripImageProviders(*m_Environment.engine());
    auto* pGameWindow = new QQuickItem(m_Environment.window()->contentItem());
    pGameWindow->setSize(QSizeF(600, 400));
    TPreyWidgetController prey(m_Environment.makeClientOptions(), pGameWindow, m_Environment.engine());
    prey.widgetQuickItem()->setParentItem(pGameWindow);
    prey.widgetQuickItem()->setSize(QSizeF(180, 200));
    const QString Name = QStringLiteral("Rat & <b>Co</b> <img src=\"x.png\">");
    auto pStorage = std::make_shared<prey::TPreyStorage>();
    pStorage->setSlotActive(0, 0, 30, 4, {Name, nullptr});
    pStorage->setTimeLeft(0, 3600, 0);
    prey.setSessionParts(pStorage);

    QList<QQuickItem*> tooltips = test::itemsNamed(prey.widgetQuickItem(), QStringLiteral("preySlotTooltip"));
    ASSERT_TRUE(test::waitUntil(
        [&]()
        {
            tooltips = test::itemsNamed(prey.widgetQuickItem(), QStringLiteral("preySlotTooltip"));
            return !tooltips.isEmpty();
        }));
    QMetaObject::invokeMethod(tooltips.first(), "showTooltip");
    auto* pPopupText = tooltips.first()->findChild<QQuickItem*>(QStringLiteral("tooltipText"));
    ASSERT_NE(pPopupText, nullptr);
    constexpr int StyledTextFormat = 4;
    EXPECT_EQ(pPopupText->property("textFormat").toInt(), StyledTextFormat);
    // Hunting and bonus, the description, a blank line and the hint: the tags are read, not shown.
    EXPECT_GE(pPopupText->property("lineCount").toInt(), 5)
        << pPopupText->property("text").toString().toStdString();
    QTextDocument shown;
    shown.setHtml(pPopupText->property("text").toString());
    EXPECT_TRUE(shown.toPlainText().contains(Name)) << shown.toPlainText().toStdString();
    EXPECT_FALSE(shown.toPlainText().contains(QStringLiteral("<br>")));
    QMetaObject::invokeMethod(tooltips.first(), "hideTooltip");
    prey.setSessionParts(nullptr);
}

} // namespace
} // namespace quelm::gamewindow
