// The message box with its real document.
#include "gamewindow/messagedialogcontroller.h"
#include "qmldocumentenvironment.h"

#include <gtest/gtest.h>

#include <QtQml/QJSValue>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <functional>

namespace
{

using quelm::gamewindow::EMessageDialogButtonIdentifier;
using quelm::gamewindow::TMessageDialogButton;
using quelm::gamewindow::TMessageDialogButtons;
using quelm::gamewindow::TMessageDialogController;

struct TButtonListCase
{
    const char* name;
    std::function<TMessageDialogButtons()> make;
    // Per button: identifier and its key sequences as text.
    std::vector<std::pair<int, QStringList>> expected;
};

TEST(MessageDialogButtons, ReadyMadeListsBindTheirKeys)
{
    const std::vector<TButtonListCase> Cases = {
        {"ok", quelm::gamewindow::okButton, {{0, {"Return", "Enter", "Esc"}}}},
        {"cancel", quelm::gamewindow::cancelButton, {{1, {"Return", "Enter", "Esc"}}}},
        {"ok and cancel", quelm::gamewindow::okCancelButtons, {{0, {"Return", "Enter"}}, {1, {"Esc"}}}},
        {"yes and no", quelm::gamewindow::yesNoButtons, {{2, {"Return", "Enter"}}, {3, {"Esc"}}}},
    };
    for (const TButtonListCase& Case : Cases)
    {
        const TMessageDialogButtons Buttons = Case.make();
        ASSERT_EQ(Buttons.size(), Case.expected.size()) << Case.name;
        for (std::size_t Index = 0; Index < Buttons.size(); ++Index)
        {
            EXPECT_EQ(static_cast<int>(Buttons[Index].identifier()), Case.expected[Index].first) << Case.name;
            QStringList Keys;
            for (const QKeySequence& Sequence : Buttons[Index].keySequences())
            {
                Keys.append(Sequence.toString());
            }
            EXPECT_EQ(Keys, Case.expected[Index].second) << Case.name;
        }
    }
}

class MessageDialogControllerTest : public ::testing::Test
{
protected:
    MessageDialogControllerTest() : m_Dialog(m_Environment.engine(), m_Environment.dialogParent()) {}

    QVariant documentProperty(const char* pName) const { return m_Dialog.dialogQuickItem()->property(pName); }

    quelm::test::TQmlDocumentEnvironment m_Environment;
    TMessageDialogController m_Dialog;
};

TEST_F(MessageDialogControllerTest, ReportsEachButtonWithItsMeaning)
{
    TMessageDialogButtons Buttons = quelm::gamewindow::yesNoButtons();
    Buttons.emplace_back(static_cast<EMessageDialogButtonIdentifier>(4), QStringLiteral("Logout"), 0);
    m_Dialog.showMessage("Question", "Really?", Buttons);

    QSignalSpy Clicked(&m_Dialog, &TMessageDialogController::buttonClicked);
    QSignalSpy Accepted(&m_Dialog, &TMessageDialogController::acceptClicked);
    QSignalSpy Discarded(&m_Dialog, &TMessageDialogController::discardClicked);
    struct TClick
    {
        int identifier;
        int accepted;
        int discarded;
    };
    const TClick Clicks[] = {{2, 1, 0}, {3, 1, 1}, {4, 1, 1}};
    for (const TClick& Click : Clicks)
    {
        m_Dialog.onDialogButtonClicked(Click.identifier);
        EXPECT_EQ(Clicked.takeLast().at(0).value<EMessageDialogButtonIdentifier>(),
                  static_cast<EMessageDialogButtonIdentifier>(Click.identifier));
        EXPECT_EQ(Accepted.count(), Click.accepted) << Click.identifier;
        EXPECT_EQ(Discarded.count(), Click.discarded) << Click.identifier;
    }
    // Without closeOnButtonClick the dialog stays.
    EXPECT_NE(m_Dialog.dialogQuickItem(), nullptr);
}

TEST_F(MessageDialogControllerTest, ClosesAfterTheSignalsWhenAskedTo)
{
    m_Dialog.setCloseOnButtonClick(true);
    m_Dialog.showMessage("Caption", "Text", quelm::gamewindow::okButton());
    QStringList Order;
    QObject::connect(&m_Dialog, &TMessageDialogController::buttonClicked, [&]() { Order << "clicked"; });
    QObject::connect(&m_Dialog, &TMessageDialogController::acceptClicked, [&]() { Order << "accept"; });
    QObject::connect(&m_Dialog, &TMessageDialogController::closedDialog, [&]() { Order << "closed"; });
    m_Dialog.onDialogReturnKeyPressed();
    EXPECT_EQ(Order, (QStringList{"clicked", "accept", "closed"}));
    EXPECT_EQ(m_Dialog.dialogQuickItem(), nullptr);
}

TEST_F(MessageDialogControllerTest, KeysPressEveryButtonBoundToThem)
{
    TMessageDialogButtons Buttons;
    Buttons.emplace_back(QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S), nullptr);
    Buttons.emplace_back(EMessageDialogButtonIdentifier::Cancel, QStringLiteral("Cancel"),
                         TMessageDialogButton::EscapeKey);
    Buttons.emplace_back(EMessageDialogButtonIdentifier::No, QStringLiteral("No"),
                         TMessageDialogButton::EscapeKey);
    m_Dialog.showMessage("Caption", "Text", Buttons);
    QSignalSpy Clicked(&m_Dialog, &TMessageDialogController::buttonClicked);

