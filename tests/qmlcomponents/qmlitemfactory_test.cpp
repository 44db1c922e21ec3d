/*
 * Tests how createQmlItem, createTutorialMarker and findPlaceholderItem make, parent and find
 * items, and that the module's types and style singleton resolve in documents. Each fixture test
 * gets a fresh temporary folder and an engine from makeQmlTestEngine. writeDocument puts text on
 * disk so the factory loads it by file URL. The tests separate the visual parent item from the
 * QObject owner, check that every failure throws std::runtime_error, and check which failures
 * write the creation-error log line.
 */
#include "qmlcomponents/qmlitemfactory.h"
#include "qmlcomponents/qmlmoduletypes.h"
#include "qmlcomponents/tutorialmarkerquickitem.h"
#include "shared/chatinputlimits.h"

#include "qmltestengine.h"
#include "support/logcollector.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace quelm::qmlcomponents
{
namespace
{

// A document in a temporary folder, so the factory loads it by URL as it loads the real ones.
class QmlItemFactory : public ::testing::Test
{
protected:
    // The helper registers the module types before making the engine.
    QmlItemFactory() : m_pEngine(test::makeQmlTestEngine()) {}

    QUrl writeDocument(const QString& Name, const QByteArray& Text)
    {
        QFile File(m_Folder.filePath(Name));
        // A failed open is reported, but the URL is still returned, so the load that follows fails
        // inside the test.
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
        return QUrl::fromLocalFile(File.fileName());
    }

    // Declared before the engine, so the engine is destroyed first and the folder with its files
    // is removed after it.
    QTemporaryDir m_Folder;
    std::unique_ptr<QQmlEngine> m_pEngine;
};

TEST_F(QmlItemFactory, UnknownDocumentIsLoggedAndThrownWithoutAnItem)
{
    QObject Owner;
    QQuickItem ParentItem;
    // Collects the messages logged while it lives, so it must exist before the call.
    test::TLogCollector Log;
    EXPECT_THROW(createQmlItem(QUrl(QStringLiteral("qrc:/qml/NoSuchDocument.qml")), m_pEngine.get(),
                               &ParentItem, &Owner),
                 std::runtime_error);
    EXPECT_TRUE(Log.hasMessageWith(
        {QStringLiteral("Component creation error for"), QStringLiteral("qrc:/qml/NoSuchDocument.qml")}));
    // A failed creation leaves no child on either the visual parent or the owner.
    EXPECT_TRUE(ParentItem.childItems().isEmpty());
    EXPECT_TRUE(Owner.children().isEmpty());
}

TEST_F(QmlItemFactory, ParentItemIsSeenByBindingsDuringCompletion)
{
    const QUrl Url = writeDocument(QStringLiteral("Probe.qml"),
                                   "import QtQuick 2.5\n"
                                   "Item {\n"
                                   "    property bool parentAtCompletion: false\n"
                                   "    Component.onCompleted: parentAtCompletion = parent !== null\n"
                                   "}\n");
    QObject Owner;
    QQuickItem ParentItem;
    QQuickItem* pItem = createQmlItem(Url, m_pEngine.get(), &ParentItem, &Owner);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->parentItem(), &ParentItem);
    EXPECT_EQ(pItem->parent(), &Owner);
    // True only if the factory sets the parent item before the component completes.
    EXPECT_TRUE(pItem->property("parentAtCompletion").toBool());
}

TEST_F(QmlItemFactory, NullOwnerAndParentLeaveTheItemAloneUntilGivenAParent)
{
    const QUrl Url = writeDocument(QStringLiteral("Plain.qml"), "import QtQuick 2.5\nItem {}\n");
    // With no owner and no parent the caller owns the item, so the unique_ptr deletes it.
    std::unique_ptr<QQuickItem> pItem(createQmlItem(Url, m_pEngine.get(), nullptr, nullptr));
    ASSERT_TRUE(pItem);
    EXPECT_EQ(pItem->parent(), nullptr);
    EXPECT_EQ(pItem->parentItem(), nullptr);
    QQuickItem Later;
    pItem->setParentItem(&Later);
    EXPECT_EQ(Later.childItems().value(0), pItem.get());
    // Detached before the scope ends, because Later is destroyed before pItem.
    pItem->setParentItem(nullptr);
}

// A missing required property and a non-Item root both throw after loading, but neither writes the
// creation-error line that the missing document does.
TEST_F(QmlItemFactory, FailuresAfterLoadingThrowWithoutTheLoadLogLine)
{
    struct TCase
    {
        const char* m_pName;
        QByteArray m_Text;
    };
    const TCase Cases[] = {
        {"UnsetRequired.qml", "import QtQuick 2.15\nItem { required property int needed }\n"},
        {"NotAnItem.qml", "import QtQml 2.2\nQtObject {}\n"},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.m_pName);
        const QUrl Url = writeDocument(QString::fromLatin1(Case.m_pName), Case.m_Text);
        QObject Owner;
        // Made per case, so each check sees only that case's messages.
        test::TLogCollector Log;
        EXPECT_THROW(createQmlItem(Url, m_pEngine.get(), nullptr, &Owner), std::runtime_error);
        EXPECT_FALSE(Log.hasMessageWith({QStringLiteral("Component creation error for")}));
    }
}

