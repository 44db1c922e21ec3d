/*
 * Holds two availability flags that the help page binds to. Both start false and share one changed
 * signal, so any real change to either makes the page re-read both.
 */
#pragma once

#include <QtCore/QObject>

namespace quelm::gamewindow
{

// Which help rows the help page offers: lens help and the help channel need a running game.
class THelpTabSettingQmlWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool lenshelpAvailable READ lenshelpAvailable WRITE setLenshelpAvailable NOTIFY changed)
    Q_PROPERTY(
        bool helpChannelAvailable READ helpChannelAvailable WRITE setHelpChannelAvailable NOTIFY changed)

public:
    explicit THelpTabSettingQmlWrapper(QObject* pParent = nullptr) : QObject(pParent) {}

    bool lenshelpAvailable() const { return m_LenshelpAvailable; }
    void setLenshelpAvailable(bool Available) { setFlag(m_LenshelpAvailable, Available); }
    bool helpChannelAvailable() const { return m_HelpChannelAvailable; }
    void setHelpChannelAvailable(bool Available) { setFlag(m_HelpChannelAvailable, Available); }

signals:
    void changed();

private:
    // Takes the member by reference so both setters share one compare-and-emit; writing the value
    // already held emits nothing.
    void setFlag(bool& Flag, bool Value)
    {
        if (Flag != Value)
        {
            Flag = Value;
            emit changed();
        }
    }

    bool m_LenshelpAvailable = false;
    bool m_HelpChannelAvailable = false;
};

} // namespace quelm::gamewindow
