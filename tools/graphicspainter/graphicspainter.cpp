#include "graphicspainter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace quelm::tools
{

namespace
{

constexpr int MaximumSide = 4096;
constexpr int MaximumImages = 1000;

struct TEntry
{
    QString path;
    QString kind;
    int width = 0;
    int height = 0;
    int border = 0;
    int header = 0;
    int cell = 0;
    QString text;
    QString direction;
    // Pictures from the glyph font: the first character is the picture, a second one a small badge
    // in its lower right corner.
    QString glyph;
    // A strip's pictures, one per cell: a string gives one character per cell, a list one string
    // per cell, which may carry a badge too (or, in a wide cell, a row of characters).
    QStringList cellGlyphs;
    // Colours that replace the glyph's own in single cells of a strip, so that two marks drawn
    // alike by the font (two grey skulls) differ at a glance: a light tint colours the glyph's
    // light, a dark one turns the glyph dark with light details and a light rim.
    QStringList cellTints;
    // A strip's cells drawn as a sign of the painter (see signParts) instead of a glyph, where a
    // glyph's own colours would not read on the ground it lies on: one entry per cell, empty for a
    // glyph.
    QStringList cellSigns;
    // A strip's cells drawn as the glyph's outline filled with one light colour and ringed in the
    // dark colour, where the font's own colours are too dark for the ground the cell lies on (a red
    // cross on a grey button): one entry per cell, empty for the glyph as the font draws it.
    QStringList cellFlats;
    // An emblem's glyph drawn in the same way, its badge as the font draws it (see cellFlats).
    QColor flat;
    // The part of a glint's cell that the glint may cover: the control it lies on.
    int areaWidth = 0;
    int areaHeight = 0;
    // Translation ids of the words a picture carries: a heading and the lines below it.
    QString captionId;
    QString lessonId;
    QString state;
    QColor fill;
    QColor light;
    QColor dark;
    QColor accent;
};

[[noreturn]] void fail(const QString& Message)
{
    throw std::runtime_error(Message.toStdString());
}

QColor readColor(const QJsonObject& Colors, const char* pName, const QString& Path, bool Required)
{
    const QJsonValue value = Colors.value(QLatin1String(pName));
    if (value.isUndefined() && !Required)
    {
        return QColor(Qt::transparent);
    }
    const QColor color(value.toString());
    if (!color.isValid())
    {
        fail(QStringLiteral("%1: colour '%2' is missing or not a colour").arg(Path, QLatin1String(pName)));
    }
    return color;
}

int readSide(const QJsonObject& Object, const char* pName, const QString& Path, int Minimum)
{
    const int value = Object.value(QLatin1String(pName)).toInt(-1);
    if (value < Minimum || value > MaximumSide)
    {
        fail(QStringLiteral("%1: '%2' must lie between %3 and %4")
                 .arg(Path, QLatin1String(pName))
                 .arg(Minimum)
                 .arg(MaximumSide));
    }
    return value;
}

QStringList graphemes(const QString& Text)
{
    QStringList parts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, Text);
    int start = 0;
    while (finder.toNextBoundary() != -1)
    {
        parts.append(Text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return parts;
}

// The signs the painter draws itself (see signParts).
bool isSign(const QString& Direction)
{
    static const QStringList signs{QStringLiteral("plus"), QStringLiteral("minus"), QStringLiteral("cross"),
                                   QStringLiteral("menu"), QStringLiteral("cap"),   QStringLiteral("cart"),
                                   QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("up"),
                                   QStringLiteral("down")};
    return signs.contains(Direction);
}

TEntry readEntry(const QJsonObject& Object)
{
    TEntry entry;
    entry.path = Object.value(QStringLiteral("path")).toString();
    const QString cleaned = QDir::cleanPath(entry.path);
    // The picture is written below the output folder and addressed by this path in the resources.
    if (entry.path.isEmpty() || cleaned != entry.path || QFileInfo(entry.path).isAbsolute() ||
        entry.path.startsWith(QLatin1String("..")) ||
        !(entry.path.endsWith(QLatin1String(".png")) || entry.path.endsWith(QLatin1String(".jpg"))))
    {
        fail(QStringLiteral("image path '%1' must be a clean relative .png or .jpg path").arg(entry.path));
    }
    entry.kind = Object.value(QStringLiteral("kind")).toString();
    entry.width = readSide(Object, "width", entry.path, 1);
    entry.height = readSide(Object, "height", entry.path, 1);
    entry.border = Object.contains(QStringLiteral("border")) ? readSide(Object, "border", entry.path, 0) : 0;
    entry.header = Object.contains(QStringLiteral("header")) ? readSide(Object, "header", entry.path, 0) : 0;
    entry.cell =
        Object.contains(QStringLiteral("cell")) ? readSide(Object, "cell", entry.path, 1) : entry.height;
    entry.text = Object.value(QStringLiteral("text")).toString();
    entry.direction = Object.value(QStringLiteral("direction")).toString();
    const QJsonValue glyph = Object.value(QStringLiteral("glyph"));
    if (glyph.isArray())
    {
        for (const QJsonValue& cellGlyph : glyph.toArray())
        {
            const QJsonObject cellObject = cellGlyph.toObject();
            entry.cellGlyphs.append(cellGlyph.isObject()
                                        ? cellObject.value(QStringLiteral("glyph")).toString()
                                        : cellGlyph.toString());
            entry.cellSigns.append(cellObject.value(QStringLiteral("sign")).toString());
            if (!entry.cellSigns.constLast().isEmpty() && !isSign(entry.cellSigns.constLast()))
            {
                fail(QStringLiteral("%1: unknown sign '%2'").arg(entry.path, entry.cellSigns.constLast()));
            }
            entry.cellFlats.append(cellObject.value(QStringLiteral("flat")).toString());
            if (!entry.cellFlats.constLast().isEmpty() &&
                (!QColor(entry.cellFlats.constLast()).isValid() || entry.cellGlyphs.constLast().isEmpty()))
            {
                fail(QStringLiteral("%1: flat '%2' needs a colour and a glyph")
                         .arg(entry.path, entry.cellFlats.constLast()));
            }
        }
    }
    else
    {
        entry.glyph = glyph.toString();
        entry.cellGlyphs = graphemes(entry.glyph);
    }
    for (const QJsonValue& tint : Object.value(QStringLiteral("tints")).toArray())
    {
        entry.cellTints.append(tint.toString());
        if (!tint.toString().isEmpty() && !QColor(tint.toString()).isValid())
        {
            fail(QStringLiteral("%1: tint '%2' is not a colour").arg(entry.path, tint.toString()));
        }
    }
    if (Object.contains(QStringLiteral("area")))
    {
        const QJsonObject area = Object.value(QStringLiteral("area")).toObject();
        entry.areaWidth = readSide(area, "width", entry.path, 1);
        entry.areaHeight = readSide(area, "height", entry.path, 1);
    }
    entry.captionId = Object.value(QStringLiteral("caption")).toString();
    entry.lessonId = Object.value(QStringLiteral("lesson")).toString();
    entry.state = Object.value(QStringLiteral("state")).toString();
    if (!entry.state.isEmpty() && entry.state != QLatin1String("down") &&
        entry.state != QLatin1String("disabled") && entry.state != QLatin1String("hint"))
    {
        fail(QStringLiteral("%1: unknown state '%2'").arg(entry.path, entry.state));
    }
    const QJsonObject colors = Object.value(QStringLiteral("colors")).toObject();
    entry.fill = readColor(colors, "fill", entry.path, true);
    entry.light = readColor(colors, "light", entry.path, false);
    entry.dark = readColor(colors, "dark", entry.path, false);
    entry.accent = readColor(colors, "accent", entry.path, false);
    if (Object.contains(QStringLiteral("flat")))
    {
        entry.flat = QColor(Object.value(QStringLiteral("flat")).toString());
        if (!entry.flat.isValid() || entry.glyph.isEmpty())
        {
            fail(QStringLiteral("%1: flat needs a colour and a glyph").arg(entry.path));
        }
    }
    if (2 * entry.border > std::min(entry.width, entry.height) || entry.header > entry.height)
    {
        fail(QStringLiteral("%1: border or header larger than the picture").arg(entry.path));
    }
    if ((entry.kind == QLatin1String("strip") || entry.kind == QLatin1String("cursor") ||
         entry.kind == QLatin1String("baseplate") || entry.kind == QLatin1String("glint")) &&
        entry.width % entry.cell != 0)
    {
        fail(QStringLiteral("%1: the width is no whole number of cells").arg(entry.path));
    }
    if (entry.areaWidth > entry.cell || entry.areaHeight > entry.height)
    {
        fail(QStringLiteral("%1: the area is larger than a cell").arg(entry.path));
    }
    return entry;
}

// A bevelled rectangle: light edges top and left, dark edges bottom and right.
void paintPanel(QPainter& Painter, const TEntry& Entry, const QRect& Rect)
{
    Painter.fillRect(Rect, Entry.fill);
    for (int i = 0; i < Entry.border; ++i)
    {
        const QRect edge = Rect.adjusted(i, i, -i, -i);
        Painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), Entry.light);
        Painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), Entry.light);
        Painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), Entry.dark);
        Painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), Entry.dark);
    }
}

