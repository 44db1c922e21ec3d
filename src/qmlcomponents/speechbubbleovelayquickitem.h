#pragma once

#include <QColor>
#include <QFont>
#include <QQuickItem>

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
// A text is measured once, when it or the width it may take changes, never on every frame: plain
// texts within that width, wrapped as they are shown, so that no text is ever laid out on one line
// of unbounded length. A change of the overlay's size is handled once, before the next frame.
class TSpeechBubbleOvelayQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    static constexpr int BottomMargin = 3;
    static constexpr int MaximumTextWidth = 288;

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
    // What an item was last measured for, and the width that gave.
    struct TMeasuredText
    {
        QString text;
        double widthLimit = 0;
        double width = 0;
    };

    QQuickItem* createTextItem(const QFont& Font, const QColor& Color, const QColor& StyleColor);
    void setItemText(QQuickItem* pItem, const QString& Text, const QColor& Color, bool Rich);
    // The width a text may take: 288 pixels, or the overlay's width when that is smaller.
    double textWidthLimit() const;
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
};

} // namespace quelm::worldmap
