// Every document of the component directory and every native item of the module, drawn in one
// real window with typical settings; a few pixels prove what each piece must show.

#include "mapscene.h"

#include "appearances/appearanceinstancespriteinfowrapper.h"
#include "assetgenerator/generatedassets.h"
#include "qmlcomponents/tooltipquickitem.h"
#include "quelmshared/imagestripregistration.h"
#include "support/contrast.h"
#include "support/facemeasures.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace quelm::test
{
namespace
{

namespace generated = assetgenerator;

// Compares the red, green and blue channels one by one and ignores alpha, so each channel may
// differ by up to the tolerance. With the default of 12, (100,100,100) is near (110,90,112), but
// (100,100,113) is not.
bool colourNear(const QColor& Actual, const QColor& Expected, int Tolerance = 12)
{
    return std::abs(Actual.red() - Expected.red()) <= Tolerance &&
           std::abs(Actual.green() - Expected.green()) <= Tolerance &&
           std::abs(Actual.blue() - Expected.blue()) <= Tolerance;
}

// Returns true at the first pixel of the region that passes the test, and false when none does.
// Right and bottom edges count, as QRect's are inclusive.
bool anyPixel(const QImage& Grab, const QRect& Region, const std::function<bool(const QColor&)>& Test)
{
    // The region is clamped to the image on every side. A region wholly outside the grab leaves
    // the loops empty and yields false instead of reading out of range.
    for (int Y = std::max(0, Region.top()); Y <= std::min(Grab.height() - 1, Region.bottom()); ++Y)
    {
        for (int X = std::max(0, Region.left()); X <= std::min(Grab.width() - 1, Region.right()); ++X)
        {
            if (Test(Grab.pixelColor(X, Y)))
            {
                return true;
            }
        }
    }
    return false;
}

// A bar's fill counts as red only when red is strong and both other channels stay low, so grey or
// white pixels of the same brightness fail.
bool isRed(const QColor& Pixel)
{
    return Pixel.red() > 150 && Pixel.green() < 80 && Pixel.blue() < 80;
}

// The mirror of isRed for the check box's tick: green strong, red and blue both low.
bool isTickGreen(const QColor& Pixel)
{
    return Pixel.green() > 150 && Pixel.red() < 120 && Pixel.blue() < 120;
}

// The pieces with the settings their users give them; the native items without a game.
const QByteArray GalleryDocument = R"(
import QtQuick 2.5
import QtQuick.Controls 1.4
import com.velmora.qmlcomponents 1.0
import "qrc:/qmlcomponents"

Rectangle {
    width: 800; height: 600
    color: "#101010"
    property var spriteInfo: null

    Column {
        x: 10; y: 10; spacing: 6
        QuelmProgressBarClassicRed { objectName: "bar0"; width: 108; fillPercentage: -0.05 }
        QuelmProgressBarClassicRed { objectName: "bar1"; width: 108; fillPercentage: 0 }
        QuelmProgressBarClassicRed { objectName: "bar2"; width: 108; fillPercentage: 0.5 }
        QuelmProgressBarClassicRed { objectName: "bar3"; width: 108; fillPercentage: 1 }
        QuelmProgressBarClassicRed { objectName: "bar4"; width: 108; fillPercentage: 1.5 }
        SlimProgressbar { width: 100; progressbarPercent: 0.5; progressbarColor: "green" }
        QuelmProgressBar {
            width: 108; height: 12
            frameSource: "/images/skin/classic/progress-bar-empty.png"
            fillSource: "/images/skin/classic/progress-bar-full.png"
            fillPercentage: 0.3
        }
        QuelmCheckBox { objectName: "checkedBox"; text: "Checked"; checked: true }
        QuelmCheckBox { objectName: "uncheckedBox"; text: "Unchecked" }
        QuelmRadioButton { text: "Radio"; checked: true }
        QuelmComboBox { objectName: "comboBox"; width: 150; model: ["First", "Second", "Third"] }
        QuelmSlider { width: 150; minimumValue: 0; maximumValue: 10; stepSize: 1; value: 4 }
        QuelmMenuOptionCheckBox { width: 200; text: "Option"; checked: true }
        QuelmMenuOptionRotationModifier { width: 300 }
        Item { width: 300; height: 22; QuelmMenuSlider { text: "Delay:"; unitSymbol: "ms"; maximumValue: 100; value: 50 } }
        QuelmCurrencyView { price: "100"; discountPrice: "80"; tooLowBalance: true }
        QuelmCurrencyView { balance: "1,250"; iconId: "GoldCoin"; rightAligned: true }
        QuelmGuiHelp { text: "Help" }
        QuelmColorSelectionGrid { colors: ["red", "green", "blue", "yellow", "white"]; selectedColor: 2 }
    }

    QuelmTabView {
        objectName: "tabView"
        x: 330; y: 10; width: 250; height: 90
        currentIndex: 1
        Tab { title: "First" }
        Tab { title: "Second" }
        Tab { title: "Third" }
    }

    QuelmTableView {
        objectName: "tableView"
        x: 330; y: 110; width: 250; height: 90
        headerVisible: true
        TableViewColumn { role: "name"; title: "Name"; width: 120 }
        TableViewColumn { role: "world"; title: "World"; width: 100 }
        model: ListModel {
            ListElement { name: "Alpha"; world: "One" }
            ListElement { name: "Beta"; world: "Two" }
            ListElement { name: "Gamma"; world: "Three" }
        }
    }

    QuelmScrollView {
        x: 330; y: 210; width: 120; height: 60
        Column { Repeater { model: 8; QuelmText { text: "Line " + index } } }
    }

    Rectangle {
        objectName: "tooltipTarget"
        x: 600; y: 200; width: 80; height: 30
        color: "#304050"
        Tooltip { objectName: "tooltip"; anchors.fill: parent; delayInMs: 50; text: "Tooltip text" }
    }

    AppearanceInstanceSpriteViewer {
        objectName: "spriteViewer"
        x: 600; y: 10; width: 64; height: 64
        fixedScaleFactor: 2
        appearanceInstanceSpriteInfo: parent.spriteInfo
    }
    DynamicallyLoadedMultiImage { x: 700; y: 10; width: 64; height: 64; imageIdentifiers: ["a", "b"] }
    DynamicallyLoadedImage { x: 700; y: 90; width: 32; height: 32 }
    Lenshelp { x: 600; y: 90; width: 20; height: 20; caption: "Caption"; content: "Content" }
    QuelmTargetSelection { x: 600; y: 120; width: 20; height: 20 }
    QuelmTutorialMarker { x: 630; y: 120; width: 20; height: 20 }
    QuelmObjectDropArea { x: 660; y: 120; width: 20; height: 20 }
    Minimap { x: 600; y: 260; width: 60; height: 60 }
    LightMap { x: 670; y: 260; width: 60; height: 60 }
    WorldMap { x: 330; y: 300; width: 120; height: 80 }
    NumericalEffectOverlay { x: 330; y: 300; width: 120; height: 80 }
    SpeechBubbleOvelay { x: 330; y: 300; width: 120; height: 80 }
    Item { x: 470; y: 300; width: 100; height: 80; QuelmMouseShield { mouseShieldVisible: true } }
}
)";

// Every test gets its own TMapScene. All warnings its engine reports are gathered in m_Warnings,
// and each test ends by requiring that none arrived.
class ComponentGallery : public ::testing::Test
{
protected:
    // The connection is made before any document is loaded, so warnings from the first compile are
    // caught too. The providers are registered before a document can ask for their images.
    void SetUp() override
    {
        // The engine is the connection's context object, so the handler stops being called once
        // the scene's engine is gone.
        QObject::connect(m_Scene.m_pEngine.get(), &QQmlEngine::warnings, m_Scene.m_pEngine.get(),
                         [this](const QList<QQmlError>& Warnings)
                         {
                             for (const QQmlError& Warning : Warnings)
                             {
                                 m_Warnings.append(Warning.toString());
                             }
                         });
        quelm::shared::registerImagestripImageProviders(*m_Scene.m_pEngine);
        // The view gets the 800×600 size of the documents' root rectangles, so scene coordinates
        // and grab pixels line up one to one.
        m_Scene.m_pView->resize(800, 600);
    }

    // Maps a named item's bounding rectangle into scene coordinates and rounds it with toRect. A
    // missing item records a non-fatal failure and gives an empty rectangle, so the caller keeps
    // running and reports every missing name.
    QRect sceneRectOf(const char* pObjectName) const
    {
        const auto* pItem = m_Scene.item<QQuickItem>(pObjectName);
        EXPECT_NE(pItem, nullptr) << pObjectName;
        return pItem ? pItem->mapRectToScene(pItem->boundingRect()).toRect() : QRect();
    }

    TMapScene m_Scene;
    QStringList m_Warnings;
};

TEST_F(ComponentGallery, EveryDocumentOfTheDirectoryLoadsWithoutWarnings)
{
    // Only documents matching *.qml in the resource directory are listed.
    const QStringList Documents =
        QDir(QStringLiteral(":/qmlcomponents")).entryList({QStringLiteral("*.qml")});
    // With no documents the loop would check nothing and the test would pass, so a lower bound on
    // their number is required first.
    ASSERT_GE(Documents.size(), 50);
    // A sized parent gives each document's item something to anchor to and measure against while
    // it is created.
    QQuickItem Holder;
    Holder.setSize({400, 300});
    for (const QString& Name : Documents)
    {
        // A style only lives inside the control it draws: the scroll view and text area use them.
        if (Name.endsWith(QLatin1String("Style.qml")))
        {
            continue;
        }
        // Each document is loaded by its resource URL, so relative imports and images resolve the
        // way they do in the client.
        QQmlComponent Component(m_Scene.m_pEngine.get(), QUrl(QStringLiteral("qrc:/qmlcomponents/") + Name));
        ASSERT_FALSE(Component.isError()) << Name.toStdString() << Component.errorString().toStdString();
        // Creation is split in two so the item is given its parent before its bindings are
        // completed. The unique_ptr deletes the object at the end of each iteration, before
        // Holder, which was declared earlier and outlives the loop.
        std::unique_ptr<QObject> pObject(Component.beginCreate(m_Scene.m_pEngine->rootContext()));
        ASSERT_NE(pObject, nullptr) << Name.toStdString();
        if (auto* pItem = qobject_cast<QQuickItem*>(pObject.get()))
        {
            // Objects that are not items, such as plain QObject documents, are created without a
            // parent.
            pItem->setParentItem(&Holder);
        }
        Component.completeCreate();
        EXPECT_FALSE(Component.isError()) << Name.toStdString();
    }
    // Warnings that arrive through queued events are delivered before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_Warnings.isEmpty()) << m_Warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ComponentGallery, EveryPieceDrawsWhatItShows)
{
    // A ground object is placed at map position (100, 100, 7). Its fill colour is how the drawn
    // sprite is recognised in the grab.
    const auto pSprite = m_Scene.put({100, 100, 7}, generated::object::Ground);
    const QColor SpriteColour = TMapScene::fillColorOf(pSprite);
    ASSERT_TRUE(SpriteColour.isValid());
    // The root's spriteInfo starts as null and is set only after the document is shown. The viewer
    // reads it through its binding on parent.spriteInfo.
    ASSERT_TRUE(m_Scene.show(GalleryDocument));
    m_Scene.m_pRoot->setProperty("spriteInfo",
                                 appearances::TAppearanceInstanceSpriteInfoWrapper::toVariant(pSprite));

    // The five bars sit in document order, at -5, 0, 50, 100 and 150 percent.
    const QRect Bars[] = {sceneRectOf("bar0"), sceneRectOf("bar1"), sceneRectOf("bar2"), sceneRectOf("bar3"),
                          sceneRectOf("bar4")};
    const QRect Checked = sceneRectOf("checkedBox");
    const QRect Unchecked = sceneRectOf("uncheckedBox");
    const QRect Sprite = sceneRectOf("spriteViewer");
    QImage Grab;
    // The sprite arrives once its sheet is decoded: until then the viewer draws nothing.
    const bool SpriteDrawn = m_Scene.grabUntil(
        [&](const QImage& Image)
        { return colourNear(Image.pixelColor(Sprite.topLeft() + QPoint(8, 8)), SpriteColour); },
        Grab);
    // The artefact is saved before the assertion, so a failing run still leaves the image behind.
    TMapScene::saveArtefact(Grab, QStringLiteral("gallery"));
    // On failure the message gives the sampled colour, the expected one and the viewer's filled
    // property, to tell an empty viewer from one drawn in the wrong colour.
    ASSERT_TRUE(SpriteDrawn) << Grab.pixelColor(Sprite.topLeft() + QPoint(8, 8)).name().toStdString()
                             << " expected " << SpriteColour.name().toStdString() << " filled "
                             << m_Scene.item<QQuickItem>("spriteViewer")->property("filled").toBool();

    // The generated sprite is 32 pixels square, magnified twice to fill the 64-pixel viewer.
    EXPECT_TRUE(colourNear(Grab.pixelColor(Sprite.bottomRight() - QPoint(8, 8)), SpriteColour));

    // Bars at -5, 0, 50, 100 and 150 percent: red reaches the middle only from 50 on, the right
    // end only at 100 and beyond, and nothing red lies past the bar's end.
    const auto redAt = [&](const QRect& Bar, int X)
    { return isRed(Grab.pixelColor(Bar.left() + X, Bar.center().y())); };
    // Samples lie on the bar's vertical centre line, X pixels from its left edge. For the
    // 108-pixel bar at 50 percent, x = 50 and x = 60 fall on either side of its 54-pixel middle. A
    // fill of -5 percent must look like 0.
    EXPECT_FALSE(redAt(Bars[0], 6));
    EXPECT_FALSE(redAt(Bars[1], 6));
    EXPECT_TRUE(redAt(Bars[2], 6));
    EXPECT_TRUE(redAt(Bars[2], 50));
    EXPECT_FALSE(redAt(Bars[2], 60));
    EXPECT_TRUE(redAt(Bars[3], 100));
    EXPECT_TRUE(redAt(Bars[4], 100));
    // Pixel 112 lies 4 pixels past the 108-pixel width, so a fill of 150 percent must not spill
    // beyond the bar.
    EXPECT_FALSE(redAt(Bars[4], 112));

    // The tick is drawn only in the checked box's indicator.
    EXPECT_TRUE(anyPixel(Grab, QRect(Checked.topLeft(), QSize(12, Checked.height())), isTickGreen));
    // Only the left 12 pixels are searched, over the box's full height, so green in the label text
    // cannot count as a tick.
    EXPECT_FALSE(anyPixel(Grab, QRect(Unchecked.topLeft(), QSize(12, Unchecked.height())), isTickGreen));

    // The second tab is current: its tab shows the active picture, the first the passive one.
    const QRect Tabs = sceneRectOf("tabView");
    // Pixel 64 falls within the second, current tab and pixel 4 within the first. A tolerance of
    // 16 allows for how the tab pictures are scaled.
    EXPECT_TRUE(colourNear(Grab.pixelColor(Tabs.left() + 64, Tabs.top() + 4), QColor(0x50, 0x5a, 0x64), 16))
        << Grab.pixelColor(Tabs.left() + 64, Tabs.top() + 4).name().toStdString();
    EXPECT_TRUE(colourNear(Grab.pixelColor(Tabs.left() + 4, Tabs.top() + 4), QColor(0x2a, 0x2e, 0x32), 16))
        << Grab.pixelColor(Tabs.left() + 4, Tabs.top() + 4).name().toStdString();

    // Warnings that arrive while the pictures load, or when the sprite info is set, also fail the
    // test.
    EXPECT_TRUE(m_Warnings.isEmpty()) << m_Warnings.join(QLatin1Char('\n')).toStdString();
}

// Buttons whose layout puts an edge within a pixel, as a width of one and a half default buttons
// or a margin of one pixel from a right edge does, pressed or not: their faces show one even colour
// between the skin's rims, without the seams of tiles meeting within a pixel, under either renderer.
TEST_F(ComponentGallery, ButtonFacesShowNoSeamWhereTheirEdgesFallWithinAPixel)
{
    // The outer item's offset of 20.5 and 10.25, plus each button's own fractional x, widths such
    // as 97.5 and 130.25, and a checked button, put the button edges at fractions of a pixel.
    const QByteArray Document = R"(
import QtQuick 2.5
import "qrc:/qmlcomponents"

Rectangle {
    width: 800; height: 600
    color: "#101010"
    Item {
        x: 20.5; y: 10.25
        QuelmButton { objectName: "halfPixel"; width: 97.5; text: "Next Page" }
        QuelmButton { objectName: "quarterPixel"; x: 0.25; y: 30; width: 130.25; text: "Next Page" }
        QuelmButton { objectName: "wholeGreen"; x: 0.5; y: 60; width: 200; text: "Buy"; color: "green" }
        QuelmButton { objectName: "pressedBlue"; x: 0.75; y: 90; width: 150; checkable: true; checked: true; color: "blue" }
    }
}
)";
    ASSERT_TRUE(m_Scene.show(Document));
    QImage Grab;
    // Waiting only for exposure means the first grab taken once the view is shown is the one
    // examined.
    ASSERT_TRUE(m_Scene.grabUntil([&](const QImage&) { return m_Scene.m_pView->isExposed(); }, Grab));
    TMapScene::saveArtefact(Grab, QStringLiteral("button-faces"));
    for (const char* pName : {"halfPixel", "quarterPixel", "wholeGreen", "pressedBlue"})
    {
        const auto* pButton = m_Scene.item<QQuickItem>(pName);
        ASSERT_NE(pButton, nullptr) << pName;
        // The unrounded scene rectangle is passed on, so the seam count sees the buttons' true
        // fractional edges.
        EXPECT_EQ(faceSeamPixels(Grab, pButton->mapRectToScene(pButton->boundingRect())), 0) << pName;
    }
    EXPECT_TRUE(m_Warnings.isEmpty()) << m_Warnings.join(QLatin1Char('\n')).toStdString();
}

// A button's label reads on every face, 4.5:1 or more, and so does an unchosen toggle's (Buy of
// Buy and Sell), which the player may click: it must not look like a disabled button's label, which
// stays faint, below 3:1.
TEST_F(ComponentGallery, ButtonLabelsReadOnEveryFaceAndOnlyADisabledOneFades)
{
    const QByteArray Document = R"(
import QtQuick 2.5
import "qrc:/qmlcomponents"

Rectangle {
    width: 800; height: 600
    color: "#101010"
    Column {
        x: 20; y: 10
        spacing: 4
        QuelmButton { objectName: "grey"; width: 90; text: "Close" }
        QuelmButton { objectName: "blue"; width: 90; text: "Unlock"; color: "blue" }
        QuelmButton { objectName: "green"; width: 90; text: "Get Coins"; color: "green" }
        QuelmButton { objectName: "greenPressed"; width: 90; text: "Get Coins"; color: "green"; checkable: true; checked: true }
        QuelmButton { objectName: "unchosen"; width: 90; text: "Buy"; checkable: true }
        QuelmButton { objectName: "chosen"; width: 90; text: "Sell"; checkable: true; checked: true }
        QuelmButton { objectName: "disabled"; width: 90; text: "Trade"; enabled: false }
    }
}
)";
    // Seven buttons cover the grey, blue and green faces, a pressed green one, an unchecked and a
    // checked toggle, and a disabled one, all 90 pixels wide.
    ASSERT_TRUE(m_Scene.show(Document));
    QImage Grab;
    ASSERT_TRUE(m_Scene.grabUntil([&](const QImage&) { return m_Scene.m_pView->isExposed(); }, Grab));
    TMapScene::saveArtefact(Grab, QStringLiteral("button-labels"));
    // Inside the skin's rims, where only the face and the label lie.
    const auto label = [&](const char* pName)
    {
        // A missing button records a failure and yields a default TInkOnGround, so the remaining
        // buttons are still measured.
        const auto* pButton = m_Scene.item<QQuickItem>(pName);
        EXPECT_NE(pButton, nullptr) << pName;
        return pButton == nullptr ? TInkOnGround()
                                  : inkOnGround(Grab, pButton->mapRectToScene(pButton->boundingRect())
                                                          .toAlignedRect()
                                                          .adjusted(3, 3, -3, -3));
    };
    // The unchosen toggle must meet the same 4.5:1 as the chosen one, so its label reads as
    // clickable.
    for (const char* pName : {"grey", "blue", "green", "greenPressed", "unchosen", "chosen"})
    {
        EXPECT_GE(label(pName).contrast, 4.5) << pName;
    }
    // Both bounds apply: below 3:1 so the label looks disabled, yet at least VisibleContrast so it
    // has not vanished.
    const TInkOnGround Disabled = label("disabled");
    EXPECT_LT(Disabled.contrast, 3.0);
    EXPECT_GE(Disabled.contrast, VisibleContrast) << "the label is still there to read";
    EXPECT_TRUE(m_Warnings.isEmpty()) << m_Warnings.join(QLatin1Char('\n')).toStdString();
}

