#pragma once

#include <QtCore/QObject>

#include <cstdint>

namespace shared
{

// The frames a window prepares, as the refresh gates of what it shows hear of them: a gate that ran
// since the last frame holds further refreshes for the next one.
class TDrawnFrames : public QObject
{
    Q_OBJECT

public:
    explicit TDrawnFrames(QObject* pParent = nullptr);
    ~TDrawnFrames() override;

    // The frames of what pOwner draws (the game window's engine): one object per owner, made on the
    // first ask and gone with it; none without an owner.
    static TDrawnFrames* of(QObject* pOwner);

    // Only while frames come does a gate wait for one; without, a gate runs once per turn.
    void setDrawing(bool Drawing);
    bool isDrawing() const;
    std::uint64_t frameNumber() const;
    // A frame is about to be prepared on this thread: what waited for it runs now, so the frame
    // shows the last state.
    void frameStarting();

signals:
    void frameStarted();

private:
    bool m_Drawing = false;
    std::uint64_t m_FrameNumber = 0;
};

} // namespace shared
