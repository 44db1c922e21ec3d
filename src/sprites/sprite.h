#pragma once

#include <QImage>
#include <QSize>

namespace quelm::sprites
{

// The picture of one phase of one appearance.
class TSprite
{
public:
    explicit TSprite(const QSize& Size) : m_Size(Size) {}
    virtual ~TSprite() = default;

    virtual QImage image() const = 0;
    virtual QSize size() const { return m_Size; }

private:
    QSize m_Size;
};

} // namespace quelm::sprites
