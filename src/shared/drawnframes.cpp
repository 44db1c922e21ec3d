/*
 * Keeps one frame counter per owner object, attached as its direct child, and announces each frame
 * just before it is prepared.
 */
#include "shared/drawnframes.h"

namespace shared
{

TDrawnFrames::TDrawnFrames(QObject* pParent) : QObject(pParent) {}

TDrawnFrames::~TDrawnFrames() = default;

TDrawnFrames* TDrawnFrames::of(QObject* pOwner)
{
    if (pOwner == nullptr)
    {
        return nullptr;
    }
    auto* pFrames = pOwner->findChild<TDrawnFrames*>(QString(), Qt::FindDirectChildrenOnly);
    return pFrames != nullptr ? pFrames : new TDrawnFrames(pOwner);
}

void TDrawnFrames::setDrawing(bool Drawing)
{
    m_Drawing = Drawing;
}

bool TDrawnFrames::isDrawing() const
{
    return m_Drawing;
}

std::uint64_t TDrawnFrames::frameNumber() const
{
    return m_FrameNumber;
}

void TDrawnFrames::frameStarting()
{
    // Counted before the signal, so listeners already see the number of the frame now starting.
    ++m_FrameNumber;
    emit frameStarted();
}

} // namespace shared
