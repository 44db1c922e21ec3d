/*
 * Gives QML document tests an engine, a window and the client's translation catalogue, and it
 * gathers every QML warning together with every catalogue id that a document shows untranslated.
 * warnings() joins the engine's warnings, the ids that the deferred-delete scanner saw in
 * documents as they went, and the ids still visible in the environment's windows. Free helpers
 * walk an item tree: they find items by name or text, collect shown and truncated texts, and
 * measure text contrast against a window grab. TMessageDialogChanges spies on a message dialog's
 * text, buttons and row, and a shared check drives two bursts of 1000 messages through any dialog.
 * TInstalledDialogStack installs a dialog stack for the dialog controllers for its own lifetime.
 */
#include "qmldocumentenvironment.h"

#include "client/compiledqmlunits.h"
#include "client/gameapplication.h"
#include "config/clientoptions.h"
#include "gamemodel/igameaction.h"
#include "gamewindow/dialogcontrollerbase.h"
#include "gamewindow/dialogstackcontroller.h"
#include "gamewindow/messagedialogcontroller.h"
#include "input/eventfiltermanager.h"
#include "quelmshared/quelmfilesystemhelper.h"
#include "quelmshared/resourcesbinaryfiles.h"
#include "shared/filesystemhelper.h"
#include "support/contrast.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QMetaProperty>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlError>
#include <QtQuick/QQuickItem>
#include <QtQuick/QSGRendererInterface>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace quelm::test
{

namespace
{

// Prefix for each untranslated id, so that such entries can be told apart from engine warnings in
// the same list.
const QString CatalogueIdShown = QStringLiteral("catalogue id shown as it stands: ");

// Controllers delete their documents later; this looks at each item once more before it goes, so
// a test that checks for warnings after its documents went still sees what they showed.
class TDeletedItemScanner : public QObject
{
public:
    // Holds a reference to the environment's warning list, so the scanner must go before that list
    // does; the environment's destructor resets it first.
    explicit TDeletedItemScanner(QStringList& Found) : m_Found(Found) {}

    // Installed on the application, the filter sees the deferred deletion of any object. Only
    // Quick items are scanned, each together with its whole subtree.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::DeferredDelete)
        {
            if (auto* pItem = qobject_cast<QQuickItem*>(pWatched))
            {
                for (const QString& Id : catalogueIdsShown(pItem))
                {
                    m_Found.append(CatalogueIdShown + Id);
                }
            }
        }
        // Returning false lets the deletion go ahead as usual.
        return false;
    }

private:
    QStringList& m_Found;
};

} // namespace

TQmlDocumentEnvironment::TQmlDocumentEnvironment()
{
    // Type and unit registration runs on every construction; only the steps inside the lambda
    // below run once per process.
    client::registerCompiledQmlUnits();
    client::registerQmlComponentsDirectory();
    client::TGameApplication::registerNativeQmlTypes();
    // A static initialised from a lambda runs the fonts, resources, metatype and catalogue setup
    // once. Later environments reuse the stored result.
    static const bool CatalogueLoaded = []()
    {
        client::TGameApplication::substituteMissingFonts();
        shared::registerResourcesBinaryFiles({QStringLiteral("graphics")},
                                             QDir(QStringLiteral(QUELM_CLIENT_BIN_DIR)));
        qRegisterMetaType<std::shared_ptr<input::IGameAction>>();
        // The texts the documents and controllers show, as the client loads them.
        static QTranslator Catalogue;
        // A catalogue that loads but holds nothing counts as not loaded, because it would
        // translate every id to itself.
        if (!Catalogue.load(QStringLiteral(QUELM_CLIENT_BIN_DIR "/client.en")) || Catalogue.isEmpty())
        {
            return false;
        }
        QCoreApplication::installTranslator(&Catalogue);
        return true;
    }();
    // Without the catalogue every id translates to itself, so no id shown as it stands would be
    // found: every check of the shown texts would pass unseen.
    if (!CatalogueLoaded)
    {
        ADD_FAILURE() << "The catalogue " QUELM_CLIENT_BIN_DIR "/client.en did not load";
    }

    // The offscreen platform has no OpenGL: a window that gets shown there draws with the
    // software scene graph. The drawing tests choose their renderer themselves.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    {
        // The backend is chosen before the window below is created, since the scene graph backend
        // has to be set before the first window exists.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }
    m_pEngine = std::make_unique<QQmlEngine>();
    // The engine is the connection's context, so collecting stops when the engine is reset in the
    // destructor.
    QObject::connect(m_pEngine.get(), &QQmlEngine::warnings, m_pEngine.get(),
                     [this](const QList<QQmlError>& Warnings)
                     {
                         for (const QQmlError& Warning : Warnings)
                         {
                             m_Warnings.append(Warning.toString());
                         }
                     });
    m_pWindow = std::make_unique<QQuickWindow>();
    m_pWindow->resize(800, 600);
    // The scanner writes into the same list as the engine warnings, so warnings() reports both
    // together.
    m_pDeletedItemScanner = std::make_unique<TDeletedItemScanner>(m_Warnings);
    QCoreApplication::instance()->installEventFilter(m_pDeletedItemScanner.get());
}

