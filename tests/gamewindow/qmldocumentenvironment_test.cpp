// The document environment's warnings include every catalogue id a document shows untranslated,
// while the document lives and after its controller deleted it later.
#include "qmldocumentenvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>

namespace
{

// A list whose entries come as they stand, the way a controller hands over ids it did not translate.
QQuickItem* createList(quelm::test::TQmlDocumentEnvironment& Environment, const QStringList& Entries)
{
    // The component compiles with the environment's engine, so anything the document shows is
    // among what the environment collects; the URL only names the document.
    QQmlComponent Component(Environment.engine());
    Component.setData("import QtQuick 2.5\n"
                      "Column { property var entries: []\n"
                      "  Repeater { model: entries; Text { text: modelData } } }",
                      QUrl(QStringLiteral("qrc:/test/list.qml")));
    // A null result means the document failed to compile or create; the error text explains why,
    // and the caller's ASSERT stops the test on the null return.
    auto* pList = qobject_cast<QQuickItem*>(Component.create());
    EXPECT_NE(pList, nullptr) << Component.errorString().toStdString();
    if (pList != nullptr)
    {
        // Parenting under the dialog parent puts the list into the environment's window, where
        // shown catalogue ids are looked for.
        pList->setParentItem(Environment.dialogParent());
        // The Repeater makes one Text per entry and shows each string exactly as passed.
        pList->setProperty("entries", Entries);
    }
    return pList;
}

TEST(QmlDocumentEnvironment, CountsAnUntranslatedIdOfAListAmongTheWarningsUntilTheEnd)
{
    quelm::test::TQmlDocumentEnvironment Environment;
    const QString Id = QStringLiteral("edit_vip_caption");
    // If the catalogue had no entry, qtTrId would return the id itself and both entries would be
    // the raw id.
    ASSERT_NE(qtTrId("edit_vip_caption"), Id) << "the catalogue holds the id";
    QQuickItem* pList = createList(Environment, {qtTrId("edit_vip_caption"), Id});
    ASSERT_NE(pList, nullptr);
    // Only the second entry counts; the translated first one is left alone.
    EXPECT_EQ(Environment.warnings(), QStringList{QStringLiteral("catalogue id shown as it stands: ") + Id});

    pList->deleteLater();
    // Runs the deferred delete at once, so the next check sees the list already destroyed and the
    // warning must outlive it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Environment.warnings(), QStringList{QStringLiteral("catalogue id shown as it stands: ") + Id});
}

TEST(QmlDocumentEnvironment, LeavesTranslatedTextsAndWordsOutsideTheCatalogueAlone)
{
    quelm::test::TQmlDocumentEnvironment Environment;
    QQuickItem* pList =
        createList(Environment, {qtTrId("edit_vip_caption"), QStringLiteral("not_in_the_catalogue"),
                                 QStringLiteral("plain words")});
    ASSERT_NE(pList, nullptr);
    pList->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Environment.warnings().isEmpty()) << Environment.warnings().join('\n').toStdString();
}

} // namespace