TEST_F(QmlItemFactory, TutorialMarkerGetsItsIdentifierAndNoOwner)
{
    QQuickItem ParentItem;
    // Includes 0 to show that a zero identifier is set and read back too.
    for (const int MarkerID : {0, 7})
    {
        std::unique_ptr<TTutorialMarkerQuickItem> pMarker(
            createTutorialMarker(MarkerID, m_pEngine.get(), &ParentItem));
        ASSERT_TRUE(pMarker);
        EXPECT_EQ(pMarker->markerID(), MarkerID);
        // No QObject owner, so the unique_ptr owns the marker while it still draws under
        // ParentItem.
        EXPECT_EQ(pMarker->parent(), nullptr);
        EXPECT_EQ(pMarker->parentItem(), &ParentItem);
        // The marker draws nothing of its own.
        EXPECT_FALSE(pMarker->flags().testFlag(QQuickItem::ItemHasContents));
    }
}

TEST(TutorialMarker, SignalsOnlyRealChanges)
{
    TTutorialMarkerQuickItem Marker;
    QSignalSpy Spy(&Marker, &TTutorialMarkerQuickItem::markerIDChanged);
    // No signal here, so a fresh marker already holds 0.
    Marker.setMarkerID(0);
    EXPECT_EQ(Spy.count(), 0);
    Marker.setMarkerID(3);
    Marker.setMarkerID(3);
    // The repeated 3 adds nothing: one change, one signal.
    EXPECT_EQ(Spy.count(), 1);
}

TEST_F(QmlItemFactory, PlaceholderIsFoundAtAnyDepth)
{
    std::unique_ptr<QQuickItem> pShield(
        test::createItemFromText(*m_pEngine, "import QtQuick 2.5\n"
                                             "MouseArea {\n"
                                             "    Rectangle { visible: false }\n"
                                             "    Item { Item { objectName: \"placeholder\" } }\n"
                                             "}\n"));
    ASSERT_TRUE(pShield);
    // The placeholder sits two levels down, after a hidden Rectangle sibling, and is matched by
    // its objectName.
    QQuickItem* pPlaceholder = findPlaceholderItem(pShield.get());
    ASSERT_NE(pPlaceholder, nullptr);
    EXPECT_EQ(pPlaceholder->objectName(), QStringLiteral("placeholder"));

    std::unique_ptr<QQuickItem> pPlain(
        test::createItemFromText(*m_pEngine, "import QtQuick 2.5\nItem { Item {} }\n"));
    EXPECT_EQ(findPlaceholderItem(pPlain.get()), nullptr);
    // Returns null both when no item is named placeholder and when the root itself is null.
    EXPECT_EQ(findPlaceholderItem(nullptr), nullptr);
}

TEST_F(QmlItemFactory, ModuleTypesAreKnownToDocuments)
{
    // Names are used exactly as registered.
    for (const char* pName : {"Minimap", "QuelmTargetSelection", "QuelmTutorialMarker", "LightMap",
                              "NumericalEffectOverlay", "SpeechBubbleOvelay", "WorldMap"})
    {
        SCOPED_TRACE(pName);
        const QByteArray Text =
            QByteArray("import QtQuick 2.5\nimport com.velmora.qmlcomponents 1.0\nItem { ") + pName +
            " {} }\n";
        std::unique_ptr<QQuickItem> pItem(test::createItemFromText(*m_pEngine, Text));
        ASSERT_TRUE(pItem);
        // One child means the type resolved and was created inside the wrapper Item.
        ASSERT_EQ(pItem->childItems().size(), 1);
    }
    // The shop's data objects can be made by a document, and then hold an empty offer and entry.
    std::unique_ptr<QQuickItem> pHolder(test::createItemFromText(
        *m_pEngine,
        "import QtQuick 2.5\nimport com.velmora.qmlcomponents 1.0\n"
        "Item { property TOffer offer: TOffer {}; property THistoryEntry entry: THistoryEntry {}\n"
        "  property var made: [offer.offerID, offer.name, offer.price, offer.canBeBought,\n"
        "                      offer.products.length, offer.highlightState === TOffer.STATE_NONE,\n"
        "                      entry.description,\n"
        "                      entry.transactionType === THistoryEntry.TRANSACTION_TYPE_POSITIVE] }\n"));
    ASSERT_TRUE(pHolder);
    // The expected values follow the order of the list in the document.
    EXPECT_EQ(pHolder->property("made").toList(),
              (QVariantList{0, QString(), 0, false, 0, true, QString(), true}));
    // A second registration changes nothing.
    registerQmlModuleTypes();
}

TEST_F(QmlItemFactory, ComponentDirectoryGivesTheStyleSingleton)
{
    std::unique_ptr<QQuickItem> pItem(test::createItemFromText(
        *m_pEngine,
        "import QtQuick 2.5\nimport \"qrc:/qmlcomponents\"\nItem { property var style: QuelmStyle }\n"));
    ASSERT_TRUE(pItem);
    EXPECT_NE(pItem->property("style").value<QObject*>(), nullptr);
}

// What a player may type, what the client sends and what a bubble shows of a line are one number,
// kept in native code.
TEST_F(QmlItemFactory, StyleTakesTheChatInputLimitFromNativeCode)
{
    std::unique_ptr<QQuickItem> pItem(
        test::createItemFromText(*m_pEngine, "import QtQuick 2.5\nimport \"qrc:/qmlcomponents\"\n"
                                             "Item { property int limit: QuelmStyle.chatInputMaxLength }\n"));
    ASSERT_TRUE(pItem);
    EXPECT_EQ(pItem->property("limit").toInt(), ::shared::ChatInputMaximumLength);
    // Pins the limit's value so that a change to it shows up here.
    EXPECT_EQ(::shared::ChatInputMaximumLength, 255);
}

} // namespace
} // namespace quelm::qmlcomponents