void paintDialogFrame(QPainter& Painter, const TEntry& Entry)
{
    const QRect all(0, 0, Entry.width, Entry.height);
    paintPanel(Painter, Entry, all);
    const QRect header(Entry.border, Entry.border, Entry.width - 2 * Entry.border,
                       Entry.header - Entry.border);
    Painter.fillRect(header, Entry.accent);
    Painter.fillRect(QRect(Entry.border, Entry.header - 1, Entry.width - 2 * Entry.border, 1), Entry.dark);
}

void paintArrow(QPainter& Painter, const TEntry& Entry)
{
    paintPanel(Painter, Entry, QRect(0, 0, Entry.width, Entry.height));
    const qreal w = Entry.width;
    const qreal h = Entry.height;
    QPainterPath arrow;
    if (Entry.direction == QLatin1String("up"))
    {
        arrow.moveTo(w * 0.5, h * 0.3);
        arrow.lineTo(w * 0.75, h * 0.65);
        arrow.lineTo(w * 0.25, h * 0.65);
    }
    else if (Entry.direction == QLatin1String("left"))
    {
        arrow.moveTo(w * 0.3, h * 0.5);
        arrow.lineTo(w * 0.65, h * 0.25);
        arrow.lineTo(w * 0.65, h * 0.75);
    }
    else if (Entry.direction == QLatin1String("right"))
    {
        arrow.moveTo(w * 0.7, h * 0.5);
        arrow.lineTo(w * 0.35, h * 0.25);
        arrow.lineTo(w * 0.35, h * 0.75);
    }
    else
    {
        arrow.moveTo(w * 0.25, h * 0.35);
        arrow.lineTo(w * 0.75, h * 0.35);
        arrow.lineTo(w * 0.5, h * 0.7);
    }
    arrow.closeSubpath();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.fillPath(arrow, Entry.accent);
}

// A picture that has failed to load: a framed landscape torn in two, its right part shifted down
// and to the right, in the accent colour.
void paintBrokenPicture(QPainter& Painter, const TEntry& Entry)
{
    // Drawn on a grid of 32 units a side.
    const qreal unit = std::min(Entry.width, Entry.height) / 32.0;
    QPainterPath landscape;
    landscape.moveTo(8 * unit, 23 * unit);
    landscape.lineTo(13 * unit, 15 * unit);
    landscape.lineTo(16.5 * unit, 20 * unit);
    landscape.lineTo(19.5 * unit, 16 * unit);
    landscape.lineTo(24 * unit, 23 * unit);
    landscape.closeSubpath();
    landscape.addEllipse(QPointF(20.5 * unit, 11.5 * unit), 2 * unit, 2 * unit);
    const QRectF frame(6.5 * unit, 7.5 * unit, 19 * unit, 17 * unit);
    // The tear runs from top to bottom in a zigzag; left of it is one piece, right of it the other.
    QPolygonF tear;
    tear << QPointF(17 * unit, 0) << QPointF(17 * unit, 9 * unit) << QPointF(14 * unit, 13 * unit)
         << QPointF(18 * unit, 17 * unit) << QPointF(15 * unit, 21 * unit) << QPointF(17 * unit, 32 * unit);
    QPolygonF leftPiece = tear;
    leftPiece << QPointF(0, 32 * unit) << QPointF(0, 0);
    QPolygonF rightPiece = tear;
    rightPiece << QPointF(32 * unit, 32 * unit) << QPointF(32 * unit, 0);
    const QPointF shifts[] = {QPointF(-1 * unit, -1 * unit), QPointF(1.5 * unit, 2 * unit)};
    const QPolygonF* pieces[] = {&leftPiece, &rightPiece};
    Painter.setRenderHint(QPainter::Antialiasing);
    for (int piece = 0; piece < 2; ++piece)
    {
        QPainterPath clip;
        clip.addPolygon(*pieces[piece]);
        Painter.save();
        Painter.translate(shifts[piece]);
        Painter.setClipPath(clip);
        Painter.setPen(QPen(Entry.accent, 1.5 * unit));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(frame);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(Entry.accent);
        Painter.drawPath(landscape);
        Painter.restore();
    }
}

