/*
 * Carries one tutorial marker's id, and the start and length of its span within a console line, as
 * read-only QML properties. The three values are set only in the constructor, which matches their
 * CONSTANT declaration (no change signal is ever needed).
 */
#pragma once

#include <QtCore/QObject>

namespace quelm::gamewindow
{

// Where the tutorial's marker sits in a console line.
class TChatTutorialMarkerRenderInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int tutorialMarkerID MEMBER m_TutorialMarkerID CONSTANT FINAL)
    Q_PROPERTY(int startIndex MEMBER m_StartIndex CONSTANT FINAL)
    Q_PROPERTY(int length MEMBER m_Length CONSTANT FINAL)

public:
    TChatTutorialMarkerRenderInfo(int TutorialMarkerID, int StartIndex, int Length,
                                  QObject* pParent = nullptr)
        : QObject(pParent), m_TutorialMarkerID(TutorialMarkerID), m_StartIndex(StartIndex), m_Length(Length)
    {
    }

    int tutorialMarkerID() const { return m_TutorialMarkerID; }
    int startIndex() const { return m_StartIndex; }
    int length() const { return m_Length; }

private:
    int m_TutorialMarkerID;
    int m_StartIndex;
    int m_Length;
};

} // namespace quelm::gamewindow
