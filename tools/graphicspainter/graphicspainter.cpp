#include "graphicspainter.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <stdexcept>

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
    QColor fill;
    QColor light;
    QColor dark;
    QColor accent;
};

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QColor readColor(const QJsonObject& colors, const char* name, const QString& path, bool required)
{
    const QJsonValue value = colors.value(QLatin1String(name));
    if (value.isUndefined() && !required)
    {
        return QColor(Qt::transparent);
    }
    const QColor color(value.toString());
    if (!color.isValid())
    {
        fail(QStringLiteral("%1: colour '%2' is missing or not a colour").arg(path, QLatin1String(name)));
    }
    return color;
}

int readSide(const QJsonObject& object, const char* name, const QString& path, int minimum)
{
    const int value = object.value(QLatin1String(name)).toInt(-1);
    if (value < minimum || value > MaximumSide)
    {
        fail(QStringLiteral("%1: '%2' must lie between %3 and %4")
                 .arg(path, QLatin1String(name))
                 .arg(minimum)
                 .arg(MaximumSide));
    }
    return value;
}

TEntry readEntry(const QJsonObject& object)
{
    TEntry entry;
    entry.path = object.value(QStringLiteral("path")).toString();
    const QString cleaned = QDir::cleanPath(entry.path);
    // The picture is written below the output folder and addressed by this path in the resources.
    if (entry.path.isEmpty() || cleaned != entry.path || QFileInfo(entry.path).isAbsolute() ||
        entry.path.startsWith(QLatin1String("..")) ||
        !(entry.path.endsWith(QLatin1String(".png")) || entry.path.endsWith(QLatin1String(".jpg"))))
    {
        fail(QStringLiteral("image path '%1' must be a clean relative .png or .jpg path").arg(entry.path));
    }
    entry.kind = object.value(QStringLiteral("kind")).toString();
    entry.width = readSide(object, "width", entry.path, 1);
    entry.height = readSide(object, "height", entry.path, 1);
    entry.border = object.contains(QStringLiteral("border")) ? readSide(object, "border", entry.path, 0) : 0;
    entry.header = object.contains(QStringLiteral("header")) ? readSide(object, "header", entry.path, 0) : 0;
    entry.cell =
        object.contains(QStringLiteral("cell")) ? readSide(object, "cell", entry.path, 1) : entry.height;
    entry.text = object.value(QStringLiteral("text")).toString();
    entry.direction = object.value(QStringLiteral("direction")).toString();
    const QJsonObject colors = object.value(QStringLiteral("colors")).toObject();
    entry.fill = readColor(colors, "fill", entry.path, true);
    entry.light = readColor(colors, "light", entry.path, false);
    entry.dark = readColor(colors, "dark", entry.path, false);
    entry.accent = readColor(colors, "accent", entry.path, false);
    if (2 * entry.border > std::min(entry.width, entry.height) || entry.header > entry.height)
    {
        fail(QStringLiteral("%1: border or header larger than the picture").arg(entry.path));
    }
    if (entry.kind == QLatin1String("strip") && entry.width % entry.cell != 0)
    {
        fail(QStringLiteral("%1: the width is no whole number of cells").arg(entry.path));
    }
    return entry;
}

// A bevelled rectangle: light edges top and left, dark edges bottom and right.
void paintPanel(QPainter& painter, const TEntry& entry, const QRect& rect)
{
    painter.fillRect(rect, entry.fill);
    for (int i = 0; i < entry.border; ++i)
    {
        const QRect edge = rect.adjusted(i, i, -i, -i);
        painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), entry.light);
        painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), entry.light);
        painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), entry.dark);
        painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), entry.dark);
    }
}

void paintDialogFrame(QPainter& painter, const TEntry& entry)
{
    const QRect all(0, 0, entry.width, entry.height);
    paintPanel(painter, entry, all);
    const QRect header(entry.border, entry.border, entry.width - 2 * entry.border,
                       entry.header - entry.border);
    painter.fillRect(header, entry.accent);
    painter.fillRect(QRect(entry.border, entry.header - 1, entry.width - 2 * entry.border, 1), entry.dark);
}