TQmlDocumentEnvironment::~TQmlDocumentEnvironment()
{
    // Destroying the filter object removes it from the application, so the deletions caused by the
    // teardown below are no longer scanned.
    m_pDeletedItemScanner.reset();
    // Items first: they belong to the engine's types.
    m_pWindow.reset();
    m_pEngine.reset();
}

std::shared_ptr<config::TClientOptions> TQmlDocumentEnvironment::makeClientOptions()
{
    // Options built from a file system helper rooted at m_Base's path.
    return std::make_shared<config::TClientOptions>(
        nullptr, std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
                     QDir(m_Base.path()), std::make_shared<::shared::TFileSystemHelper>()));
}

std::unique_ptr<QQuickWindow> TQmlDocumentEnvironment::createClientWindow()
{
    // Loads the client window from resources. A failed creation or a root that is not a window
    // yields null.
    QQmlComponent Component(m_pEngine.get(), QUrl(QStringLiteral("qrc:/qml/clientwindow.qml")));
    std::unique_ptr<QQuickWindow> pClientWindow(qobject_cast<QQuickWindow*>(Component.create()));
    // Only a QPointer is kept while the caller owns the window. Once the caller deletes it, the
    // entry turns null and warnings() skips it.
    m_ClientWindows.emplace_back(pClientWindow.get());
    return pClientWindow;
}

// Returns a copy of the collected warnings. The ids visible in the test window and in each live
// client window are appended on every call, so two calls may differ.
QStringList TQmlDocumentEnvironment::warnings() const
{
    QStringList found = m_Warnings;
    std::vector<QQuickWindow*> windows{m_pWindow.get()};
    for (const QPointer<QQuickWindow>& pClientWindow : m_ClientWindows)
    {
        if (pClientWindow != nullptr)
        {
            windows.push_back(pClientWindow.data());
        }
    }
    for (QQuickWindow* pWindow : windows)
    {
        for (const QString& Id : catalogueIdsShown(pWindow->contentItem()))
        {
            found.append(CatalogueIdShown + Id);
        }
    }
    return found;
}

QQuickItem* TQmlDocumentEnvironment::placeholderOf(QQuickWindow* pClientWindow)
{
    return pClientWindow == nullptr ? nullptr
                                    : pClientWindow->findChild<QQuickItem*>(QStringLiteral("placeholder"));
}

bool TQmlDocumentEnvironment::showWindow(int Width, int Height)
{
    m_pWindow->resize(Width, Height);
    m_pWindow->show();
    // True only if the window becomes exposed within QTest's default wait.
    return QTest::qWaitForWindowExposed(m_pWindow.get());
}

// Counts frameSwapped signals. Round n requests an update and waits until n frames have been
// swapped; for example, Count 3 needs three swaps. The loop stops at the first timeout, and the
// connection is dropped before returning, because it captures a local variable by reference.
bool TQmlDocumentEnvironment::waitForFrames(int Count, int TimeoutMilliseconds)
{
    int Frames = 0;
    const auto Connection =
        QObject::connect(m_pWindow.get(), &QQuickWindow::frameSwapped, [&Frames] { ++Frames; });
    bool Drawn = true;
    for (int Wanted = 1; Wanted <= Count && Drawn; ++Wanted)
    {
        m_pWindow->update();
        Drawn = QTest::qWaitFor([&Frames, Wanted] { return Frames >= Wanted; }, TimeoutMilliseconds);
    }
    QObject::disconnect(Connection);
    return Drawn;
}

