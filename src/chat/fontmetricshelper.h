#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QString>

namespace quelm::chat
{

// A font and its metrics behind virtual operations, so code that measures texts can be handed a
// measuring object instead of a font.
class TFontMetricsHelper
{
public:
    explicit TFontMetricsHelper(const QFont& Font);
    virtual ~TFontMetricsHelper() = default;

    virtual void setFont(const QFont& Font);
    virtual QFont font() const;
    virtual QRect boundingRect(const QString& Text) const;
    virtual QRect tightBoundingRect(const QString& Text) const;
    virtual QSize boundingSize(const QString& Text) const;
    virtual QSize tightBoundingSize(const QString& Text) const;

private:
    QFont m_Font;
    QFontMetrics m_FontMetrics;
};

} // namespace quelm::chat
