/*
 * Keeps a font together with the QFontMetrics built from it and answers text-measuring calls
 * through those metrics. Sizes are the sizes of the corresponding rectangles.
 */
#include "chat/fontmetricshelper.h"

namespace quelm::chat
{

TFontMetricsHelper::TFontMetricsHelper(const QFont& Font) : m_Font(Font), m_FontMetrics(Font) {}

void TFontMetricsHelper::setFont(const QFont& Font)
{
    m_Font = Font;
    // The metrics are rebuilt whenever the font changes, so measurements always match the stored
    // font.
    m_FontMetrics = QFontMetrics(Font);
}

QFont TFontMetricsHelper::font() const
{
    return m_Font;
}

QRect TFontMetricsHelper::boundingRect(const QString& Text) const
{
    return m_FontMetrics.boundingRect(Text);
}

QRect TFontMetricsHelper::tightBoundingRect(const QString& Text) const
{
    return m_FontMetrics.tightBoundingRect(Text);
}

QSize TFontMetricsHelper::boundingSize(const QString& Text) const
{
    return boundingRect(Text).size();
}

QSize TFontMetricsHelper::tightBoundingSize(const QString& Text) const
{
    return tightBoundingRect(Text).size();
}

} // namespace quelm::chat