// Text the player selects in a field, an area, an input or an edit reads on the selection's colour.
TEST_F(ComponentGallery, SelectedTextReadsInEveryKindOfTextField)
{
    const QByteArray Document = R"(
import QtQuick 2.5
import "qrc:/qmlcomponents"

Rectangle {
    width: 800; height: 600
    color: "#2e2e2e"
    Column {
        x: 20; y: 10
        spacing: 6
        QuelmTextField { objectName: "field"; width: 200; text: "Selected words" }
        QuelmTextArea { objectName: "area"; width: 200; height: 60; text: "Selected words" }
        QuelmTextInput { objectName: "input"; width: 200; height: 16; text: "Selected words" }
        QuelmTextEdit { objectName: "edit"; width: 200; text: "Selected words" }
    }
}
)";
    ASSERT_TRUE(m_Scene.show(Document));
    // Fields and Texts share their index. The failure message of each later check names the
    // control through Fields.
    const char* const Fields[] = {"field", "area", "input", "edit"};
    std::vector<QQuickItem*> Texts;
    for (const char* pName : Fields)
    {
        // The item that holds the characters: the control itself or the one its style puts inside.
        QQuickItem* pText = m_Scene.item<QQuickItem>(pName);
        ASSERT_NE(pText, nullptr) << pName;
        // QQuickTextInput and QQuickTextEdit are the Qt Quick classes behind TextInput and
        // TextEdit. A styled control is neither, so the first such item among its descendants is
        // used instead; findChildren searches recursively.
        if (!pText->inherits("QQuickTextInput") && !pText->inherits("QQuickTextEdit"))
        {
            const QList<QQuickItem*> Inside = pText->findChildren<QQuickItem*>();
            const auto Found = std::find_if(Inside.begin(), Inside.end(),
                                            [](const QQuickItem* pItem) {
                                                return pItem->inherits("QQuickTextInput") ||
                                                       pItem->inherits("QQuickTextEdit");
                                            });
            ASSERT_NE(Found, Inside.end()) << pName;
            pText = *Found;
        }
        // The selection is made through the meta-object and checked to cover the whole text before
        // the grab, so the contrast is measured on selected characters only.
        ASSERT_TRUE(QMetaObject::invokeMethod(pText, "selectAll")) << pName;
        ASSERT_EQ(pText->property("selectedText").toString(), QStringLiteral("Selected words")) << pName;
        Texts.push_back(pText);
    }
    QImage Grab;
    ASSERT_TRUE(m_Scene.grabUntil([&](const QImage&) { return m_Scene.m_pView->isExposed(); }, Grab));
    TMapScene::saveArtefact(Grab, QStringLiteral("selected-text"));
    for (std::size_t Index = 0; Index < Texts.size(); ++Index)
    {
        // Where the selected characters lie, from the first one's left edge to the last one's right.
        QRectF First;
        // positionToRectangle gives the cursor rectangle at a position. Position 0 lies before the
        // first character, and position length (14 for "Selected words") lies after the last.
        QRectF AfterLast;
        // The band runs from the first cursor's top-left corner to the bottom-left corner of the
        // cursor after the last character. This spans the selection while the text stays on one
        // line.
        ASSERT_TRUE(QMetaObject::invokeMethod(Texts[Index], "positionToRectangle",
                                              Q_RETURN_ARG(QRectF, First), Q_ARG(int, 0)));
        ASSERT_TRUE(QMetaObject::invokeMethod(Texts[Index], "positionToRectangle",
                                              Q_RETURN_ARG(QRectF, AfterLast),
                                              Q_ARG(int, Texts[Index]->property("length").toInt())));
        const TInkOnGround Selected = inkOnGround(
            Grab,
            Texts[Index]->mapRectToScene(QRectF(First.topLeft(), AfterLast.bottomLeft())).toAlignedRect());
        // Each field is judged against the same 4.5:1 as button labels.
        EXPECT_GE(Selected.contrast, 4.5) << Fields[Index];
    }
    EXPECT_TRUE(m_Warnings.isEmpty()) << m_Warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ComponentGallery, TableRowsComboPopupAndTooltipShowThemselves)
{
    ASSERT_TRUE(m_Scene.show(GalleryDocument));
    auto* pTable = m_Scene.item<QQuickItem>("tableView");
    ASSERT_NE(pTable, nullptr);
    // The table's selection object is taken from its selection property. select(1, 1) selects the
    // single row at index 1, the second of the three.
    QObject* pSelection = pTable->property("selection").value<QObject*>();
    ASSERT_NE(pSelection, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(pSelection, "select", Q_ARG(QVariant, 1), Q_ARG(QVariant, 1)));
    const QRect Table = sceneRectOf("tableView");

    // The tooltip opens once the mouse rests on its element for the delay.
    const QRect Target = sceneRectOf("tooltipTarget");
    auto* pTooltip = m_Scene.item<qmlcomponents::TTooltipQuickItem>("tooltip");
    ASSERT_NE(pTooltip, nullptr);
    QImage Grab;
    // The view must be exposed before the pointer moves, or the moves would reach no window.
    ASSERT_TRUE(m_Scene.grabUntil([&](const QImage&) { return m_Scene.m_pView->isExposed(); }, Grab));
    // The pointer itself moves, so the popup is placed at its real position.
    QCursor::setPos(m_Scene.m_pView->mapToGlobal(Target.center() - QPoint(10, 0)));
    // Two positions are set, 10 pixels apart inside the 80-pixel target, so the pointer really
    // moves onto the centre instead of perhaps already resting there.
    QCursor::setPos(m_Scene.m_pView->mapToGlobal(Target.center()));
    QPoint Cursor;
    const bool TooltipShown = m_Scene.grabUntil(
        [&](const QImage& Image)
        {
            // The real pointer position is read back in view coordinates on every check. The
            // failure message reports it.
            Cursor = m_Scene.m_pView->mapFromGlobal(QCursor::pos());
            // The popup's bottom-left corner sits at the cursor: its background lies just above it.
            return pTooltip->tooltipVisible() &&
                   colourNear(Image.pixelColor(Cursor + QPoint(2, -2)), QColor(0xc0, 0xc0, 0xc0));
        },
        Grab);
    TMapScene::saveArtefact(Grab, QStringLiteral("gallery-tooltip"));
    ASSERT_TRUE(TooltipShown) << "tooltip visible " << pTooltip->tooltipVisible() << " at " << Cursor.x()
                              << "," << Cursor.y();

    // Rows with the selected one in the selection colour, the others on the plain background: a
    // whole row's height of each, not a separator line.
    const auto rowsOfColour = [&](const QColor& Colour)
    {
        // The longest unbroken vertical run of pixels near the given colour, in the column 60
        // pixels into the table, with a tolerance of 3. A run of 8 or more is a row band; a
        // one-pixel separator gives a run of 1.
        int Longest = 0;
        int Run = 0;
        for (int Y = Table.top(); Y <= Table.bottom(); ++Y)
        {
            Run = colourNear(Grab.pixelColor(Table.left() + 60, Y), Colour, 3) ? Run + 1 : 0;
            Longest = std::max(Longest, Run);
        }
        return Longest;
    };
    // One tone belongs to the selected row and the other to the plain rows. Each must cover at
    // least 8 rows of pixels.
    EXPECT_GE(rowsOfColour(QColor(0x58, 0x58, 0x58)), 8);
    EXPECT_GE(rowsOfColour(QColor(0x40, 0x40, 0x40)), 8);

    // A click on the combo box opens its drop-down list in a popup window of its own.
    QTest::mouseClick(m_Scene.m_pView.get(), Qt::LeftButton, Qt::NoModifier,
                      sceneRectOf("comboBox").center());
    // The combo box's __popup property holds the drop-down. Its __popupVisible property is polled
    // below.
    QObject* pPopup = m_Scene.item<QQuickItem>("comboBox")->property("__popup").value<QObject*>();
    ASSERT_NE(pPopup, nullptr);
    QQuickWindow* pPopupWindow = nullptr;
    // Any other visible, exposed Quick window is taken as the popup's own. The wait ends only when
    // that window exists and the popup also reports itself visible.
    ASSERT_TRUE(m_Scene.grabUntil(
        [&](const QImage&)
        {
            for (QWindow* pWindow : QGuiApplication::topLevelWindows())
            {
                auto* pQuick = qobject_cast<QQuickWindow*>(pWindow);
                if (pQuick && pQuick != m_Scene.m_pView.get() && pQuick->isVisible() && pQuick->isExposed())
                {
                    pPopupWindow = pQuick;
                }
            }
            return pPopup->property("__popupVisible").toBool() && pPopupWindow != nullptr;
        },
        Grab));
    // The popup draws in its own window, outside the main view, so it is grabbed separately.
    const QImage PopupGrab = pPopupWindow->grabWindow();
    TMapScene::saveArtefact(PopupGrab, QStringLiteral("gallery-combobox-popup"));
    // Its frame is the pressed button picture, and it is as wide as the box.
    EXPECT_GE(PopupGrab.width(), 100);
    // The popup must be at least 100 pixels wide, against the box's 150, and tall enough for the
    // three model entries at 12 pixels or more each.
    EXPECT_GE(PopupGrab.height(), 3 * 12);
    // Somewhere in the popup a pixel must match the frame's tone within 4.
    EXPECT_TRUE(anyPixel(PopupGrab, PopupGrab.rect(),
                         [](const QColor& Pixel) { return colourNear(Pixel, QColor(0x26, 0x26, 0x26), 4); }));
    // The popup is closed and the test waits for it to report itself hidden, so no popup window is
    // left open once the test ends.
    QMetaObject::invokeMethod(m_Scene.item<QQuickItem>("comboBox"), "closePopup");
    EXPECT_TRUE(
        m_Scene.grabUntil([&](const QImage&) { return !pPopup->property("__popupVisible").toBool(); }, Grab));

    EXPECT_TRUE(m_Warnings.isEmpty()) << m_Warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace quelm::test