void paintArrow(QPainter& painter, const TEntry& entry)
{
    paintPanel(painter, entry, QRect(0, 0, entry.width, entry.height));
    const qreal w = entry.width;
    const qreal h = entry.height;
    QPainterPath arrow;
    if (entry.direction == QLatin1String("up"))
    {
        arrow.moveTo(w * 0.5, h * 0.3);
        arrow.lineTo(w * 0.75, h * 0.65);
        arrow.lineTo(w * 0.25, h * 0.65);
    }
    else
    {
        arrow.moveTo(w * 0.25, h * 0.35);
        arrow.lineTo(w * 0.75, h * 0.35);
        arrow.lineTo(w * 0.5, h * 0.7);
    }
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(arrow, entry.accent);
}

// The start screen: a night sky over a range of hills.
void paintTitle(QPainter& painter, const TEntry& entry)
{
    const qreal w = entry.width;
    const qreal h = entry.height;
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, entry.dark);
    sky.setColorAt(0.6, entry.light);
    sky.setColorAt(1.0, entry.fill);
    painter.fillRect(QRectF(0, 0, w, h), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor glow = entry.accent;
    glow.setAlpha(90);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(w * 0.72, h * 0.3), h * 0.12, h * 0.12);
    const QColor layers[] = {entry.light.darker(160), entry.fill.darker(120), entry.dark};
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
        painter.fillPath(hills, layers[layer]);
    }
}

void paintEmblem(QPainter& painter, const TEntry& entry)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(entry.border / 2.0, entry.border / 2.0, entry.width - entry.border,
                      entry.height - entry.border);
    QLinearGradient gradient(0, 0, 0, entry.height);
    gradient.setColorAt(0.0, entry.fill.lighter(140));
    gradient.setColorAt(1.0, entry.fill.darker(140));
    painter.setBrush(gradient);
    painter.setPen(QPen(entry.light, entry.border));
    painter.drawRoundedRect(rect, entry.height * 0.2, entry.height * 0.2);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(8, entry.height / 3));
    painter.setFont(font);
    painter.setPen(entry.dark);
    painter.drawText(rect.translated(1, 1), Qt::AlignCenter, entry.text);
    painter.setPen(entry.accent);
    painter.drawText(rect, Qt::AlignCenter, entry.text);
}

// Cells side by side, each a rounded badge of its own hue with as many marks as its index (modulo
// four), so neighbouring cells and animation frames never look alike.
void paintStrip(QPainter& painter, const TEntry& entry)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const int cells = entry.width / entry.cell;
    for (int index = 0; index < cells; ++index)
    {
        const QRectF cell(index * entry.cell, 0, entry.cell, entry.height);
        const QRectF badge = cell.adjusted(1, 1, -1, -1);
        QColor color = entry.fill;
        color.setHsv((entry.fill.hsvHue() + index * 37) % 360, entry.fill.hsvSaturation(), entry.fill.value(),
                     entry.fill.alpha());
        painter.setPen(QPen(entry.dark, 1));
        painter.setBrush(color);
        painter.drawRoundedRect(badge, badge.height() * 0.25, badge.height() * 0.25);
        painter.setPen(Qt::NoPen);
        painter.setBrush(entry.accent);
        const qreal mark = std::max<qreal>(1.0, std::min(badge.width(), badge.height()) / 6.0);
        for (int markIndex = 0; markIndex <= index % 4; ++markIndex)
        {
            painter.drawEllipse(QPointF(badge.left() + mark * (1.5 + 1.5 * markIndex), badge.center().y()),
                                mark / 2, mark / 2);
        }
    }
}

} // namespace

QStringList TGraphicsPainter::paintManifest(const QByteArray& manifestJson, const QDir& outputDirectory)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(manifestJson, &error);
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
            else if (entry.kind == QLatin1String("title"))
            {
                paintTitle(painter, entry);
            }
            else if (entry.kind == QLatin1String("emblem"))
            {
                paintEmblem(painter, entry);
            }
            else if (entry.kind == QLatin1String("strip"))
            {
                paintStrip(painter, entry);
            }
            else
            {
                fail(QStringLiteral("%1: unknown kind '%2'").arg(entry.path, entry.kind));
            }
        }
        const QString target = outputDirectory.filePath(entry.path);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !image.save(target))
        {
            fail(QStringLiteral("cannot write %1").arg(target));
        }
        written.append(entry.path);
    }
    return written;
}

QByteArray TGraphicsPainter::resourceCollection(const QStringList& relativePaths)
{
    QByteArray qrc = "<RCC>\n    <qresource prefix=\"/\">\n";
    for (const QString& path : relativePaths)
    {
        qrc += "        <file>" + path.toHtmlEscaped().toUtf8() + "</file>\n";
    }
    qrc += "    </qresource>\n</RCC>\n";
    return qrc;
}

} // namespace quelm::tools
