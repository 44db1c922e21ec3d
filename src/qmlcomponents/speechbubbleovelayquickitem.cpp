#include "qmlcomponents/speechbubbleovelayquickitem.h"
#include "worldmap/worldmapgeometry.h"

#include "chat/textoverlayrenderprovider.h"
#include "gamemodel/worldmapsubfieldcoordinate.h"
#include "qmlcomponents/speechbubbleplacement.h"
#include "qmlcomponents/speechbubbletextfit.h"
#include "renderer/worldmapcamera.h"
#include "session/igamesession.h"
#include "shared/markupescape.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace quelm::worldmap
{

namespace
{

const char* const TemplateUrl = "qrc:/qmlcomponents/SpeechBubbleTemplate.qml";

const QFont& textFont()
{
    static const QFont Font = []
    {
        QFont Made(QStringLiteral("Verdana"), 8);
        Made.setBold(true);
        return Made;
    }();
    return Font;
}

double boundingHeight(const QQuickItem* pItem)
{
    return pItem->boundingRect().height();
}

// The lines a plain text item lays out without wrapping: it breaks only at line feeds and line
// separators, and shows only the first of a text's length variants (joined by U+009C).
int unwrappedPlainLineCount(const QString& Text)
{
    const int End = Text.indexOf(QChar(0x9c));
    const QStringView Shown = QStringView(Text).left(End < 0 ? Text.size() : End);
    int Count = 1;
    for (const QChar Character : Shown)
    {
        if (Character == QLatin1Char('\n') || Character == QChar::LineSeparator)
        {
            ++Count;
        }
    }
    return Count;
}

// A creature's name and bars hang above the top edge of its field, where the texts it says are
// anchored: one line of text about as high as ours, a margin, and a health and a mana bar of 4 pixels
// a margin apart. A text ends this far above its anchor, so that further lines push it upwards and
// never over the speaker's name.
double creatureHudClearance()
{
    constexpr double MarginsAndBars = 1 + 4 + 1 + 4 + 2;
    static const double Clearance = std::ceil(QFontMetricsF(textFont()).height()) + MarginsAndBars;
    return Clearance;
}

} // namespace

namespace
{

bool& showBoundingRectOfNewOverlays()
{
    static bool Show = false;
    return Show;
}

} // namespace

TSpeechBubbleOvelayQuickItem::TSpeechBubbleOvelayQuickItem(QQuickItem* pParent)
    : QQuickItem(pParent), m_ShowBoundingRect(showBoundingRectOfNewOverlays()), m_TextFont(textFont())
{
}

void TSpeechBubbleOvelayQuickItem::setShowBoundingRectOfNewOverlays(bool Show)
{
    showBoundingRectOfNewOverlays() = Show;
}

TSpeechBubbleOvelayQuickItem::~TSpeechBubbleOvelayQuickItem()
{
    for (QQuickItem* pItem : m_AllItems)
    {
        pItem->setParentItem(nullptr);
        pItem->setParent(nullptr);
        pItem->deleteLater();
    }
}

void TSpeechBubbleOvelayQuickItem::setSessionServices(
    std::shared_ptr<renderer::TWorldMapCamera> pCamera,
    std::shared_ptr<chat::TTextOverlayRenderProvider> pTextOverlayRenderProvider)
{
    m_pCamera = std::move(pCamera);
    m_pTextOverlayRenderProvider = std::move(pTextOverlayRenderProvider);
    m_Ready = m_pCamera && m_pTextOverlayRenderProvider;
}

void TSpeechBubbleOvelayQuickItem::setShowBoundingRect(bool Show)
{
    m_ShowBoundingRect = Show;
}

QQuickItem* TSpeechBubbleOvelayQuickItem::createTextItem(const QFont& Font, const QColor& Color,
                                                         const QColor& StyleColor)
{
    QQmlContext* pContext = qmlContext(this);
    if (pContext == nullptr)
    {
        pContext = qmlEngine(this)->rootContext();
    }
    QObject* pObject = m_pComponent->beginCreate(pContext);
    auto* pItem = qobject_cast<QQuickItem*>(pObject);
    if (pItem == nullptr)
    {
        delete pObject;
        throw std::runtime_error(m_pComponent->errorString().toStdString());
    }
    pItem->setParent(this);
    pItem->setParentItem(this);
    pItem->setProperty("font", Font);
    pItem->setProperty("color", Color);
    pItem->setProperty("styleColor", StyleColor);
    pItem->setProperty("useHtmlText", false);
    pItem->setProperty("showBoundingRect", m_ShowBoundingRect);
    m_pComponent->completeCreate();
    if (m_pComponent->isError())
    {
        throw std::runtime_error(m_pComponent->errorString().toStdString());
    }
    m_AllItems.push_back(pItem);
    return pItem;
}

void TSpeechBubbleOvelayQuickItem::createTextItems()
{
    if (m_Created)
    {
        return;
    }
    QQmlEngine* pEngine = qmlEngine(this);
    if (pEngine == nullptr)
    {
        throw std::runtime_error("The speech-bubble overlay has no QML engine");
    }
    m_pComponent = std::make_unique<QQmlComponent>(pEngine, QUrl(QString::fromLatin1(TemplateUrl)));
    if (m_pComponent->isError())
    {
        throw std::runtime_error(m_pComponent->errorString().toStdString());
    }
    for (QQuickItem*& pFixed : m_FixedItems)
    {
        pFixed = createTextItem(m_TextFont, Qt::white, Qt::black);
    }
    // A player's private word is drawn over every bubble, however old that bubble is.
    m_FixedItems[3]->setZ(1);
    m_pNpcItem = createTextItem(m_TextFont, Qt::white, Qt::black);
    m_pNpcItem->setProperty("useHtmlText", true);
    // It measures plain text only, wrapped within the width limit as the shown items wrap it.
    m_pMeasuringItem = createTextItem(m_TextFont, Qt::white, Qt::black);
    m_Created = true;
}

double TSpeechBubbleOvelayQuickItem::textWidthLimit() const
{
    return std::min(double(MaximumTextWidth), width());
}

double TSpeechBubbleOvelayQuickItem::bubbleHeightLimit() const
{
    return std::max(0.0, height() * MaximumBubbleHeightShare);
}

double TSpeechBubbleOvelayQuickItem::measuredPlainTextWidth(const QString& Text, double WidthLimit)
{
    m_pMeasuringItem->setWidth(WidthLimit);
    m_pMeasuringItem->setProperty("text", Text);
    // A line wider than the limit has been wrapped into several: the text takes the whole limit.
    if (m_pMeasuringItem->property("lineCount").toInt() > unwrappedPlainLineCount(Text))
    {
        return WidthLimit;
    }
    return std::min(m_pMeasuringItem->property("contentWidth").toDouble(), WidthLimit);
}

double TSpeechBubbleOvelayQuickItem::measuredRichTextWidth(QQuickItem* pItem, const QString& Text,
                                                           double WidthLimit)
{
    // Only the NPC's bubble is rich text. It measures itself on one line, so that the measuring
    // item never takes markup and never lays out a plain text as markup (or loads the pictures
    // it names) after a change of format. A wrapping rich text would report the width of its
    // longest word, and the bubble would be one word wide and as tall as its words are many.
    pItem->setProperty("useWrapping", false);
    pItem->resetWidth();
    pItem->setProperty("text", Text);
    const double Width = std::min(pItem->implicitWidth(), WidthLimit);
    pItem->setProperty("useWrapping", true);
    return Width;
}

TSpeechBubbleOvelayQuickItem::TMeasuredLine TSpeechBubbleOvelayQuickItem::measured(const QString& Line)
{
    TMeasuredLine Measured;
    Measured.width = measuredPlainTextWidth(Line, textWidthLimit());
    Measured.height = m_pMeasuringItem->implicitHeight();
    Measured.rows = std::max(1, m_pMeasuringItem->property("lineCount").toInt());
    return Measured;
}

TSpeechBubbleOvelayQuickItem::TMeasuredLine& TSpeechBubbleOvelayQuickItem::measuredLine(const QString& Line)
{
    const double WidthLimit = textWidthLimit();
    if (WidthLimit != m_MeasuredLinesWidthLimit)
    {
        m_MeasuredLines.clear();
        m_MeasuredLinesWidthLimit = WidthLimit;
    }
    auto Measured = m_MeasuredLines.find(Line);
    if (Measured == m_MeasuredLines.end())
    {
        Measured = m_MeasuredLines.insert(Line, measured(Line));
    }
    return *Measured;
}

TSpeechBubbleOvelayQuickItem::TShownLine TSpeechBubbleOvelayQuickItem::headerRow(const QString& Line)
{
    TMeasuredLine& Measured = measuredLine(Line);
    if (Measured.rows <= 1)
    {
        return TShownLine{Line, Measured.width, Measured.height};
    }
    if (!Measured.fittedAsHeader || Measured.fittedRows != 1)
    {
        // The font's own measure and the text item's layout may differ by a fraction of a pixel: a
        // little less width until the item lays the header out on one row.
        const double WidthLimit = textWidthLimit();
        constexpr int Attempts = 4;
        TShownLine Fitted;
        TMeasuredLine Shown;
        for (int Attempt = 0; Attempt < Attempts; ++Attempt)
        {
            Fitted.text = elidedToOneRow(Line, m_TextFont, WidthLimit * (1.0 - 0.05 * Attempt));
            Shown = measured(Fitted.text);
            if (Shown.rows == 1)
            {
                break;
            }
        }
        Fitted.width = Shown.width;
        Fitted.height = Shown.height;
        Measured.fitted = Fitted;
        Measured.fittedRows = 1;
        Measured.fittedAsHeader = true;
    }
    return Measured.fitted;
}

TSpeechBubbleOvelayQuickItem::TShownLine TSpeechBubbleOvelayQuickItem::lineWithinRows(const QString& Line,
                                                                                      int Rows)
{
    TMeasuredLine& Measured = measuredLine(Line);
    if (Measured.rows <= Rows)
    {
        return TShownLine{Line, Measured.width, Measured.height};
    }
    if (Measured.fittedAsHeader || Measured.fittedRows != Rows)
    {
        const double WidthLimit = textWidthLimit();
        TShownLine Fitted;
        TMeasuredLine Shown;
        // Should the item lay the cut line out on more rows than the cut counted on, one row less.
        for (int CutRows = Rows; CutRows >= 1; --CutRows)
        {
            Fitted.text = cutToRows(Line, m_TextFont, WidthLimit, CutRows);
            Shown = measured(Fitted.text);
            if (Shown.rows <= Rows)
            {
                break;
            }
        }
        Fitted.width = Shown.width;
        Fitted.height = Shown.height;
        Measured.fitted = Fitted;
        Measured.fittedRows = Rows;
        Measured.fittedAsHeader = false;
    }
    return Measured.fitted;
}

int TSpeechBubbleOvelayQuickItem::rowsWithin(const TMeasuredLine& Line, double Height)
{
    const double RowHeight = Line.height / Line.rows;
    // A row that fits but for rounding still fits.
    return std::max(1, int(std::floor((Height + 0.01) / RowHeight)));
}

bool TSpeechBubbleOvelayQuickItem::setBoundedText(QQuickItem* pItem, const QString& Text, int HeaderLineCount,
                                                  const QColor& Color)
{
    const double WidthLimit = textWidthLimit();
    const double HeightLimit = bubbleHeightLimit();
    auto Measured = m_MeasuredTexts.find(pItem);
    const bool Changed = Measured == m_MeasuredTexts.end() || Measured->second.text != Text ||
                         Measured->second.widthLimit != WidthLimit ||
                         Measured->second.heightLimit != HeightLimit ||
                         Measured->second.headerLineCount != HeaderLineCount;
    if (Changed)
    {
        const QStringList Lines = Text.split(QLatin1Char('\n'));
        const int HeaderEnd = std::clamp(HeaderLineCount, 0, int(Lines.size()));
        QStringList Shown;
        double Width = 0;
        double Height = 0;
        for (int Index = 0; Index < HeaderEnd; ++Index)
        {
            const TShownLine Header = headerRow(Lines.at(Index));
            Shown << Header.text;
            Width = std::max(Width, Header.width);
            Height += Header.height;
        }
        int FirstShown = int(Lines.size());
        if (HeaderEnd < Lines.size())
        {
            // The newest line always, cut after the rows that fit when it alone is too tall.
            const QString& Newest = Lines.back();
            const TMeasuredLine Line = measuredLine(Newest);
            const TShownLine NewestShown =
                Height + Line.height > HeightLimit
                    ? lineWithinRows(Newest, rowsWithin(Line, HeightLimit - Height))
                    : TShownLine{Newest, Line.width, Line.height};
            Width = std::max(Width, NewestShown.width);
            Height += NewestShown.height;
            --FirstShown;
            // Older lines while they fit above it.
            while (FirstShown > HeaderEnd)
            {
                const TMeasuredLine& Older = measuredLine(Lines.at(FirstShown - 1));
                if (Height + Older.height > HeightLimit)
                {
                    break;
                }
                Width = std::max(Width, Older.width);
                Height += Older.height;
                --FirstShown;
            }
            Shown += Lines.mid(FirstShown, Lines.size() - 1 - FirstShown);
            Shown << NewestShown.text;
        }
        m_MeasuredTexts[pItem] = TMeasuredText{Text, WidthLimit, HeightLimit, HeaderLineCount, Width, Lines};
        pItem->setWidth(Width);
        pItem->setProperty("text", Shown.join(QLatin1Char('\n')));
    }
    pItem->setProperty("color", Color);
    pItem->setVisible(true);
    return Changed;
}

bool TSpeechBubbleOvelayQuickItem::setNpcText(QQuickItem* pItem, const QString& Text, const QColor& Color)
{
    const double WidthLimit = textWidthLimit();
    const double HeightLimit = bubbleHeightLimit();
    auto Measured = m_MeasuredTexts.find(pItem);
    const bool Changed = Measured == m_MeasuredTexts.end() || Measured->second.text != Text ||
                         Measured->second.widthLimit != WidthLimit ||
                         Measured->second.heightLimit != HeightLimit;
    if (Changed)
    {
        // What is cut is cut from the rich text, so that the keywords keep their colour, where the
        // plain text it shows says; most headers and lines fit, and are laid out once, as they are.
        const QString Separator = QStringLiteral("<br>\n");
        const int HeaderEnd = Text.indexOf(Separator);
        const QString RichLine = HeaderEnd < 0 ? Text : Text.mid(HeaderEnd + Separator.size());
        QString ShownHeader;
        QStringList Lines;
        if (HeaderEnd >= 0)
        {
            ShownHeader = Text.left(HeaderEnd);
            const QString Header = shownMarkup(ShownHeader).shown;
            if (QFontMetricsF(m_TextFont).horizontalAdvance(Header) > WidthLimit)
            {
                ShownHeader = ::shared::escapedForMarkup(headerRow(Header).text);
                Lines << Header;
            }
        }
        QString ShownLine = RichLine;
        TShownMarkup Line;
        int Rows = 0;
        double Width = 0;
        for (;;)
        {
            const QString Shown = HeaderEnd < 0 ? ShownLine : ShownHeader + Separator + ShownLine;
            Width = measuredRichTextWidth(pItem, Shown, WidthLimit);
            pItem->setWidth(Width);
            pItem->setProperty("text", Shown);
            if (boundingHeight(pItem) <= HeightLimit)
            {
                break;
            }
            if (Line.shown.isEmpty())
            {
                Line = shownMarkup(RichLine);
                const TMeasuredLine Plain = measuredLine(Line.shown);
                Lines << Line.shown;
                const double HeaderHeight = HeaderEnd < 0 ? 0 : Plain.height / Plain.rows;
                Rows = std::min(rowsWithin(Plain, HeightLimit - HeaderHeight), Plain.rows - 1);
            }
            else
            {
                // The rich layout took a row more than the plain one it was cut by.
                --Rows;
            }
            if (Rows < 1 || Line.shown.isEmpty())
            {
                break;
            }
            ShownLine = cutMarkup(RichLine, Line, lengthWithinRows(Line.shown, m_TextFont, WidthLimit, Rows));
        }
        m_MeasuredTexts[pItem] = TMeasuredText{Text, WidthLimit, HeightLimit, 0, Width, Lines};
    }
    pItem->setProperty("color", Color);
    pItem->setVisible(true);
    return Changed;
}

void TSpeechBubbleOvelayQuickItem::forgetLinesNotShown()
{
    QSet<QString> Kept;
    for (const auto& [pItem, Measured] : m_MeasuredTexts)
    {
        if (pItem->isVisible())
        {
            for (const QString& Line : Measured.lines)
            {
                Kept.insert(Line);
            }
        }
    }
    for (auto Line = m_MeasuredLines.begin(); Line != m_MeasuredLines.end();)
    {
        Line = Kept.contains(Line.key()) ? std::next(Line) : m_MeasuredLines.erase(Line);
    }
}

void TSpeechBubbleOvelayQuickItem::remeasureShownFixedTexts()
{
    m_FixedTextsWidthLimit = textWidthLimit();
    m_FixedTextsHeightLimit = bubbleHeightLimit();
    for (QQuickItem* pItem : m_FixedItems)
    {
        const auto Measured = m_MeasuredTexts.find(pItem);
        if (pItem->isVisible() && Measured != m_MeasuredTexts.end())
        {
            const TMeasuredText Shown = Measured->second;
            setBoundedText(pItem, Shown.text, Shown.headerLineCount,
                           pItem->property("color").value<QColor>());
        }
    }
}

void TSpeechBubbleOvelayQuickItem::placeAboveAnchor(QQuickItem* pItem,
                                                    const TWorldMapSubfieldCoordinate& Position)
{
    const QPointF View = m_pCamera->mapToView(
        QPointF(Position.x + FieldPixels * Position.z, Position.y + FieldPixels * Position.z));
    pItem->setProperty("preferredX", std::floor(View.x() - pItem->width() / 2));
    pItem->setProperty("preferredY", std::floor(View.y() - creatureHudClearance() - boundingHeight(pItem)));
}

void TSpeechBubbleOvelayQuickItem::triggerUpdate()
{
    updateTextOverlays();
}

void TSpeechBubbleOvelayQuickItem::updateTextOverlays()
{
    if (!m_Ready || !m_Created)
    {
        return;
    }
    // The provider hands over a fixed text only when it changes, but new limits lay it out anew.
    bool Changed = false;
    if (textWidthLimit() != m_FixedTextsWidthLimit || bubbleHeightLimit() != m_FixedTextsHeightLimit)
    {
        remeasureShownFixedTexts();
        Changed = true;
    }
    for (const chat::TTextOverlayRecord& Record : m_pTextOverlayRenderProvider->changedFixedTextOverlays())
    {
        if (Record.kind < 0 || Record.kind >= int(m_FixedItems.size()))
        {
            continue;
        }
        QQuickItem* pItem = m_FixedItems[std::size_t(Record.kind)];
        if (Record.visible)
        {
            Changed = setBoundedText(pItem, Record.text, Record.headerLineCount, Record.color) || Changed;
        }
        else
        {
            pItem->setVisible(false);
        }
    }

    const chat::TTextOverlayRecord Npc = m_pTextOverlayRenderProvider->npcSpeechBubbleTextOverlay();
    if (Npc.visible)
    {
        Changed = setNpcText(m_pNpcItem, Npc.text, Npc.color) || Changed;
    }
    else
    {
        m_pNpcItem->setVisible(false);
    }
    placeAboveAnchor(m_pNpcItem, Npc.position);

    const std::vector<chat::TTextOverlayRecord> Bubbles =
        m_pTextOverlayRenderProvider->speechBubbleTextOverlays();
    while (m_BubblePool.size() < Bubbles.size())
    {
        m_BubblePool.push_back(createTextItem(m_TextFont, Qt::white, Qt::black));
    }
    // An item that shows a bubble again is not hidden in between: a bubble that stays as it was
    // changes nothing from frame to frame.
    for (std::size_t Index = Bubbles.size(); Index < m_BubblePool.size(); ++Index)
    {
        m_BubblePool[Index]->setVisible(false);
    }
    for (std::size_t Index = 0; Index < Bubbles.size(); ++Index)
    {
        QQuickItem* pItem = m_BubblePool[Index];
        const chat::TTextOverlayRecord& Bubble = Bubbles[Index];
        if (Bubble.visible)
        {
            Changed = setBoundedText(pItem, Bubble.text, Bubble.headerLineCount, Bubble.color) || Changed;
        }
        else
        {
            pItem->setVisible(false);
        }
        placeAboveAnchor(pItem, Bubble.position);
    }
    if (Changed)
    {
        forgetLinesNotShown();
    }
    layOut();
}

void TSpeechBubbleOvelayQuickItem::layOut()
{
    const double W = width();
    const double H = height();
    const auto prefer = [](QQuickItem* pItem, double X, double Y)
    {
        pItem->setProperty("preferredX", std::floor(X));
        pItem->setProperty("preferredY", std::floor(Y));
    };
    const auto halfWidth = [](QQuickItem* pItem) { return pItem->width() / 2; };
    QQuickItem* pStatus = m_FixedItems[0];
    prefer(pStatus, W / 2 - halfWidth(pStatus), H - boundingHeight(pStatus) - BottomMargin);
    QQuickItem* pMessage = m_FixedItems[1];
    prefer(pMessage, W / 2 - halfWidth(pMessage), H / 2 - boundingHeight(pMessage));
    QQuickItem* pBeneath = m_FixedItems[2];
    prefer(pBeneath, W / 2 - halfWidth(pBeneath), H / 2);
    QQuickItem* pPrivate = m_FixedItems[3];
    prefer(pPrivate, W / 2 - halfWidth(pPrivate), H / 4 - boundingHeight(pPrivate));

    // The rectangles in the order the items are drawn: by their z, then in the order they were made.
    std::vector<std::size_t> DrawOrder(m_AllItems.size());
    std::iota(DrawOrder.begin(), DrawOrder.end(), std::size_t(0));
    std::stable_sort(DrawOrder.begin(), DrawOrder.end(),
                     [this](std::size_t Left, std::size_t Right)
                     { return m_AllItems[Left]->z() < m_AllItems[Right]->z(); });
    std::vector<TTextRectangle> Rectangles;
    // The texts over creatures (the NPC's and the bubbles, made after the fixed ones) stay clear of
    // the names and fields beneath them.
    std::vector<bool> KeptAbove;
    for (const std::size_t Index : DrawOrder)
    {
        QQuickItem* pItem = m_AllItems[Index];
        if (pItem->isVisible())
        {
            Rectangles.emplace_back(int(Index), QRectF(pItem->property("preferredX").toDouble(),
                                                       pItem->property("preferredY").toDouble(),
                                                       pItem->width(), boundingHeight(pItem)));
            KeptAbove.push_back(Index >= m_FixedItems.size());
        }
    }
    placeTextRectangles(W, H, Rectangles, KeptAbove);
    for (TTextRectangle& Entry : Rectangles)
    {
        Entry.second.moveTo(std::floor(Entry.second.x()), std::floor(Entry.second.y()));
        m_AllItems[std::size_t(Entry.first)]->setPosition(Entry.second.topLeft());
    }
    for (std::size_t Upper = 0; Upper < Rectangles.size(); ++Upper)
    {
        bool Covers = false;
        for (std::size_t Lower = 0; Lower < Upper && !Covers; ++Lower)
        {
            Covers = Rectangles[Upper].second.intersects(Rectangles[Lower].second);
        }
        m_AllItems[std::size_t(Rectangles[Upper].first)]->setProperty("coversText", Covers);
    }
}

void TSpeechBubbleOvelayQuickItem::geometryChanged(const QRectF& NewGeometry, const QRectF& OldGeometry)
{
    QQuickItem::geometryChanged(NewGeometry, OldGeometry);
    // However often the size changes within a frame, the texts are measured and laid out once,
    // before that frame is drawn.
    if (m_Created)
    {
        polish();
    }
}

void TSpeechBubbleOvelayQuickItem::updatePolish()
{
    updateTextOverlays();
}

void TSpeechBubbleOvelayQuickItem::setGameSession(const std::shared_ptr<game::IGameSession>& pSession)
{
    if (!pSession)
    {
        setSessionServices(nullptr, nullptr);
        return;
    }
    setSessionServices(pSession->getWorldMapCamera(), pSession->getTextOverlayRenderProvider());
}

} // namespace quelm::worldmap