// Depth-first search over childItems, unlike findChild, which follows QObject parents. Each match
// is returned in pre-order, and the root itself is never tested.
QList<QQuickItem*> itemsNamed(QQuickItem* pRoot, const QString& Name)
{
    QList<QQuickItem*> found;
    for (QQuickItem* pChild : pRoot->childItems())
    {
        if (pChild->objectName() == Name)
        {
            found.append(pChild);
        }
        found.append(itemsNamed(pChild, Name));
    }
    return found;
}

namespace
{

// An id must look like lowercase words joined by underscores, with at least one underscore, and
// the catalogue must translate it into something else. For example,
// "prey_information_not_available" qualifies, while "Rotworm" and "ok" fail the pattern.
bool isCatalogueId(const QString& Text)
{
    static const QRegularExpression IdPattern(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)+$"));
    return IdPattern.match(Text).hasMatch() && qtTrId(Text.toUtf8().constData()) != Text;
}

} // namespace

// Checks the root's own text, then each entry of a combo-like item that offers textAt, then every
// child recursively, and returns the ids in that order.
QStringList catalogueIdsShown(QQuickItem* pRoot)
{
    QStringList shown;
    const QVariant Text = pRoot->property("text");
    if (Text.type() == QVariant::String && isCatalogueId(Text.toString()))
    {
        shown.append(Text.toString());
    }
    // A combo box makes the items of its list only when it opens; it answers for each entry.
    if (pRoot->metaObject()->indexOfMethod("textAt(QVariant)") >= 0)
    {
        // The entries are read through textAt for each index below count, because the delegate
        // items are not there to walk.
        const int Count = pRoot->property("count").toInt();
        for (int Index = 0; Index < Count; ++Index)
        {
            QVariant Entry;
            QMetaObject::invokeMethod(pRoot, "textAt", Q_RETURN_ARG(QVariant, Entry), Q_ARG(QVariant, Index));
            if (isCatalogueId(Entry.toString()))
            {
                shown.append(Entry.toString());
            }
        }
    }
    for (QQuickItem* pChild : pRoot->childItems())
    {
        shown.append(catalogueIdsShown(pChild));
    }
    return shown;
}

// An invisible item hides its whole subtree, so nothing below it is collected. A text is listed
// under truncated as well as under all when its item reports truncated.
TShownTexts shownTexts(QQuickItem* pRoot)
{
    TShownTexts shown;
    if (!pRoot->isVisible())
    {
        return shown;
    }
    const QVariant Text = pRoot->property("text");
    if (Text.type() == QVariant::String)
    {
        shown.all.append(Text.toString());
        if (pRoot->property("truncated").toBool())
        {
            shown.truncated.append(Text.toString());
        }
    }
    for (QQuickItem* pChild : pRoot->childItems())
    {
        const TShownTexts Below = shownTexts(pChild);
        shown.all.append(Below.all);
        shown.truncated.append(Below.truncated);
    }
    return shown;
}