// A sunken box holding a tick ("check"), a round dot ("dot"), a question mark ("help"), a picture
// that failed to load ("broken") or nothing, for check boxes, radio buttons and small icons.
void paintMark(QPainter& Painter, const TEntry& Entry)
{
    TEntry sunken = Entry;
    std::swap(sunken.light, sunken.dark);
    paintPanel(Painter, sunken, QRect(0, 0, Entry.width, Entry.height));
    const qreal w = Entry.width;
    const qreal h = Entry.height;
    Painter.setRenderHint(QPainter::Antialiasing);
    if (Entry.direction == QLatin1String("check"))
    {
        QPainterPath tick;
        tick.moveTo(w * 0.22, h * 0.5);
        tick.lineTo(w * 0.42, h * 0.72);
        tick.lineTo(w * 0.78, h * 0.28);
        Painter.setPen(QPen(Entry.accent, std::max<qreal>(1.5, w / 7.0)));
        Painter.drawPath(tick);
    }
    else if (Entry.direction == QLatin1String("dot"))
    {
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(Entry.accent);
        Painter.drawEllipse(QPointF(w / 2, h / 2), w * 0.25, h * 0.25);
    }
    else if (Entry.direction == QLatin1String("help"))
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(std::max(6, static_cast<int>(std::lround(h * 0.8))));
        Painter.setFont(font);
        Painter.setPen(Entry.accent);
        Painter.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QStringLiteral("?"));
    }
    else if (Entry.direction == QLatin1String("broken"))
    {
        paintBrokenPicture(Painter, Entry);
    }
}

// The whole picture in a gradient from the top colour down through the middle one, at its given
// fraction of the height, to the bottom colour.
void fillSky(QPainter& Painter, const QSizeF& Size, const QColor& Top, const QGradientStop& Middle,
             const QColor& Bottom)
{
    QLinearGradient sky(0, 0, 0, Size.height());
    sky.setColorAt(0.0, Top);
    sky.setColorAt(Middle.first, Middle.second);
    sky.setColorAt(1.0, Bottom);
    Painter.fillRect(QRectF(QPointF(0, 0), Size), sky);
}

// The start screen: a night sky over a range of hills.
void paintTitle(QPainter& Painter, const TEntry& Entry)
{
    const qreal w = Entry.width;
    const qreal h = Entry.height;
    fillSky(Painter, QSizeF(w, h), Entry.dark, {0.6, Entry.light}, Entry.fill);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);
    QColor glow = Entry.accent;
    glow.setAlpha(90);
    Painter.setBrush(glow);
    Painter.drawEllipse(QPointF(w * 0.72, h * 0.3), h * 0.12, h * 0.12);
    const QColor layers[] = {Entry.light.darker(160), Entry.fill.darker(120), Entry.dark};
    for (int layer = 0; layer < 3; ++layer)
    {
        QPainterPath hills;
        const qreal base = h * (0.62 + 0.1 * layer);
        hills.moveTo(0, h);
        hills.lineTo(0, base);
        const int peaks = 5 + 2 * layer;
        for (int i = 0; i <= peaks; ++i)
        {
            const qreal x = w * i / peaks;
            const qreal lift = ((i * 37 + layer * 17) % 11) * h * 0.012;
            hills.quadTo(x - w / (2.0 * peaks), base - h * 0.08 - lift, x, base - lift * 0.3);
        }
        hills.lineTo(w, h);
        hills.closeSubpath();
        Painter.fillPath(hills, layers[layer]);
    }
}

// The largest pixel size at which one glyph fits the square of the given side.
QFont fittedGlyphFont(const QString& Family, const QString& Glyph, qreal Side)
{
    QFont font(Family);
    font.setPixelSize(64);
    const QRectF bounds = QFontMetricsF(font).boundingRect(Glyph);
    const qreal scale = Side / std::max<qreal>(1.0, std::max(bounds.width(), bounds.height()));
    font.setPixelSize(std::max(4, static_cast<int>(64 * scale)));
    return font;
}

void drawGlyph(QPainter& Painter, const QString& Family, const QString& Glyph, const QRectF& Rect,
               const QColor& Pen)
{
    Painter.setFont(fittedGlyphFont(Family, Glyph, std::min(Rect.width(), Rect.height())));
    Painter.setPen(Pen);
    Painter.drawText(Rect, Qt::AlignCenter, Glyph);
}

// The first character fills the square, the others form a small badge in its lower right corner.
void drawGlyphWithBadge(QPainter& Painter, const QString& Family, const QStringList& Parts,
                        const QRectF& Rect, const QColor& Pen)
{
    drawGlyph(Painter, Family, Parts.value(0), Rect, Pen);
    if (Parts.size() > 1)
    {
        const qreal side = std::min(Rect.width(), Rect.height()) * 0.55;
        const QRectF badge(Rect.right() - side, Rect.bottom() - side, side, side);
        drawGlyph(Painter, Family, Parts.mid(1).join(QString()), badge.translated(1, 1), Pen);
    }
}

// Characters side by side in squares as high as the rectangle, centred; a space leaves its square
// empty, so the frames of an animation can move a character from square to square.
void drawGlyphRow(QPainter& Painter, const QString& Family, const QStringList& Parts, const QRectF& Rect,
                  const QColor& Pen)
{
    const qreal side =
        std::min(Rect.height(), Rect.width() / std::max<qreal>(1.0, static_cast<qreal>(Parts.size())));
    const qreal left = Rect.center().x() - side * Parts.size() / 2.0;
    for (int index = 0; index < Parts.size(); ++index)
    {
        if (!Parts.at(index).trimmed().isEmpty())
        {
            drawGlyph(Painter, Family, Parts.at(index),
                      QRectF(left + index * side, Rect.center().y() - side / 2, side, side), Pen);
        }
    }
}

