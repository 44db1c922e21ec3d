/*
 * Drives the CreatureHUD document on the client's compiled engine the way the overlay controller
 * does, and checks what a player sees. The fixture compiles the document once per test. showHud
 * incubates it asynchronously, waits with settle, then hands the incubator to a
 * TCreatureHUDController parented to the overlay. move feeds the controller a new record and a 32
 * x 32 square, then calls update. Parts are found by object name, and bar loaders are waited on
 * before any geometry is read. Every test ends by requiring that no warnings were collected, so a
 * stray binding error fails it.
 */
#include "qmlcomponents/creaturehudcontroller.h"
#include "qmlcomponents/creaturehudqmlrenderinfo.h"

#include "shared/keptname.h"
#include "support/hidingcharacters.h"

#include "compileddocuments.h"

#include <QColor>
#include <QFontMetricsF>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlIncubator>
#include <QQuickImageProvider>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace quelm::worldmap
{
namespace
{

// The compiled document, addressed the way the controller loads it.
const QUrl HudUrl(QStringLiteral("qrc:/qmlcomponents/CreatureHUD.qml"));

// A player with the name and both bars shown; mana 40 reaches the mana bar as 0.4.
TCreatureHUDRecord knight()
{
    TCreatureHUDRecord Record;
    Record.m_CreatureID = 7;
    Record.m_Name = QStringLiteral("Test Knight");
    Record.m_HealthPercent = 100;
    Record.m_ManaPercent = 40;
    Record.m_ShowHealthBar = true;
    Record.m_ShowManaBar = true;
    Record.m_IsPlayer = true;
    return Record;
}

// Square icons of the size their name gives ("image://squares/9").
class TSquareIcons : public QQuickImageProvider
{
public:
    TSquareIcons() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& Id, QSize* pSize, const QSize&) override
    {
        const int Side = Id.toInt();
        QImage Icon(Side, Side, QImage::Format_ARGB32);
        Icon.fill(Qt::red);
        *pSize = Icon.size();
        return Icon;
    }
};

class CreatureHudDocument : public ::testing::Test
{
protected:
    // m_Documents is declared before m_Component, so the engine exists when the component compiles
    // the URL, and the component is destroyed before the engine.
    CreatureHudDocument() : m_Component(&m_Documents.engine(), HudUrl) {}

    // Made the way the overlay controller makes it: an incubator on the compiled document, then
    // the controller gives it the record, the parent and the place of the creature's square.
    QQuickItem* showHud(const TCreatureHUDRecord& Record, const QPointF& SquareTopLeft)
    {
        EXPECT_FALSE(m_Component.isError()) << m_Component.errorString().toStdString();
        auto pIncubator = std::make_shared<QQmlIncubator>(QQmlIncubator::Asynchronous);
        m_Component.create(*pIncubator, m_Documents.engine().rootContext());
        // The incubator is asynchronous, so it only becomes ready while settle runs the event
        // loop.
        EXPECT_TRUE(test::TCompiledDocuments::settle([&] { return pIncubator->isReady(); }));
        m_pController = std::make_unique<TCreatureHUDController>(pIncubator, m_Documents.overlay());
        move(Record, SquareTopLeft);
        return m_pController->item();
    }

    void move(const TCreatureHUDRecord& Record, const QPointF& SquareTopLeft)
    {
        // The square is always 32 x 32, which is why expected centres below sit 16 from its left.
        m_pController->setRecord(Record, QRectF(SquareTopLeft, QSizeF(32, 32)));
        m_pController->update();
    }

    QQuickItem* part(const char* pName) const
    {
        // Searches all descendants by object name; a part the document does not name comes back
        // null.
        return m_pController->item()->findChild<QQuickItem*>(QString::fromLatin1(pName));
    }

    // A part's rectangle in the overlay's coordinates.
    QRectF onOverlay(const char* pName) const
    {
        const QQuickItem* pPart = part(pName);
        // Adds only the HUD's own position, so the result is right for parts whose parent item is
        // the HUD itself.
        return QRectF(m_pController->item()->position() + pPart->position(), pPart->size());
    }

    bool loaded(const char* pName) const
    {
        QQuickItem* pLoader = part(pName);
        // A loader part counts as loaded once it is visible; settle returns false if that never
        // happens within its limit.
        return test::TCompiledDocuments::settle([&] { return pLoader->isVisible(); });
    }

    // Both bars loaded and arranged by their column.
    bool barsShown() const
    {
        // The column is 9 high once both bars are placed: two 4-pixel bars with 1 pixel between
        // them.
        QQuickItem* pBars = part("bars");
        return loaded("healthProgressbar") && loaded("manaProgressbar") &&
               test::TCompiledDocuments::settle([&] { return pBars->height() == 9; });
    }

    QQuickItem* loadedItem(const char* pLoader) const
    {
        // A Loader's item property holds what it loaded, null before then.
        return part(pLoader)->property("item").value<QQuickItem*>();
    }

    test::TCompiledDocuments m_Documents;
    QQmlComponent m_Component;
    std::unique_ptr<TCreatureHUDController> m_pController;
};

TEST_F(CreatureHudDocument, TakesWhatTheControllerGivesAndDefaultsUntilThen)
{
    QQmlComponent& Component = m_Component;
    // A bare synchronous create with no controller, to read the document's own defaults.
    std::unique_ptr<QObject> pBare(Component.create());
    ASSERT_NE(pBare, nullptr) << Component.errorString().toStdString();
    // Every property the native side or the arcs rely on exists with its default.
    const std::vector<std::pair<const char*, QVariant>> Defaults = {{"creatureName", QString()},
                                                                    {"healthPercent", 0.8},
                                                                    {"manaPercent", 0.6},
                                                                    {"healthColor", QColor("#ffffff")},
                                                                    {"scaleFactor", 1.0},
                                                                    {"showCreatureName", true},
                                                                    {"showHealthBar", false},
                                                                    {"showManaBar", false},
                                                                    {"styleAsArc", false},
                                                                    {"mapWindowMinHeight", 176},
                                                                    {"mapWindowMinWidth", 240},
                                                                    {"upperMargins", 1},
                                                                    {"worldmapWidth", 100000},
                                                                    {"anchorPoint", QPointF(16, 0)},
                                                                    {"width", 32.0},
                                                                    {"height", 32.0}};
    // Each value is converted to the expected type before comparing, so a number read back as int
    // or double still matches.
    for (const auto& [pName, Expected] : Defaults)
    {
        QVariant Actual = pBare->property(pName);
        ASSERT_TRUE(Actual.isValid()) << pName;
        ASSERT_TRUE(Actual.convert(Expected.userType())) << pName;
        EXPECT_EQ(Actual, Expected) << pName;
    }
    // The info property only has to exist; its content comes from the controller.
    EXPECT_TRUE(pBare->property("creatureHUDInfo").isValid());

    TCreatureHUDRecord Record = knight();
    QQuickItem* pHud = showHud(Record, QPointF(200, 160));
    ASSERT_NE(pHud, nullptr);
    // The controller reparents the HUD to the overlay, lifts it to z 9999 and puts it at the
    // square's top left.
    EXPECT_EQ(pHud->parentItem(), m_Documents.overlay());
    EXPECT_EQ(pHud->z(), 9999);
    EXPECT_EQ(pHud->position(), QPointF(200, 160));
    EXPECT_EQ(pHud->property("creatureName").toString(), QStringLiteral("Test Knight"));
    // 480 is the overlay's width, not the default 100000, so the map width is taken from the
    // overlay.
    EXPECT_EQ(pHud->property("worldmapWidth").toInt(), 480);

    // Later changes of the info flow through the bindings made once.
    Record.m_Name = QStringLiteral("Alpha");
    Record.m_ManaPercent = 10;
    Record.m_ShowName = false;
    Record.m_ScaleFactor = 2;
    move(Record, QPointF(200, 160));
    EXPECT_EQ(pHud->property("creatureName").toString(), QStringLiteral("Alpha"));
    EXPECT_DOUBLE_EQ(pHud->property("manaPercent").toDouble(), 0.1);
    // ShowName false hides the name part rather than emptying its text.
    EXPECT_FALSE(part("creatureName")->isVisible());
    EXPECT_DOUBLE_EQ(pHud->property("scaleFactor").toDouble(), 2);

    // The info goes with the controller while the item is only deleted later.
    m_pController.reset();
    // Checked after the reset, so the item, which outlives its info, must not log binding errors.
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(CreatureHudDocument, NameAndBarsEndAtTheTopOfTheSquareAndFollowTheHealthColour)
{
    TCreatureHUDRecord Record = knight();
    QQuickItem* pHud = showHud(Record, QPointF(200, 160));
    ASSERT_NE(pHud, nullptr);
    // The bars come from loaders, so geometry is read only once both are visible and the column is
    // 9 high.
    ASSERT_TRUE(barsShown());
    QQuickItem* pName = part("creatureName");
    QQuickItem* pBars = part("bars");
    // The name and bars are centred on the square's middle, x 16, within a pixel for text width
    // rounding.
    EXPECT_NEAR(pName->x() + pName->width() / 2, 16, 1);
    // The name ends 1 pixel above the 9-pixel bar column, which ends at the square's top, y 0.
    EXPECT_EQ(pName->y(), -(pName->height() + 9 + 1));
    EXPECT_EQ(pBars->y(), -9);
    EXPECT_NEAR(pBars->x() + pBars->width() / 2, 16, 1);

    QQuickItem* pHealth = loadedItem("healthProgressbar");
    QQuickItem* pMana = loadedItem("manaProgressbar");
    // Both bars are 27 x 4, and the mana bar starts 4 + 1 = 5 below the health bar.
    EXPECT_EQ(pHealth->size(), QSizeF(27, 4));
    EXPECT_EQ(pMana->size(), QSizeF(27, 4));
    EXPECT_EQ(pMana->mapToItem(pHud, QPointF()).y() - pHealth->mapToItem(pHud, QPointF()).y(), 5);
    EXPECT_EQ(pMana->property("progressbarColor").value<QColor>(), QColor("blue"));
    EXPECT_DOUBLE_EQ(pMana->property("progressbarPercent").toDouble(), 0.4);

    // Health alone recolours the name and the bar in one step.
    Record.m_HealthPercent = 20;
    move(Record, QPointF(200, 160));
    const QColor Hurt = pHud->property("healthColor").value<QColor>();
    // The colour must have left the white default, or the equalities below would hold trivially.
    EXPECT_NE(Hurt, QColor("#ffffff"));
    EXPECT_EQ(pName->property("color").value<QColor>(), Hurt);
    EXPECT_EQ(pHealth->property("progressbarColor").value<QColor>(), Hurt);
    EXPECT_DOUBLE_EQ(pHealth->property("progressbarPercent").toDouble(), 0.2);

    // Without mana the one health bar sits directly under the name.
    Record.m_ShowManaBar = false;
    move(Record, QPointF(200, 160));
    // With one bar the column shrinks to 4; this waits because the column is only rearranged when
    // the window polishes.
    EXPECT_TRUE(test::TCompiledDocuments::settle([&] { return pBars->height() == 4; }));
    EXPECT_EQ(pName->y() + pName->height() + 1, pBars->y());
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(CreatureHudDocument, SlimBarFillsWholePixelsWithinItsBorder)
{
    // Made from text, so the bar's type resolves from the directory createFromText places
    // documents in. Width 100 leaves 98 inside a 1-pixel border on each side.
    std::unique_ptr<QQuickItem> pBar(m_Documents.createFromText("import QtQuick 2.5\n"
                                                                "SlimProgressbar { width: 100 }\n"));
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->childItems().size(), 1);
    QQuickItem* pWrapper = pBar->childItems().front();
    ASSERT_EQ(pWrapper->childItems().size(), 1);
    QQuickItem* pFill = pWrapper->childItems().front();
    EXPECT_EQ(pWrapper->width(), 98);
    // Filled pixels of the 98 inside the border; the bar never draws beyond itself.
    const std::vector<std::pair<double, double>> Cases = {{1, 98},    {0, 0},     {0.5, 49}, {0.505, 49},
                                                          {0.51, 50}, {2.55, 98}, {-0.5, 0}};
    // The filled width is the percent of 98, rounded to a whole pixel and held in 0..98. So 0.505
    // x 98 = 49.49 gives 49, 0.51 x 98 = 49.98 gives 50, 2.55 stops at 98 and -0.5 at 0.
    for (const auto& [Percent, Filled] : Cases)
    {
        pBar->setProperty("progressbarPercent", Percent);
        EXPECT_EQ(pFill->width(), Filled) << Percent;
        // The fill always starts at the wrapper's left and grows rightwards.
        EXPECT_EQ(pFill->x(), 0) << Percent;
    }
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(CreatureHudDocument, PartsStayInsideTheMapsLeftRightAndTopEdges)
{
    struct TCase
    {
        const char* pLabel;
        double m_OverlayWidth;
        QPointF m_Square;
        QString m_Name;
        // Expected in overlay coordinates; NaN where the part stays centred.
        double m_NameLeft;
        double m_NameRight;
        double m_NameTop;
    };
    const QString Long = QStringLiteral("Alpha Beta Gamma Delta Epsilon");
    // NaN marks a side the case leaves unchecked; isnan decides which checks run below.
    const double Free = std::nan("");
    // A square on the top row pushes the name down to y 0, with the bars under it. A long name
    // over x 0 or x 448 is held at 0 or at 480. On a 100-wide overlay clipping uses 240, the
    // document's minimum map width, so the long name over x 200 stops at 240 rather than 100, and
    // a short one over x 80 stays centred.
    const std::vector<TCase> Cases = {
        {"top row: pushed down onto the square", 480, {200, 0}, QStringLiteral("Alpha"), Free, Free, 0},
        {"long name at the left edge", 480, {0, 160}, Long, 0, Free, Free},
        {"long name at the right edge", 480, {448, 160}, Long, Free, 480, Free},
        {"narrow map clips against 240", 100, {80, 160}, QStringLiteral("Alpha Beta"), Free, Free, Free},
        {"narrow map, right edge of 240", 100, {200, 160}, Long, Free, 240, Free},
    };
    for (const TCase& Case : Cases)
    {
        SCOPED_TRACE(Case.pLabel);
        // Set before the HUD is shown, so the HUD starts with this case's width.
        m_Documents.overlay()->setWidth(Case.m_OverlayWidth);
        TCreatureHUDRecord Record = knight();
        Record.m_Name = Case.m_Name;
        QQuickItem* pHud = showHud(Record, Case.m_Square);
        ASSERT_NE(pHud, nullptr);
        ASSERT_TRUE(barsShown());
        const QRectF Name = onOverlay("creatureName");
        const QRectF Bars = onOverlay("bars");
        // With neither side pinned, the name must stay centred on the square's middle.
        if (std::isnan(Case.m_NameLeft) && std::isnan(Case.m_NameRight))
        {
            EXPECT_NEAR(Name.center().x(), Case.m_Square.x() + 16, 1);
        }
        if (!std::isnan(Case.m_NameLeft))
        {
            EXPECT_EQ(Name.left(), Case.m_NameLeft);
        }
        if (!std::isnan(Case.m_NameRight))
        {
            EXPECT_EQ(Name.right(), Case.m_NameRight);
        }
        // The bars are clipped on their own: narrower than any edge distance here, they stay
        // centred on the square.
        EXPECT_NEAR(Bars.center().x(), Case.m_Square.x() + 16, 1);
        if (!std::isnan(Case.m_NameTop))
        {
            EXPECT_EQ(Name.top(), Case.m_NameTop);
            // Once pushed down, the bars follow one pixel below the name instead of ending at the
            // square's top.
            EXPECT_EQ(Bars.top(), Name.bottom() + 1);
        }
        else
        {
            EXPECT_EQ(Bars.bottom(), Case.m_Square.y());
        }
        // Each case shows a fresh HUD; the previous case's controller goes first.
        m_pController.reset();
    }
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(CreatureHudDocument, NamesAreShownAsPlainText)
{
    TCreatureHUDRecord Record = knight();
    Record.m_Name = QStringLiteral("Alpha");
    QQuickItem* pHud = showHud(Record, QPointF(200, 160));
    ASSERT_NE(pHud, nullptr);
    // The plain name's width is the baseline for the tagged one.
    const double Plain = part("creatureName")->width();
    Record.m_Name = QStringLiteral("<b>Alpha</b>");
    move(Record, QPointF(200, 160));
    // The tags are drawn as characters, so the name grows by their width.
    EXPECT_GT(part("creatureName")->width(), Plain + 20);
    // The text keeps the tags as given, so no markup is interpreted.
    EXPECT_EQ(part("creatureName")->property("text").toString(), QStringLiteral("<b>Alpha</b>"));
}

// The longest name the client keeps is elided to the style's width, within even the narrowest map;
// a long name of a real server shows whole. An elided name offers no tooltip that would take the
// click meant for the field under it.
TEST_F(CreatureHudDocument, LongNamesAreElidedWithinTheMap)
{
    // The bound is read from QuelmStyle through a throwaway document, so the test follows the
    // style's value.
    std::unique_ptr<QQuickItem> pStyle(m_Documents.createFromText(
        "import QtQuick 2.5\nItem { property int bound: QuelmStyle.creatureHUDNameMaximumWidth }\n"));
    ASSERT_NE(pStyle, nullptr);
    const double Bound = pStyle->property("bound").toDouble();
    const double NarrowestMap = 240;
    ASSERT_GT(Bound, 0);
    // The bound must fit inside the narrowest map, 240, for an elided name to stay within it.
    ASSERT_LT(Bound, NarrowestMap);

    m_Documents.overlay()->setWidth(100);
    TCreatureHUDRecord Record = knight();
    // Whatever keptName returns is what the record holds, and the label must carry it unchanged;
    // only the drawing is elided.
    Record.m_Name = ::shared::keptName(QString(60000, QLatin1Char('W')));
    QQuickItem* pHud = showHud(Record, QPointF(100, 160));
    ASSERT_NE(pHud, nullptr);
    QQuickItem* pName = part("creatureName");
    EXPECT_EQ(pName->property("text").toString(), Record.m_Name);
    EXPECT_TRUE(pName->property("truncated").toBool());
    // An elided name takes exactly the bound as its width.
    EXPECT_EQ(pName->width(), Bound);
    const QRectF Shown = onOverlay("creatureName");
    EXPECT_GE(Shown.left(), 0);
    EXPECT_LE(Shown.right(), NarrowestMap);
    // Still centred on the square, at 100 + 16 = 116.
    EXPECT_NEAR(Shown.center().x(), 100 + 16, 1);
    EXPECT_FALSE(pName->isEnabled());

    // Names as long as a real server gives them.
    for (const QString& Real :
         {QStringLiteral("Test Knight"), QStringLiteral("Sir Wolfgang Maximilian Gray"),
          QStringLiteral("Undead Dragon Lord Champion"), QStringLiteral("Alpha Beta Gamma Delta Epsilon")})
    {
        Record.m_Name = Real;
        move(Record, QPointF(100, 160));
        EXPECT_FALSE(pName->property("truncated").toBool()) << Real.toStdString();
        // Real names stay under the bound, so they are neither elided nor widened.
        EXPECT_LT(pName->width(), Bound) << Real.toStdString() << " " << pName->width();
    }
    m_pController.reset();
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

// A kept name shows every character it holds: what follows a control character is drawn too, so
// the name is drawn wider than its two parts.
TEST_F(CreatureHudDocument, NamesShowWhatFollowsAHidingCharacter)
{
    QQuickItem* pHud = showHud(knight(), QPointF(200, 160));
    ASSERT_NE(pHud, nullptr);
    QQuickItem* pName = part("creatureName");
    // Metrics of the label's own font, so the expected widths match what it draws.
    const QFontMetricsF Metrics(pName->property("font").value<QFont>());
    const double Parts = Metrics.horizontalAdvance(QStringLiteral("shown part")) +
                         Metrics.horizontalAdvance(QStringLiteral("hidden part"));
    // For each code, a single line at least as wide as both parts shows that nothing after the
    // code was dropped or moved to another line.
    for (const char16_t Code : test::hidingCharacters())
    {
        TCreatureHUDRecord Record = knight();
        Record.m_Name = ::shared::keptName(test::textAround(Code));
        move(Record, QPointF(200, 160));
        // The text is kept exactly as keptName returned it.
        EXPECT_EQ(pName->property("text").toString(), Record.m_Name) << test::codeName(Code);
        EXPECT_EQ(pName->property("lineCount").toInt(), 1) << test::codeName(Code);
        EXPECT_GE(pName->property("contentWidth").toDouble(), Parts) << test::codeName(Code);
    }
    m_pController.reset();
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

// A name with a run of line breaks between two words, of any kind and mix, shows both words on one
// line a space apart, not a row of marks or a line as wide as forty spaces.
TEST_F(CreatureHudDocument, ARunOfLineBreaksInANameIsOneSpace)
{
    QQuickItem* pHud = showHud(knight(), QPointF(200, 160));
    ASSERT_NE(pHud, nullptr);
    QQuickItem* pName = part("creatureName");
    const QFontMetricsF Metrics(pName->property("font").value<QFont>());
    // U+0085 is the next-line character. Whatever mix of breaks the run holds, the label's text
    // must read "Tab End".
    const struct
    {
        const char* name;
        QString sent;
    } Cases[] = {
        {"forty next lines", QStringLiteral("Tab") + QString(40, QChar(0x85)) + QStringLiteral("End")},
        {"forty line feeds", QStringLiteral("Tab") + QString(40, QLatin1Char('\n')) + QStringLiteral("End")},
        {"next lines among CR LF pairs", QStringLiteral("Tab") + QStringLiteral("\r\n").repeated(5) +
                                             QString(5, QChar(0x85)) + QChar(0x2028) + QStringLiteral("End")},
    };
    for (const auto& Case : Cases)
    {
        TCreatureHUDRecord Record = knight();
        Record.m_Name = ::shared::keptName(Case.sent);
        move(Record, QPointF(200, 160));
        EXPECT_EQ(pName->property("text").toString(), QStringLiteral("Tab End")) << Case.name;
        EXPECT_EQ(pName->property("lineCount").toInt(), 1) << Case.name;
        // The line may be at most one pixel wider than the rounded-up advance of "Tab End".
        EXPECT_LE(pName->property("contentWidth").toDouble(),
                  std::ceil(Metrics.horizontalAdvance(QStringLiteral("Tab End"))) + 1)
            << Case.name;
    }
    m_pController.reset();
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(CreatureHudDocument, ArcsReplaceTheBarsAndFollowTheInfo)
{
    TCreatureHUDRecord Record = knight();
    // Arcs with the mana bar off and scale 2, so the mana arc must hide and the geometry grows.
    Record.m_ShowAsArc = true;
    Record.m_ShowManaBar = false;
    Record.m_HealthPercent = 50;
    Record.m_ScaleFactor = 2;
    QQuickItem* pHud = showHud(Record, QPointF(200, 160));
    ASSERT_NE(pHud, nullptr);
    ASSERT_TRUE(loaded("hitpointsManaArcs"));
    EXPECT_FALSE(part("healthProgressbar")->isVisible());
    EXPECT_FALSE(part("manaProgressbar")->isVisible());
    QQuickItem* pArcs = loadedItem("hitpointsManaArcs");
    ASSERT_NE(pArcs, nullptr);
    EXPECT_DOUBLE_EQ(pArcs->property("scale").toDouble(), 2);
    // The document's own scale only enters its geometry: the item is not scaled as a whole.
    EXPECT_DOUBLE_EQ(pArcs->property("radius").toDouble(), 160);
    // Radius 160 and arc width 20 grow with scale 2, while the border width stays at 1.25.
    EXPECT_DOUBLE_EQ(pArcs->property("arcWidth").toDouble(), 20);
    EXPECT_DOUBLE_EQ(pArcs->property("arcBoarderWidth").toDouble(), 1.25);
    // Health 50 gives a fill rate of 0.5, and the health arc takes the HUD's health colour.
    EXPECT_DOUBLE_EQ(pArcs->property("fillRateHitpoints").toDouble(), 0.5);
    EXPECT_EQ(pArcs->property("hitpointsBaseColor").value<QColor>(),
              pHud->property("healthColor").value<QColor>());
    EXPECT_EQ(pArcs->property("manaBaseColor").value<QColor>(), QColor("blue"));
    EXPECT_TRUE(pArcs->property("hitpoinsHudVisible").toBool());
    // The mana arc is hidden because the record shows no mana bar.
    EXPECT_FALSE(pArcs->property("manaHudVisible").toBool());
    // Centred on the square, 20 pixels (10 at scale 1, scaled) below its top edge, behind the rest.
    const QRectF Arcs(pArcs->mapToItem(pHud, QPointF()), pArcs->size());
    EXPECT_NEAR(Arcs.center().x(), 16, 0.5);
    EXPECT_NEAR(Arcs.center().y(), 20, 0.5);
    EXPECT_EQ(part("hitpointsManaArcs")->z(), -1);

    // Switching back brings the bar loaders back and hides the arcs.
    Record.m_ShowAsArc = false;
    move(Record, QPointF(200, 160));
    ASSERT_TRUE(loaded("healthProgressbar"));
    EXPECT_FALSE(part("hitpointsManaArcs")->isVisible());
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(CreatureHudDocument, ArcGeometryGrowsWithTheScaleButNotTheOutline)
{
    // Created on its own from qrc:/qml, to check its geometry apart from the HUD.
    QQmlComponent Component(&m_Documents.engine(), QUrl(QStringLiteral("qrc:/qml/HitpointsManaArcHud.qml")));
    std::unique_ptr<QObject> pArcs(Component.create());
    ASSERT_NE(pArcs, nullptr) << Component.errorString().toStdString();
    struct TCase
    {
        double m_Scale;
        double m_ImplicitWidth;
        double m_ImplicitHeight;
        double m_CanvasWidth;
    };
    // At scale 1 the item is 174 x 124.208 and at scale 2 it is 344 x 244.416. Each canvas child
    // is 35.967 or 67.934 wide and the full height tall, while the border stays 1.25.
    for (const TCase& Case : {TCase{1, 174, 124.208, 35.967}, TCase{2, 344, 244.416, 67.934}})
    {
        pArcs->setProperty("scale", Case.m_Scale);
        EXPECT_NEAR(pArcs->property("implicitWidth").toDouble(), Case.m_ImplicitWidth, 0.001);
        EXPECT_NEAR(pArcs->property("implicitHeight").toDouble(), Case.m_ImplicitHeight, 0.001);
        for (QQuickItem* pCanvas : qobject_cast<QQuickItem*>(pArcs.get())->childItems())
        {
            EXPECT_NEAR(pCanvas->width(), Case.m_CanvasWidth, 0.001);
            EXPECT_NEAR(pCanvas->height(), Case.m_ImplicitHeight, 0.001);
        }
        EXPECT_DOUBLE_EQ(pArcs->property("arcBoarderWidth").toDouble(), 1.25);
    }
    // Hiding the health arc leaves the mana arc in place.
    auto* pItem = qobject_cast<QQuickItem*>(pArcs.get());
    // Sized to its implicit size, so the canvases have their laid-out positions before one is
    // hidden.
    pItem->setSize(QSizeF(pItem->implicitWidth(), pItem->implicitHeight()));
    const QList<QQuickItem*> Canvases = pItem->childItems();
    ASSERT_EQ(Canvases.size(), 2);
    const double ManaX = Canvases[1]->x();
    pArcs->setProperty("hitpoinsHudVisible", false);
    EXPECT_FALSE(Canvases[0]->isVisible());
    EXPECT_TRUE(Canvases[1]->isVisible());
    EXPECT_EQ(Canvases[1]->x(), ManaX);
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(CreatureHudDocument, ArcFillsStayWithinTheirQuarterCircle)
{
    QQmlComponent Component(&m_Documents.engine(), QUrl(QStringLiteral("qrc:/qml/HitpointsManaArcHud.qml")));
    std::unique_ptr<QObject> pArcs(Component.create());
    ASSERT_NE(pArcs, nullptr) << Component.errorString().toStdString();
    // A drawing context that keeps the angles of every arc it is asked for.
    QJSValue Context = m_Documents.engine().evaluate(QStringLiteral(
        "({ arcs: [], reset: function() { this.arcs = [] }, beginPath: function() {}, stroke: function() {},"
        " lineTo: function() {}, closePath: function() {},"
        " arc: function(x, y, r, from, to, ccw) { this.arcs.push([from, to]) } })"));
    // A plain object carrying the 35.967 width a canvas has at scale 1.
    QJSValue Canvas = m_Documents.engine().evaluate(QStringLiteral("({ width: 35.967 })"));
    struct TCase
    {
        double m_Rate;
        bool m_RightArc;
        double m_FillEndInPi;
    };
    // Worked ends: the left fill ends at 0.75π + rate x 0.5π, so 0 ends at 0.75π, 0.5 at π and 1
    // at 1.25π. The right arc runs the other way from 0.25π, so a full rate ends at -0.25π. Rates
    // below 0 or above 1 act as 0 or 1, keeping the fill in its quarter.
    for (const TCase& Case :
         {TCase{-0.5, false, 0.75}, TCase{0, false, 0.75}, TCase{0.5, false, 1.0}, TCase{1, false, 1.25},
          TCase{2.55, false, 1.25}, TCase{2.55, true, -0.25}, TCase{-1, true, 0.25}})
    {
        // drawHud takes every argument as a QVariant, so the colour, the flag and the JS objects
        // are all wrapped.
        ASSERT_TRUE(QMetaObject::invokeMethod(
            pArcs.get(), "drawHud", Q_ARG(QVariant, Case.m_Rate), Q_ARG(QVariant, QColor(Qt::green)),
            Q_ARG(QVariant, Case.m_RightArc), Q_ARG(QVariant, QVariant::fromValue(Context)),
            Q_ARG(QVariant, QVariant::fromValue(Canvas))));
        // reset empties the recorded list, and the test reads index 0 as the fill of the latest
        // drawHud call; property(1) is that arc's end angle.
        const QJSValue Fill = Context.property(QStringLiteral("arcs")).property(0);
        EXPECT_NEAR(Fill.property(1).toNumber(), Case.m_FillEndInPi * M_PI, 1e-9)
            << "rate " << Case.m_Rate << (Case.m_RightArc ? " right" : " left");
    }
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

TEST_F(CreatureHudDocument, IconsHangBesideTheSquareAtTheirNaturalSize)
{
    // The engine takes ownership of the provider.
    m_Documents.engine().addImageProvider(QStringLiteral("squares"), new TSquareIcons);
    // Created directly, without a controller, so the icon models are set by hand.
    std::unique_ptr<QQuickItem> pHud(qobject_cast<QQuickItem*>(m_Component.create()));
    ASSERT_NE(pHud, nullptr) << m_Component.errorString().toStdString();
    pHud->setParentItem(m_Documents.overlay());
    pHud->setPosition(QPointF(200, 160));
    auto* pSymbols = pHud->findChild<QQuickItem*>(QStringLiteral("symbols"));
    ASSERT_NE(pSymbols, nullptr);
    // With no icons, the symbols block has no size.
    EXPECT_EQ(pSymbols->size(), QSizeF(0, 0));

    pHud->setProperty("horizontalCreatureIconsDataModel",
                      QStringList{QStringLiteral("image://squares/9"), QStringLiteral("image://squares/11")});
    pHud->setProperty("verticalCreatureIconsDataModel", QStringList{QStringLiteral("image://squares/7")});
    // 11 for the row, 2 of spacing and 7 for the column make 20; the wait covers image loading and
    // layout.
    ASSERT_TRUE(test::TCompiledDocuments::settle([&] { return pSymbols->height() == 11 + 2 + 7; }));
    // A row of 9 + 2 + 11 pixels centred on the square's right edge, one pixel below its top.
    EXPECT_EQ(pSymbols->width(), 22);
    // x = 32 - 11 = 21 puts the middle of the 22-wide row on the square's right edge.
    EXPECT_EQ(pSymbols->position(), QPointF(32 - 11, 1));
    std::vector<QQuickItem*> Images;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* pItem)
    {
        for (QQuickItem* pChild : pItem->childItems())
        {
            // Matched by class name, to find every Image at any depth inside the symbols.
            if (QByteArray(pChild->metaObject()->className()) == "QQuickImage")
            {
                Images.push_back(pChild);
            }
            collect(pChild);
        }
    };
    collect(pSymbols);
    ASSERT_EQ(Images.size(), 3u);
    for (QQuickItem* pImage : Images)
    {
        // Unsmoothed and as wide as its source, so each icon keeps its pixel size.
        EXPECT_FALSE(pImage->smooth());
        EXPECT_EQ(pImage->width(), pImage->property("sourceSize").toSize().width());
    }
    EXPECT_TRUE(m_Documents.warnings().isEmpty()) << m_Documents.warnings().join('\n').toStdString();
}

} // namespace
} // namespace quelm::worldmap