namespace
{

// Whether the item draws characters: a rich text edit's text is its markup, its length what it shows.
bool showsText(const QQuickItem* pItem)
{
    // Only Text, TextInput and TextEdit items draw characters. An item whose text is only
    // whitespace counts as showing nothing.
    if (!pItem->inherits("QQuickText") && !pItem->inherits("QQuickTextInput") &&
        !pItem->inherits("QQuickTextEdit"))
    {
        return false;
    }
    // Items without a length property pass the length test; a rich edit counts only when length
    // shows at least one character.
    const QVariant Length = pItem->property("length");
    return !pItem->property("text").toString().trimmed().isEmpty() &&
           (!Length.isValid() || Length.toInt() > 0);
}

// Walks the tree with the running product of opacities and the running intersection of clipping
// rectangles, so a subtree that is transparent, hidden or clipped away is measured only where it
// actually shows. Each text item whose contrast falls below Ratio is recorded with the first 40
// characters of its text, its name, its ink and ground colours, and the contrast to two decimals.
void collectTextsReadingBelow(const QImage& Grab, QQuickItem* pItem, QRectF Clip, double Opacity,
                              double Ratio, QStringList& Found)
{
    Opacity *= pItem->opacity();
    if (!pItem->isVisible() || Opacity <= 0.0)
    {
        return;
    }
    // The bounding rectangle may exceed the item's size, while clipping uses only its width and
    // height.
    const QRectF Area = pItem->mapRectToScene(pItem->boundingRect());
    if (pItem->clip())
    {
        Clip = Clip.intersected(pItem->mapRectToScene(QRectF(0, 0, pItem->width(), pItem->height())));
    }
    // A disabled text item is not measured, but its children are still walked.
    if (showsText(pItem) && pItem->isEnabled())
    {
        const QRect Shown = Area.intersected(Clip).toAlignedRect().intersected(Grab.rect());
        // Areas two pixels wide or high, or smaller, are skipped as too small to measure.
        if (Shown.width() > 2 && Shown.height() > 2)
        {
            const TInkOnGround Measure = inkOnGround(Grab, Shown);
            if (Measure.contrast < Ratio)
            {
                Found.append(QStringLiteral("\"%1\" (%2) %3 on %4: %5")
                                 .arg(pItem->property("text").toString().left(40), pItem->objectName(),
                                      QColor(Measure.ink).name(), QColor(Measure.ground).name())
                                 .arg(Measure.contrast, 0, 'f', 2));
            }
        }
    }
    for (QQuickItem* pChild : pItem->childItems())
    {
        collectTextsReadingBelow(Grab, pChild, Clip, Opacity, Ratio, Found);
    }
}

} // namespace

TInkOnGround readingOf(const QImage& Grab, const QQuickItem* pText)
{
    return inkOnGround(Grab, pText->mapRectToScene(pText->boundingRect()).toAlignedRect());
}

// Starts with the whole grab as the clip and full opacity. An empty string means every text
// reached the ratio.
std::string textsReadingBelow(const QImage& Grab, QQuickItem* pRoot, double Ratio)
{
    QStringList Found;
    collectTextsReadingBelow(Grab, pRoot, QRectF(Grab.rect()), 1.0, Ratio, Found);
    return Found.join(QLatin1Char('\n')).toStdString();
}

// Returns the first descendant, in depth-first order, whose text equals the given string exactly,
// or null. The root is not checked.
QQuickItem* textItemBelow(QQuickItem* pRoot, const QString& Text)
{
    for (QQuickItem* pChild : pRoot->childItems())
    {
        const QVariant Shown = pChild->property("text");
        if (Shown.type() == QVariant::String && Shown.toString() == Text)
        {
            return pChild;
        }
        if (QQuickItem* pFound = textItemBelow(pChild, Text))
        {
            return pFound;
        }
    }
    return nullptr;
}

// Entries that are not objects come back as null pointers in the list.
QList<QObject*> documentObjectList(const QObject* pDocument, const char* pProperty)
{
    QList<QObject*> objects;
    for (const QVariant& Entry : pDocument->property(pProperty).toList())
    {
        objects.append(Entry.value<QObject*>());
    }
    return objects;
}

namespace
{

// A spy on the signal that announces the object's property.
std::unique_ptr<QSignalSpy> spyOnChangesOf(const QObject* pObject, const char* pProperty)
{
    // An unknown property name yields an invalid property without a notify signal, so the
    // expectation reports it instead of failing silently.
    const QMetaObject* pMeta = pObject->metaObject();
    const QMetaProperty property = pMeta->property(pMeta->indexOfProperty(pProperty));
    EXPECT_TRUE(property.hasNotifySignal()) << pProperty;
    return std::make_unique<QSignalSpy>(pObject, property.notifySignal());
}

// The first repeater in the item tree below the root, or null.
QQuickItem* firstRepeaterBelow(QQuickItem* pRoot)
{
    for (QQuickItem* pChild : pRoot->childItems())
    {
        if (pChild->inherits("QQuickRepeater"))
        {
            return pChild;
        }
        if (QQuickItem* pFound = firstRepeaterBelow(pChild))
        {
            return pFound;
        }
    }
    return nullptr;
}

} // namespace