    m_Dialog.onDialogKeyPressed(Qt::Key_S, 0);
    EXPECT_EQ(Clicked.count(), 0);
    m_Dialog.onDialogKeyPressed(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Clicked.count(), 1);
    EXPECT_EQ(Clicked.takeFirst().at(0).value<EMessageDialogButtonIdentifier>(),
              EMessageDialogButtonIdentifier::Ok);

    // One key bound to two buttons presses both, in button order.
    m_Dialog.onDialogEscapeKeyPressed();
    ASSERT_EQ(Clicked.count(), 2);
    EXPECT_EQ(Clicked.at(0).at(0).value<EMessageDialogButtonIdentifier>(),
              EMessageDialogButtonIdentifier::Cancel);
    EXPECT_EQ(Clicked.at(1).at(0).value<EMessageDialogButtonIdentifier>(),
              EMessageDialogButtonIdentifier::No);
}

TEST_F(MessageDialogControllerTest, RefillsAShownDialogInPlace)
{
    m_Dialog.setTextCentered(true);
    m_Dialog.showMessage("First", "one", quelm::gamewindow::okCancelButtons());
    QQuickItem* pDocument = m_Dialog.dialogQuickItem();
    m_Dialog.showMessage("Second", "two", quelm::gamewindow::okButton());
    EXPECT_EQ(m_Dialog.dialogQuickItem(), pDocument);
    EXPECT_EQ(documentProperty("caption").toString(), "Second");
    EXPECT_EQ(documentProperty("message").toString(), "two");
    EXPECT_TRUE(documentProperty("textCentered").toBool());
    EXPECT_FALSE(documentProperty("useStyledText").toBool());
    const QVariantList Shown = documentProperty("buttons").value<QJSValue>().toVariant().toList();
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown[0].value<QObject*>(), m_Dialog.buttons()[0]);
    EXPECT_TRUE(m_Environment.warnings().isEmpty()) << m_Environment.warnings().join('\n').toStdString();
}

TEST_F(MessageDialogControllerTest, ShowsServerTextWithoutInterpretingMarkup)
{
    m_Dialog.showMessage("Error", "<b>bold</b> & <a href='x'>link</a>", quelm::gamewindow::okButton());
    auto* pText = m_Dialog.dialogQuickItem()->findChild<QQuickItem*>("messageText");
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->property("textFormat").toInt(), 0); // Text.PlainText
    EXPECT_EQ(pText->property("text").toString(), "<b>bold</b> & <a href='x'>link</a>");
}

} // namespace
