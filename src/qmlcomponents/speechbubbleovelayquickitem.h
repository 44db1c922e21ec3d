#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QQuickItem>
#include <QStringList>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class QQmlComponent;

namespace quelm::chat
{
class TTextOverlayRenderProvider;
}

namespace quelm::renderer
{
class TWorldMapCamera;
}

namespace quelm::game
{
class IGameSession;
}

namespace quelm::worldmap
{

class TWorldMapSubfieldCoordinate;

// Shows every text the game writes over the map (the four fixed messages, the NPC bubble and the
// creatures' speech bubbles) as items of the speech-bubble template, and moves them apart so that
// none covers another. The class and type names are spelt as the documents know them. GUI thread.
//
// A text is measured line by line, each line once while it is shown and again only when the width it
// may take changes, never on every frame: plain lines within that width, wrapped as they are shown,
// so that no text is ever laid out on one line of unbounded length. No text is taller than its share
// of the map: a header naming the speaker takes one row, the oldest lines give way, and a newest line
// that alone is too tall is cut after the rows that fit. A change of the overlay's size is handled
// once, before the next frame.
//
// Texts are drawn in the order they were made, so a newer creature bubble lies over an older one,
// but for the private message, which is drawn over every other text. Where the moving apart leaves a
// text over one drawn before it, the upper text gets an opaque backing, and the two never interleave.
class TSpeechBubbleOvelayQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    static constexpr int BottomMargin = 3;
    static constexpr int MaximumTextWidth = 288;
    // A bubble's greatest height as a share of the overlay's: a third leaves the player, his name and
    // the texts around him in sight, and on the map of an 800 x 600 window (352 pixels high) it
    // still holds a speaker's header with a full say of ordinary words wrapped within 288 pixels.
    // Every text over the map keeps to it: a newest line that is taller still (a say of the widest
    // letters) is cut after the rows that fit, and the chat console shows it whole.
    static constexpr double MaximumBubbleHeightShare = 1.0 / 3.0;

    explicit TSpeechBubbleOvelayQuickItem(QQuickItem* pParent = nullptr);
    ~TSpeechBubbleOvelayQuickItem() override;

    void setGameSession(const std::shared_ptr<game::IGameSession>& pSession);

    void setSessionServices(std::shared_ptr<renderer::TWorldMapCamera> pCamera,
                            std::shared_ptr<chat::TTextOverlayRenderProvider> pTextOverlayRenderProvider);
    // The DEBUG/showSpeechBubbleBoundingRect setting, for the items made afterwards.
    void setShowBoundingRect(bool Show);
    bool showBoundingRect() const { return m_ShowBoundingRect; }
    // The process-wide value of that setting, read once at start, which new overlays take.
    static void setShowBoundingRectOfNewOverlays(bool Show);

    // Makes the template component and the fixed items, once; throws std::runtime_error with the
    // component's error string when the template fails.
    void createTextItems();

    // The items in the order they were made: four fixed, the NPC bubble, the measuring item,
    // then the bubble pool.
    const std::vector<QQuickItem*>& allItems() const { return m_AllItems; }

public slots:
    void updateTextOverlays();
    void triggerUpdate();

protected:
    void geometryChanged(const QRectF& NewGeometry, const QRectF& OldGeometry) override;
    void updatePolish() override;

private:
    // What an item was last laid out for, and the width that gave.
    struct TMeasuredText
    {
        QString text;
        double widthLimit = 0;
        double heightLimit = 0;
        // How many of the text's first lines name the speaker.
        int headerLineCount = 0;
        double width = 0;
        // The plain lines measured for it, which stay measured while the item shows them.
        QStringList lines;
    };
    // A line as it is shown, with its size.
    struct TShownLine
    {
        QString text;
        double width = 0;
        double height = 0;
    };
    // One plain line wrapped within the width limit, and the line as last fitted into fewer rows.
    struct TMeasuredLine
    {
        double width = 0;
        double height = 0;
        int rows = 1;
        int fittedRows = 0;
        bool fittedAsHeader = false;
        TShownLine fitted;
    };

    QQuickItem* createTextItem(const QFont& Font, const QColor& Color, const QColor& StyleColor);
    // Shows a plain text within the height limit: its header lines on one row each, its newest line
    // (cut after the rows that fit when it alone is too tall) and as many of the lines before it as
    // fit; returns whether the item was laid out anew.
    bool setBoundedText(QQuickItem* pItem, const QString& Text, int HeaderLineCount, const QColor& Color);
    // The same for the NPC's rich text: its header, a line break and its current line.
    bool setNpcText(QQuickItem* pItem, const QString& Text, const QColor& Color);
    TMeasuredLine measured(const QString& Line);
    TMeasuredLine& measuredLine(const QString& Line);
    TShownLine headerRow(const QString& Line);
    TShownLine lineWithinRows(const QString& Line, int Rows);
    // How many rows of a line fit into the height left.
    static int rowsWithin(const TMeasuredLine& Line, double Height);
    // Forgets the lines no shown text holds any more.
    void forgetLinesNotShown();
    // The width a text may take: 288 pixels, or the overlay's width when that is smaller.
    double textWidthLimit() const;
    double bubbleHeightLimit() const;
    double measuredPlainTextWidth(const QString& Text, double WidthLimit);
    double measuredRichTextWidth(QQuickItem* pItem, const QString& Text, double WidthLimit);
    void remeasureShownFixedTexts();
    void placeAboveAnchor(QQuickItem* pItem, const TWorldMapSubfieldCoordinate& Position);
    void layOut();

    bool m_Ready = false;
    bool m_Created = false;
    bool m_ShowBoundingRect = false;
    std::shared_ptr<chat::TTextOverlayRenderProvider> m_pTextOverlayRenderProvider;
    std::shared_ptr<renderer::TWorldMapCamera> m_pCamera;
    QFont m_TextFont;
    QQuickItem* m_pMeasuringItem = nullptr;
    std::array<QQuickItem*, 4> m_FixedItems{};
    QQuickItem* m_pNpcItem = nullptr;
    std::unique_ptr<QQmlComponent> m_pComponent;
    std::vector<QQuickItem*> m_BubblePool;
    std::vector<QQuickItem*> m_AllItems;
    std::unordered_map<const QQuickItem*, TMeasuredText> m_MeasuredTexts;
    double m_FixedTextsWidthLimit = 0;
    double m_FixedTextsHeightLimit = 0;
    // The lines of the shown texts, measured at m_MeasuredLinesWidthLimit.
    QHash<QString, TMeasuredLine> m_MeasuredLines;
    double m_MeasuredLinesWidthLimit = 0;
};

} // namespace quelm::worldmap