TMessageDialogChanges::TMessageDialogChanges(QQuickItem* pDocument)
    : m_pTexts(spyOnChangesOf(pDocument, "message")), m_pButtonLists(spyOnChangesOf(pDocument, "buttons"))
{
    // The button row is taken to be the first repeater below the document. Without one,
    // rowButtonsMade reports -1.
    QQuickItem* pRow = firstRepeaterBelow(pDocument);
    EXPECT_NE(pRow, nullptr) << "the document has no button row";
    if (pRow != nullptr)
    {
        // The signal is looked up by its normalised signature, because the repeater's type is
        // known here only through its meta-object.
        const int added = pRow->metaObject()->indexOfSignal("itemAdded(int,QQuickItem*)");
        EXPECT_GE(added, 0);
        m_pRowButtonsMade = std::make_unique<QSignalSpy>(pRow, pRow->metaObject()->method(added));
    }
}

TMessageDialogChanges::~TMessageDialogChanges() = default;

int TMessageDialogChanges::texts() const
{
    return m_pTexts->count();
}

int TMessageDialogChanges::buttonLists() const
{
    return m_pButtonLists->count();
}

int TMessageDialogChanges::rowButtonsMade() const
{
    // -1 marks that no row was found, which keeps it apart from a row that made no buttons.
    return m_pRowButtonsMade ? m_pRowButtonsMade->count() : -1;
}

// Runs the burst check on any message dialog through the given Show function. One event-loop turn
// after 1000 messages must show one document with the last message, and a second burst must reuse
// it and change its text exactly once.
void expectAThousandMessagesShowOnceWithTheLast(gamewindow::TMessageDialogController& Dialog,
                                                QQuickItem* pParent,
                                                const std::function<void(const QString&)>& Show)
{
    const auto burst = [&Show](const char* pWord)
    {
        for (int message = 1; message <= 1000; ++message)
        {
            Show(QStringLiteral("%1 %2").arg(QLatin1String(pWord)).arg(message));
        }
    };
    const auto shownText = [&Dialog]() {
        return Dialog.dialogQuickItem() ? Dialog.dialogQuickItem()->property("message").toString()
                                        : QString();
    };
    ASSERT_EQ(Dialog.dialogQuickItem(), nullptr);
    const QList<QQuickItem*> itemsBefore = pParent->childItems();
    burst("first");
    EXPECT_EQ(Dialog.dialogQuickItem(), nullptr) << "a dialog was made while the messages were handled";
    QCoreApplication::processEvents();
    QQuickItem* pDocument = Dialog.dialogQuickItem();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(shownText(), QStringLiteral("first 1000"));

    const TMessageDialogChanges changes(pDocument);
    burst("second");
    // Right after the second burst, the text has not changed yet; the change arrives only once the
    // event loop turns.
    EXPECT_EQ(changes.texts(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialog.dialogQuickItem(), pDocument);
    EXPECT_EQ(shownText(), QStringLiteral("second 1000"));
    EXPECT_EQ(changes.texts(), 1);
    EXPECT_EQ(changes.buttonLists(), 0);
    EXPECT_EQ(changes.rowButtonsMade(), 0);

    // Return answers the dialog. The flush of deferred deletions then checks that the document,
    // its buttons and any item it added under the parent are gone.
    QTest::keyClick(pDocument->window(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Dialog.dialogQuickItem(), nullptr);
    EXPECT_TRUE(Dialog.buttons().empty());
    EXPECT_EQ(pParent->childItems(), itemsBefore);
}

TInstalledDialogStack::TInstalledDialogStack()
    : m_pStack(std::make_shared<gamewindow::TDialogStackController>(
          std::make_shared<input::TEventFilterManager>(nullptr, nullptr, nullptr)))
{
    // Controllers made while this object lives find this stack through the static setter.
    gamewindow::TDialogControllerBase::setDialogStack(m_pStack);
}

TInstalledDialogStack::~TInstalledDialogStack()
{
    // Clears the installed stack when this object goes, so that it stays installed only for this
    // object's lifetime.
    gamewindow::TDialogControllerBase::setDialogStack(nullptr);
}

} // namespace quelm::test