// The glyph's outline in one colour, ringed a pixel wide in the rim's, on a transparent picture of
// the rectangle's size (see TEntry::cellFlats). The outline has no soft edge: at a few pixels a
// glyph's thin strokes would be all edge, half of them the button's face, and would not stand out
// from it.
QImage flatGlyphLayer(const QString& Family, const QString& Glyph, const QSizeF& Size, const QColor& Fill,
                      const QColor& Rim)
{
    constexpr int CoveredAlpha = 96;
    QImage shape(Size.toSize(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    {
        QPainter glyphPainter(&shape);
        glyphPainter.setRenderHint(QPainter::Antialiasing);
        glyphPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawGlyph(glyphPainter, Family, Glyph, QRectF(QPointF(0, 0), Size), Qt::white);
    }
    QImage ring = shape;
    for (int y = 0; y < shape.height(); ++y)
    {
        auto* pLine = reinterpret_cast<QRgb*>(shape.scanLine(y));
        auto* pRingLine = reinterpret_cast<QRgb*>(ring.scanLine(y));
        for (int x = 0; x < shape.width(); ++x)
        {
            const int alpha = qAlpha(pLine[x]) >= CoveredAlpha ? 255 : 0;
            pLine[x] = qRgba(Fill.red(), Fill.green(), Fill.blue(), alpha);
            pRingLine[x] = qRgba(Rim.red(), Rim.green(), Rim.blue(), alpha);
        }
    }
    QImage layer(shape.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    for (const QPoint& offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
    {
        layerPainter.drawImage(offset, ring);
    }
    layerPainter.drawImage(0, 0, shape);
    return layer;
}

// A pressed picture moves by one pixel; a disabled one and an empty slot's hint are grey and faint,
// so the state reads at a glance without a second set of pictures.
void paintGlyph(QPainter& Painter, const TEntry& Entry, const QString& Family, QRectF Rect)
{
    if (Entry.state == QLatin1String("down"))
    {
        Rect.translate(1, 1);
    }
    const QStringList parts = graphemes(Entry.glyph);
    QImage layer(Painter.device()->width(), Painter.device()->height(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter glyphPainter(&layer);
        glyphPainter.setRenderHint(QPainter::Antialiasing);
        glyphPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (Entry.flat.isValid())
        {
            const QRectF square(Rect.center() - QPointF(1, 1) * std::min(Rect.width(), Rect.height()) / 2,
                                QSizeF(1, 1) * std::min(Rect.width(), Rect.height()));
            glyphPainter.drawImage(square.topLeft(), flatGlyphLayer(Family, parts.value(0), square.size(),
                                                                    Entry.flat, Entry.dark));
            // The badge over it as the font draws it.
            drawGlyphWithBadge(glyphPainter, Family, QStringList{QString()} + parts.mid(1), Rect,
                               Entry.accent);
        }
        else
        {
            drawGlyphWithBadge(glyphPainter, Family, parts, Rect, Entry.accent);
        }
    }
    qreal opacity = 1.0;
    if (Entry.state == QLatin1String("disabled") || Entry.state == QLatin1String("hint"))
    {
        opacity = Entry.state == QLatin1String("disabled") ? 0.4 : 0.55;
        for (int y = 0; y < layer.height(); ++y)
        {
            auto* pLine = reinterpret_cast<QRgb*>(layer.scanLine(y));
            for (int x = 0; x < layer.width(); ++x)
            {
                const int grey = qGray(pLine[x]);
                pLine[x] = qRgba(grey, grey, grey, qAlpha(pLine[x]));
            }
        }
    }
    Painter.save();
    Painter.setOpacity(opacity);
    Painter.drawImage(0, 0, layer);
    Painter.restore();
}

// The parts of a sign filling the square, drawn in this order: a plus or minus, a cross, a triangle
// pointing left, right, up or down, three bars (a menu), a graduate's cap (its crown, its board,
// its tassel) or a shopping cart (its basket with the handle, its two wheels). Straight edges of the plus,
// minus and bars lie on whole pixels when the square does, so they stay sharp.
QList<QPainterPath> signParts(const QString& Direction, const QRectF& Square)
{
    const qreal side = Square.width();
    const QPointF centre = Square.center();
    qreal thickness = std::max<qreal>(2.0, std::round(side * 0.3));
    // A bar centred in the square lies on whole pixels when its thickness and the square's side
    // differ by an even number of pixels.
    if (static_cast<int>(side - thickness) % 2 != 0)
    {
        thickness += 1;
    }
    QPainterPath sign;
    sign.setFillRule(Qt::WindingFill);
    if (Direction == QLatin1String("plus") || Direction == QLatin1String("minus"))
    {
        sign.addRect(QRectF(Square.left(), centre.y() - thickness / 2, side, thickness));
        if (Direction == QLatin1String("plus"))
        {
            sign.addRect(QRectF(centre.x() - thickness / 2, Square.top(), thickness, side));
        }
    }
    else if (Direction == QLatin1String("cross"))
    {
        QPainterPath bar;
        bar.addRect(QRectF(-side * 0.6, -thickness / 2, side * 1.2, thickness));
        for (const qreal angle : {45.0, -45.0})
        {
            sign.addPath(QTransform().translate(centre.x(), centre.y()).rotate(angle).map(bar));
        }
    }
    else if (Direction == QLatin1String("menu"))
    {
        const qreal bar = std::max<qreal>(1.0, std::round(side * 0.16));
        const qreal gap = std::floor((side - 3 * bar) / 2);
        const qreal top = Square.top() + std::floor((side - 3 * bar - 2 * gap) / 2);
        const qreal inset = std::floor(side * 0.1);
        for (int index = 0; index < 3; ++index)
        {
            sign.addRect(QRectF(Square.left() + inset, top + index * (bar + gap), side - 2 * inset, bar));
        }
    }
    else if (Direction == QLatin1String("cap") || Direction == QLatin1String("cart"))
    {
        // Drawn on a grid of 16 units a side.
        const qreal unit = side / 16;
        const auto at = [&Square, unit](qreal X, qreal Y) { return Square.topLeft() + QPointF(X, Y) * unit; };
        const auto polygon = [](const QVector<QPointF>& Corners)
        {
            QPainterPath path;
            path.addPolygon(QPolygonF(Corners));
            path.closeSubpath();
            return path;
        };
        if (Direction == QLatin1String("cart"))
        {
            // A solid basket, wider at the top, with the handle reaching out at its upper left: a
            // wire basket of thin lines would blur into the button's face at a few pixels.
            QPainterPath wheels[2];
            wheels[0].addEllipse(at(6, 13.5), 2.5 * unit, 2.5 * unit);
            wheels[1].addEllipse(at(13, 13.5), 2.5 * unit, 2.5 * unit);
            return {
                polygon({at(0, 1), at(4, 1), at(4.5, 3.5), at(16, 3.5), at(14.5, 10), at(5, 10), at(3, 3)}),
                wheels[0], wheels[1]};
        }
        // Too small for a gap between them, a thick board and a narrow crown make one shape, wide
        // on top, which still reads as a cap a few pixels high.
        if (side < 12)
        {
            QPainterPath cord;
            cord.addRect(QRectF(at(14, 8), at(16, 14)));
            return {polygon({at(0, 5.5), at(3, 2.5), at(13, 2.5), at(16, 5.5), at(13, 8), at(11.5, 8),
                             at(11.5, 13), at(4.5, 13), at(4.5, 8), at(3, 8)}),
                    cord};
        }
        QPainterPath tassel;
        tassel.addRect(QRectF(at(13.5, 5.5), at(15, 11)));
        tassel.addRect(QRectF(at(13, 10.5), at(15.5, 14)));
        return {polygon({at(3.5, 7), at(12.5, 7), at(12.5, 12.5), at(8, 14.5), at(3.5, 12.5)}),
                polygon({at(0.5, 5.5), at(8, 2), at(15.5, 5.5), at(8, 9)}), tassel.simplified()};
    }
    else
    {
        // A triangle pointing right, turned to the other directions.
        const qreal depth = std::round(side * 0.5);
        const qreal base = std::round(side * 0.8);
        QPolygonF triangle;
        triangle << QPointF(-depth / 2, -base / 2) << QPointF(depth / 2, 0) << QPointF(-depth / 2, base / 2);
        const qreal angle = Direction == QLatin1String("down")   ? 90
                            : Direction == QLatin1String("left") ? 180
                            : Direction == QLatin1String("up")   ? 270
                                                                 : 0;
        sign.addPolygon(QTransform().translate(centre.x(), centre.y()).rotate(angle).map(triangle));
        sign.closeSubpath();
    }
    return {sign.simplified()};
}

// A sign as large as fits the rectangle, in the fill colour. A part drawn over another is parted
// from it by a gap a pixel wide, so a cap's board stands apart from its crown. A visible rim colour
// rings the whole sign a pixel wide.
void drawSign(QPainter& Painter, const QString& Direction, const QRectF& Rect, const QColor& Fill,
              const QColor& Rim)
{
    const qreal side = std::round(std::min(Rect.width(), Rect.height()));
    const QRectF square(std::round(Rect.center().x() - side / 2), std::round(Rect.center().y() - side / 2),
                        side, side);
    QPainterPathStroker ring;
    // Two pixels across, a pixel on either side of an edge; less on a small sign, which it would cut
    // into pieces.
    ring.setWidth(std::clamp(side / 8, 1.2, 2.0));
    ring.setJoinStyle(Qt::MiterJoin);
    ring.setCapStyle(Qt::SquareCap);
    QImage layer(Painter.device()->width(), Painter.device()->height(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainterPath whole;
    {
        QPainter signPainter(&layer);
        signPainter.setRenderHint(QPainter::Antialiasing);
        signPainter.setPen(Qt::NoPen);
        for (const QPainterPath& part : signParts(Direction, square))
        {
            signPainter.setCompositionMode(QPainter::CompositionMode_Clear);
            signPainter.setBrush(Qt::black);
            signPainter.drawPath(ring.createStroke(part));
            signPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            signPainter.setBrush(Fill);
            signPainter.drawPath(part);
            whole = whole.united(part);
        }
    }
    Painter.save();
    if (Rim.alpha() > 0)
    {
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(Rim);
        Painter.drawPath(ring.createStroke(whole).united(whole));
    }
    Painter.drawImage(0, 0, layer);
    Painter.restore();
}

// A sign of the entry in its accent colour, ringed in its dark colour, which keeps it apart from the
// button's face and rim; disabled, the dim accent alone. Over a glyph it is nearly as large as the
// glyph and centred on its upper left part (a magnifier's lens): a pair of pictures that differ
// only in it, zoom in and out, still differs at a glance. Alone it fills the picture, as a dark
// glyph of the font would not stand out from a dark button.
void paintSign(QPainter& Painter, const TEntry& Entry, QRectF Area)
{
    if (Entry.state == QLatin1String("down"))
    {
        Area.translate(1, 1);
    }
    const QColor rim = Entry.state == QLatin1String("disabled") ? QColor(Qt::transparent) : Entry.dark;
    if (!Entry.glyph.isEmpty())
    {
        const QSizeF lens = Area.size() * 0.8;
        Area = QRectF(Area.topLeft() + QPointF(Area.width() * 0.45 - lens.width() / 2,
                                               Area.height() * 0.45 - lens.height() / 2),
                      lens);
    }
    drawSign(Painter, Entry.direction, Area, Entry.accent, rim);
}

void paintEmblem(QPainter& Painter, const TEntry& Entry, const QString& GlyphFamily)
{
    Painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(Entry.border / 2.0, Entry.border / 2.0, Entry.width - Entry.border,
                      Entry.height - Entry.border);
    QLinearGradient gradient(0, 0, 0, Entry.height);
    gradient.setColorAt(0.0, Entry.fill.lighter(140));
    gradient.setColorAt(1.0, Entry.fill.darker(140));
    Painter.setBrush(gradient);
    Painter.setPen(QPen(Entry.light, Entry.border));
    Painter.drawRoundedRect(rect, Entry.height * 0.2, Entry.height * 0.2);
    if (!Entry.glyph.isEmpty())
    {
        const qreal inset = std::max<qreal>(1.0, std::min(Entry.width, Entry.height) * 0.08) + Entry.border;
        const QRectF area = QRectF(0, 0, Entry.width, Entry.height).adjusted(inset, inset, -inset, -inset);
        paintGlyph(Painter, Entry, GlyphFamily, area);
        if (isSign(Entry.direction))
        {
            paintSign(Painter, Entry, area);
        }
        return;
    }
    if (isSign(Entry.direction))
    {
        const qreal inset = std::max<qreal>(1.0, std::min(Entry.width, Entry.height) * 0.08) + Entry.border;
        paintSign(Painter, Entry,
                  QRectF(0, 0, Entry.width, Entry.height).adjusted(inset, inset, -inset, -inset));
        return;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(8, Entry.height / 3));
    Painter.setFont(font);
    Painter.setPen(Entry.dark);
    Painter.drawText(rect.translated(1, 1), Qt::AlignCenter, Entry.text);
    Painter.setPen(Entry.accent);
    Painter.drawText(rect, Qt::AlignCenter, Entry.text);
}

// The glyph in the tint's colour, its shading kept (see TEntry::cellTints).
void drawTintedGlyph(QPainter& Painter, const QString& Family, const QStringList& Parts, const QRectF& Cell,
                     const QColor& Tint)
{
    QImage layer(Cell.size().toSize(), QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        QPainter glyphPainter(&layer);
        glyphPainter.setRenderHint(QPainter::Antialiasing);
        glyphPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawGlyphWithBadge(glyphPainter, Family, Parts, QRectF(QPointF(0, 0), Cell.size()), Qt::white);
    }
    const bool dark = Tint.value() < 128;
    QImage rim = layer;
    for (int y = 0; y < layer.height(); ++y)
    {
        auto* pLine = reinterpret_cast<QRgb*>(layer.scanLine(y));
        auto* pRimLine = reinterpret_cast<QRgb*>(rim.scanLine(y));
        for (int x = 0; x < layer.width(); ++x)
        {
            const int shade = dark ? 255 - qGray(pLine[x]) : qGray(pLine[x]);
            const auto channel = [&](int Tinted)
            { return dark ? Tinted + shade * (255 - Tinted) / 255 : Tinted * shade / 255; };
            pLine[x] =
                qRgba(channel(Tint.red()), channel(Tint.green()), channel(Tint.blue()), qAlpha(pLine[x]));
            pRimLine[x] = qRgba(224, 224, 224, qAlpha(pRimLine[x]));
        }
    }
    Painter.save();
    Painter.setClipRect(Cell);
    if (dark)
    {
        for (const QPointF& offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        {
            Painter.drawImage(Cell.topLeft() + offset, rim);
        }
    }
    Painter.drawImage(Cell.topLeft(), layer);
    Painter.restore();
}

// Cells side by side. A cell with a glyph of its own shows what it stands for: a small or a wide
// cell the glyph alone (a badge would leave a small glyph a few pixels wide, and would cover what
// a wide strip lies on), other cells the glyph on a rounded badge of the cell's hue. A cell without
// a glyph is a badge with as many marks as its index (modulo four), so neighbouring cells and
// animation frames never look alike.
void paintStrip(QPainter& Painter, const TEntry& Entry, const QString& GlyphFamily)
{
    Painter.setRenderHint(QPainter::Antialiasing);
    const int cells = Entry.width / Entry.cell;
    for (int index = 0; index < cells; ++index)
    {
        const QRectF cell(index * Entry.cell, 0, Entry.cell, Entry.height);
        if (!Entry.cellSigns.value(index).isEmpty())
        {
            drawSign(Painter, Entry.cellSigns.at(index), cell.adjusted(1, 1, -1, -1), Entry.accent,
                     Entry.dark);
            continue;
        }
        const QStringList parts = graphemes(Entry.cellGlyphs.value(index));
        if (!Entry.cellFlats.value(index).isEmpty())
        {
            Painter.drawImage(cell.topLeft(), flatGlyphLayer(GlyphFamily, parts.value(0), cell.size(),
                                                             QColor(Entry.cellFlats.at(index)), Entry.dark));
            continue;
        }
        if (!parts.isEmpty() && Entry.cell >= 2 * Entry.height)
        {
            drawGlyphRow(Painter, GlyphFamily, parts, cell, Entry.accent);
            continue;
        }
        if (!parts.isEmpty() && Entry.height <= 12)
        {
            const QString tint = Entry.cellTints.value(index);
            if (tint.isEmpty())
            {
                drawGlyphWithBadge(Painter, GlyphFamily, parts, cell, Entry.accent);
            }
            else
            {
                drawTintedGlyph(Painter, GlyphFamily, parts, cell, QColor(tint));
            }
            continue;
        }
        const QRectF badge = cell.adjusted(1, 1, -1, -1);
        QColor color = Entry.fill;
        color.setHsv((Entry.fill.hsvHue() + index * 37) % 360, Entry.fill.hsvSaturation(), Entry.fill.value(),
                     Entry.fill.alpha());
        Painter.setPen(QPen(Entry.dark, 1));
        Painter.setBrush(color);
        Painter.drawRoundedRect(badge, badge.height() * 0.25, badge.height() * 0.25);
        if (!parts.isEmpty())
        {
            drawGlyphWithBadge(Painter, GlyphFamily, parts, badge.adjusted(1, 1, -1, -1), Entry.accent);
            continue;
        }
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(Entry.accent);
        const qreal mark = std::max<qreal>(1.0, std::min(badge.width(), badge.height()) / 6.0);
        for (int markIndex = 0; markIndex <= index % 4; ++markIndex)
        {
            Painter.drawEllipse(QPointF(badge.left() + mark * (1.5 + 1.5 * markIndex), badge.center().y()),
                                mark / 2, mark / 2);
        }
    }
}

// The frames of a glint over a control: the first, shown longest, is the glyph small in the
// control's lower right corner; the others move a faint band of light across the control. Nothing
// leaves the control's area, and the band stays faint enough to read the control's label through.
void paintGlint(QPainter& Painter, const TEntry& Entry, const QString& GlyphFamily)
{
    Painter.setRenderHint(QPainter::Antialiasing);
    const int cells = Entry.width / Entry.cell;
    const qreal areaWidth = Entry.areaWidth > 0 ? Entry.areaWidth : Entry.cell;
    const qreal areaHeight = Entry.areaHeight > 0 ? Entry.areaHeight : Entry.height;
    for (int index = 0; index < cells; ++index)
    {
        const QRectF area(index * Entry.cell + (Entry.cell - areaWidth) / 2, (Entry.height - areaHeight) / 2,
                          areaWidth, areaHeight);
        Painter.save();
        Painter.setClipRect(area);
        if (index == 0)
        {
            const qreal side = std::min(areaHeight * 0.6, areaWidth / 4);
            drawGlyph(Painter, GlyphFamily, Entry.glyph,
                      QRectF(area.right() - side - 1, area.bottom() - side - 1, side, side), Entry.accent);
        }
        else
        {
            // A band at 45 degrees: its centre line runs through (x, middle of the area).
            const qreal band = areaHeight * 0.5;
            const qreal travel = areaWidth + areaHeight;
            const qreal x = area.left() - areaHeight / 2 + travel * (index - 1) / std::max(1, cells - 2);
            const QPointF centre(x, area.center().y());
            const QPointF across(band / 2, band / 2);
            QColor light = Entry.fill;
            light.setAlpha(std::min(light.alpha(), 110));
            QColor clear = light;
            clear.setAlpha(0);
            QLinearGradient gradient(centre - across, centre + across);
            gradient.setColorAt(0.0, clear);
            gradient.setColorAt(0.5, light);
            gradient.setColorAt(1.0, clear);
            Painter.fillRect(area, gradient);
        }
        Painter.restore();
    }
}

// The plate under the hovered field, one animation phase per cell: a translucent floor ellipse
// with a brighter rim whose glow pulses. It is drawn over the field's things, so its middle stays
// faint enough to show them.
void paintBaseplate(QPainter& Painter, const TEntry& Entry)
{
    Painter.setRenderHint(QPainter::Antialiasing);
    const int cells = Entry.width / Entry.cell;
    for (int index = 0; index < cells; ++index)
    {
        const qreal pulse = 0.5 + 0.5 * std::sin(index * 2.0 * M_PI / cells);
        const QRectF cell(index * Entry.cell, 0, Entry.cell, Entry.height);
        const QRectF plate = cell.adjusted(2, Entry.height * 0.45, -2, -2);
        QColor glow = Entry.fill;
        glow.setAlphaF(0.12 + 0.1 * pulse);
        QColor rim = Entry.fill;
        rim.setAlphaF(0.55 + 0.35 * pulse);
        Painter.setBrush(glow);
        Painter.setPen(QPen(rim, 1.5));
        Painter.drawEllipse(plate);
    }
}

// Mouse pointers, one per cell of the strip: an arrow with its tip at the top left, a crosshair
// centred on the cell ("cross") or a double arrow ("horizontal", "vertical"); the text is a small
// badge lower right that moves a little from cell to cell, so animation frames differ.
void paintCursor(QPainter& Painter, const TEntry& Entry, const QString& GlyphFamily)
{
    Painter.setRenderHint(QPainter::Antialiasing);
    const int cells = Entry.width / Entry.cell;
    for (int index = 0; index < cells; ++index)
    {
        Painter.save();
        Painter.translate(index * Entry.cell, 0);
        const qreal w = Entry.cell;
        const qreal h = Entry.height;
        Painter.setPen(QPen(Entry.dark, 1.0));
        Painter.setBrush(Entry.fill);
        if (Entry.direction == QLatin1String("cross"))
        {
            Painter.setPen(QPen(Entry.dark, 3.0));
            Painter.drawLine(QPointF(w / 2, 1), QPointF(w / 2, h - 1));
            Painter.drawLine(QPointF(1, h / 2), QPointF(w - 1, h / 2));
            Painter.setPen(QPen(Entry.fill, 1.0));
            Painter.drawLine(QPointF(w / 2, 1), QPointF(w / 2, h - 1));
            Painter.drawLine(QPointF(1, h / 2), QPointF(w - 1, h / 2));
        }
        else if (Entry.direction == QLatin1String("horizontal") ||
                 Entry.direction == QLatin1String("vertical"))
        {
            QPainterPath arrows;
            arrows.moveTo(0.5, h / 2);
            arrows.lineTo(w * 0.35, h * 0.1);
            arrows.lineTo(w * 0.35, h * 0.35);
            arrows.lineTo(w * 0.65, h * 0.35);
            arrows.lineTo(w * 0.65, h * 0.1);
            arrows.lineTo(w - 0.5, h / 2);
            arrows.lineTo(w * 0.65, h * 0.9);
            arrows.lineTo(w * 0.65, h * 0.65);
            arrows.lineTo(w * 0.35, h * 0.65);
            arrows.lineTo(w * 0.35, h * 0.9);
            arrows.closeSubpath();
            if (Entry.direction == QLatin1String("vertical"))
            {
                Painter.translate(w / 2, h / 2);
                Painter.rotate(90);
                Painter.translate(-w / 2, -h / 2);
            }
            Painter.drawPath(arrows);
        }
        else
        {
            QPainterPath arrow;
            arrow.moveTo(0.5, 0.5);
            arrow.lineTo(0.5, h * 0.7);
            arrow.lineTo(w * 0.2, h * 0.55);
            arrow.lineTo(w * 0.35, h * 0.8);
            arrow.lineTo(w * 0.45, h * 0.75);
            arrow.lineTo(w * 0.32, h * 0.5);
            arrow.lineTo(w * 0.5, h * 0.5);
            arrow.closeSubpath();
            Painter.drawPath(arrow);
        }
        if (!Entry.glyph.isEmpty())
        {
            const qreal size = std::min(w, h) * 0.5;
            drawGlyph(Painter, GlyphFamily, Entry.glyph,
                      QRectF(w - size - (index % 3), h - size - (index % 2) * 2, size, size), Entry.accent);
        }
        else if (!Entry.text.isEmpty())
        {
            const qreal size = std::min(w, h) * 0.45;
            const QRectF badge(w - size - 1 - (index % 3), h - size - 1 - (index % 2) * 2, size, size);
            Painter.setPen(QPen(Entry.dark, 1.0));
            Painter.setBrush(Entry.accent);
            Painter.drawEllipse(badge);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            font.setPixelSize(std::max(6, static_cast<int>(size * 0.7)));
            Painter.setFont(font);
            Painter.drawText(badge, Qt::AlignCenter, Entry.text);
        }
        Painter.restore();
    }
}

// The largest text font, from `Largest` pixels down to `Smallest`, at which the text fits the
// rectangle: line by line as written when it can, else wrapped at words.
QFont fittedTextFont(const QString& Text, const QRectF& Rect, int Largest, int Smallest, bool Bold,
                     const QString& Path)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(Bold);
    for (const int flags : {0, int(Qt::TextWordWrap)})
    {
        for (int size = Largest; size >= Smallest; --size)
        {
            font.setPixelSize(size);
            const QRectF needed = QFontMetricsF(font).boundingRect(Rect, flags, Text);
            if (needed.width() <= Rect.width() && needed.height() <= Rect.height())
            {
                return font;
            }
        }
    }
    fail(QStringLiteral("%1: the words do not fit the picture").arg(Path));
}

// Light words with a dark rim, readable on any part of the picture.
void drawRimmedText(QPainter& Painter, const QRectF& Rect, const QString& Text, const QColor& Pen,
                    const QColor& Rim)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    Painter.setPen(Rim);
    for (const QPointF& offset :
         {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1), QPointF(1, 1)})
    {
        Painter.drawText(Rect.translated(offset), flags, Text);
    }
    Painter.setPen(Pen);
    Painter.drawText(Rect, flags, Text);
}

QString catalogueText(const TGraphicsPainter::TCatalogue& Catalogue, const QString& Id, const TEntry& Entry)
{
    const QString text = Catalogue.value(Id);
    if (Id.isEmpty() || text.trimmed().isEmpty())
    {
        fail(QStringLiteral("%1: the catalogue has no words for '%2'").arg(Entry.path, Id));
    }
    return text;
}

// An explanatory picture: on the left a disc with what the lesson is about (the first glyph) and
// a badge with the thing it is done with (the second), on the right the lesson itself, its heading
// and lines from the catalogue, on a dark panel. The sky fades from the dark colour at the top.
void paintHint(QPainter& Painter, const TEntry& Entry, const QString& GlyphFamily,
               const TGraphicsPainter::TCatalogue& Catalogue)
{
    const QString heading = catalogueText(Catalogue, Entry.captionId, Entry);
    const QString lesson = catalogueText(Catalogue, Entry.lessonId, Entry);
    const qreal w = Entry.width;
    const qreal h = Entry.height;
    fillSky(Painter, QSizeF(w, h), Entry.dark, {0.55, Entry.fill}, Entry.dark);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setRenderHint(QPainter::TextAntialiasing);

    const qreal radius = std::min(w * 0.19, h * 0.36);
    const QPointF centre(w * 0.21, h * 0.5);
    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    disc.setColorAt(0.0, Entry.light.lighter(130));
    disc.setColorAt(1.0, Entry.light.darker(150));
    Painter.setPen(QPen(Entry.accent, 3));
    Painter.setBrush(disc);
    Painter.drawEllipse(centre, radius, radius);
    const QStringList pictures = graphemes(Entry.glyph);
    const qreal emblem = radius * 1.25;
    drawGlyph(Painter, GlyphFamily, pictures.value(0),
              QRectF(centre.x() - emblem / 2, centre.y() - emblem / 2, emblem, emblem), Entry.accent);
    if (pictures.size() > 1)
    {
        const qreal badge = radius * 0.72;
        const QPointF badgeCentre = centre + QPointF(radius * 0.68, radius * 0.62);
        Painter.setPen(QPen(Entry.accent, 2));
        Painter.setBrush(Entry.dark);
        Painter.drawEllipse(badgeCentre, badge * 0.62, badge * 0.62);
        drawGlyph(Painter, GlyphFamily, pictures.mid(1).join(QString()),
                  QRectF(badgeCentre.x() - badge / 2, badgeCentre.y() - badge / 2, badge, badge),
                  Entry.accent);
    }

    const QRectF panel(w * 0.445, h * 0.06, w * 0.555 - h * 0.06, h * 0.88);
    QColor shade = Entry.dark;
    shade.setAlpha(190);
    QColor edge = Entry.accent;
    edge.setAlpha(140);
    Painter.setPen(QPen(edge, 1));
    Painter.setBrush(shade);
    Painter.drawRoundedRect(panel, 8, 8);
    const QRectF inner = panel.adjusted(10, 8, -10, -8);
    const QFont headingFont = fittedTextFont(
        heading, QRectF(inner.topLeft(), QSizeF(inner.width(), h * 0.16)), 24, 12, true, Entry.path);
    Painter.setFont(headingFont);
    const QRectF headingRect =
        QFontMetricsF(headingFont)
            .boundingRect(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading);
    drawRimmedText(Painter, inner, heading, Entry.accent, QColor(16, 16, 16));
    const QRectF lessonRect = inner.adjusted(0, headingRect.height() + 6, 0, 0);
    Painter.setFont(fittedTextFont(lesson, lessonRect, 16, 10, false, Entry.path));
    drawRimmedText(Painter, lessonRect, lesson, QColor(248, 248, 248), QColor(16, 16, 16));
}

} // namespace

QStringList TGraphicsPainter::paintManifest(const QByteArray& ManifestJson, const QDir& OutputDirectory,
                                            const QString& GlyphFamily, const TCatalogue& Catalogue)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(ManifestJson, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
    {
        fail(QStringLiteral("manifest is not a JSON object: %1").arg(error.errorString()));
    }
    const QJsonArray images = document.object().value(QStringLiteral("images")).toArray();
    if (images.isEmpty() || images.size() > MaximumImages)
    {
        fail(QStringLiteral("manifest must list between 1 and %1 images").arg(MaximumImages));
    }
    QStringList written;
    for (const QJsonValue& value : images)
    {
        const TEntry entry = readEntry(value.toObject());
        if (written.contains(entry.path))
        {
            fail(QStringLiteral("%1 is listed twice").arg(entry.path));
        }
        QImage image(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            if (entry.kind == QLatin1String("panel"))
            {
                paintPanel(painter, entry, image.rect());
            }
            else if (entry.kind == QLatin1String("dialogframe"))
            {
                paintDialogFrame(painter, entry);
            }
            else if (entry.kind == QLatin1String("arrow"))
            {
                paintArrow(painter, entry);
            }
            else if (entry.kind == QLatin1String("mark"))
            {
                paintMark(painter, entry);
            }
            else if (entry.kind == QLatin1String("title"))
            {
                paintTitle(painter, entry);
            }
            else if (entry.kind == QLatin1String("emblem"))
            {
                paintEmblem(painter, entry, GlyphFamily);
            }
            else if (entry.kind == QLatin1String("cursor"))
            {
                paintCursor(painter, entry, GlyphFamily);
            }
            else if (entry.kind == QLatin1String("baseplate"))
            {
                paintBaseplate(painter, entry);
            }
            else if (entry.kind == QLatin1String("strip"))
            {
                paintStrip(painter, entry, GlyphFamily);
            }
            else if (entry.kind == QLatin1String("glint"))
            {
                paintGlint(painter, entry, GlyphFamily);
            }
            else if (entry.kind == QLatin1String("hint"))
            {
                paintHint(painter, entry, GlyphFamily, Catalogue);
            }
            else
            {
                fail(QStringLiteral("%1: unknown kind '%2'").arg(entry.path, entry.kind));
            }
        }
        const QString target = OutputDirectory.filePath(entry.path);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !image.save(target))
        {
            fail(QStringLiteral("cannot write %1").arg(target));
        }
        written.append(entry.path);
    }
    return written;
}

QByteArray TGraphicsPainter::resourceCollection(const QStringList& RelativePaths)
{
    QByteArray qrc = "<RCC>\n    <qresource prefix=\"/\">\n";
    for (const QString& path : RelativePaths)
    {
        qrc += "        <file>" + path.toHtmlEscaped().toUtf8() + "</file>\n";
    }
    qrc += "    </qresource>\n</RCC>\n";
    return qrc;
}

TGraphicsPainter::TCatalogue TGraphicsPainter::readCatalogue(const QByteArray& TsXml)
{
    TCatalogue catalogue;
    QXmlStreamReader reader(TsXml);
    QString id;
    QString source;
    while (!reader.atEnd())
    {
        if (reader.readNext() != QXmlStreamReader::StartElement)
        {
            continue;
        }
        if (reader.name() == QLatin1String("message"))
        {
            id = reader.attributes().value(QStringLiteral("id")).toString();
            source.clear();
        }
        else if (reader.name() == QLatin1String("source"))
        {
            source = reader.readElementText();
        }
        else if (reader.name() == QLatin1String("translation") && !id.isEmpty())
        {
            const QString translation = reader.readElementText();
            catalogue.insert(id, translation.isEmpty() ? source : translation);
        }
    }
    if (reader.hasError())
    {
        fail(QStringLiteral("the catalogue is no readable .ts document: %1").arg(reader.errorString()));
    }
    return catalogue;
}

} // namespace quelm::tools
