#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace quelm::chat
{

// A text shown over the map until its expiry; times are the session clock's elapsed milliseconds.
class TTimedText
{
public:
    void set(const QString& Text, int64_t Now, int64_t Duration, const QColor& Color);
    // Expired from the millisecond of its expiry on.
    void update(int64_t Now);
    void clear();

    const QString& text() const { return m_Text; }
    int64_t expiry() const { return m_Expiry; }
    int64_t start() const { return m_Start; }
    bool isActive() const { return m_Active; }
    const QColor& color() const { return m_Color; }

private:
    QString m_Text;
    int64_t m_Expiry = 0;
    int64_t m_Start = 0;
    bool m_Active = false;
    QColor m_Color{Qt::white};
};

} // namespace quelm::chat
