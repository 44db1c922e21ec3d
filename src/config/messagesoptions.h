/*
 * Keeps the message display flags in one value struct behind a QObject, so the option page can
 * bind to each flag as a property. All properties share the single changed signal. It fires only
 * when a value actually differs, whether one field is set through setField or all of them at once
 * through setValues. Equality compares only the values, never object identity or parent.
 */
#pragma once

#include <QtCore/QObject>

#include <tuple>

namespace quelm::config
{

// Which messages the console and the game window show; the option page binds to the properties.
class TMessagesOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showInfoMessagesInConsole READ showInfoMessagesInConsole WRITE
                   setShowInfoMessagesInConsole NOTIFY changed)
    Q_PROPERTY(bool showEventMessagesInConsole READ showEventMessagesInConsole WRITE
                   setShowEventMessagesInConsole NOTIFY changed)
    Q_PROPERTY(bool showStatusMessagesInConsole READ showStatusMessagesInConsole WRITE
                   setShowStatusMessagesInConsole NOTIFY changed)
    Q_PROPERTY(bool showStatusMessagesOfOthersInConsole READ showStatusMessagesOfOthersInConsole WRITE
                   setShowStatusMessagesOfOthersInConsole NOTIFY changed)
    Q_PROPERTY(bool showTimestampsInConsole READ showTimestampsInConsole WRITE setShowTimestampsInConsole
                   NOTIFY changed)
    Q_PROPERTY(bool showLevelsInConsole READ showLevelsInConsole WRITE setShowLevelsInConsole NOTIFY changed)
    Q_PROPERTY(bool showLinkCopyWarning READ showLinkCopyWarning WRITE setShowLinkCopyWarning NOTIFY changed)
    Q_PROPERTY(bool showTextualEffects READ showTextualEffects WRITE setShowTextualEffects NOTIFY changed)
    Q_PROPERTY(bool showMessagesInGameWindow READ showMessagesInGameWindow WRITE setShowMessagesInGameWindow
                   NOTIFY changed)
    Q_PROPERTY(bool showPrivateMessagesInGameWindow READ showPrivateMessagesInGameWindow WRITE
                   setShowPrivateMessagesInGameWindow NOTIFY changed)
    Q_PROPERTY(bool showOwnSpellsInGameWindow READ showOwnSpellsInGameWindow WRITE
                   setShowOwnSpellsInGameWindow NOTIFY changed)
    Q_PROPERTY(bool showOthersSpellsInGameWindow READ showOthersSpellsInGameWindow WRITE
                   setShowOthersSpellsInGameWindow NOTIFY changed)

public:
    // A plain copyable snapshot of all twelve flags, which the non-copyable QObject cannot be. It
    // carries the comparison that decides whether changed is emitted.
    struct TValues
    {
        bool showInfoMessagesInConsole = true;
        bool showEventMessagesInConsole = true;
        bool showStatusMessagesInConsole = true;
        bool showStatusMessagesOfOthersInConsole = true;
        bool showTimestampsInConsole = true;
        bool showLevelsInConsole = true;
        bool showLinkCopyWarning = true;
        bool showTextualEffects = true;
        bool showMessagesInGameWindow = true;
        bool showPrivateMessagesInGameWindow = true;
        bool showOwnSpellsInGameWindow = true;
        bool showOthersSpellsInGameWindow = true;

        // Every field must appear here; a field left out would make setValues treat a change to it
        // as no change and skip both the assignment and the signal.
        auto tie() const
        {
            return std::tie(showInfoMessagesInConsole, showEventMessagesInConsole,
                            showStatusMessagesInConsole, showStatusMessagesOfOthersInConsole,
                            showTimestampsInConsole, showLevelsInConsole, showLinkCopyWarning,
                            showTextualEffects, showMessagesInGameWindow, showPrivateMessagesInGameWindow,
                            showOwnSpellsInGameWindow, showOthersSpellsInGameWindow);
        }
        bool operator==(const TValues& Other) const { return tie() == Other.tie(); }
        bool operator!=(const TValues& Other) const { return !(*this == Other); }
    };

    // Every flag starts true through the member initializers of TValues.
    explicit TMessagesOptions(QObject* pParent = nullptr) : QObject(pParent) {}

    const TValues& values() const { return m_Values; }
    // Emits changed once when any field differs.
    void setValues(const TValues& Values)
    {
        // Equal values are neither assigned nor announced.
        if (m_Values != Values)
        {
            m_Values = Values;
            emit changed();
        }
    }
    // Copies only the flag values from Other, not its parent or connections, and emits changed on
    // this object only if the values differed.
    void assign(const TMessagesOptions& Other) { setValues(Other.values()); }
    // Two objects with different parents but equal flags compare equal.
    bool operator==(const TMessagesOptions& Other) const { return m_Values == Other.m_Values; }
    bool operator!=(const TMessagesOptions& Other) const { return !(*this == Other); }

    bool showInfoMessagesInConsole() const { return m_Values.showInfoMessagesInConsole; }
    // Each setter passes setField a pointer to its own member, so pairing a setter with another
    // member would change the wrong flag.
    void setShowInfoMessagesInConsole(bool Value) { setField(&TValues::showInfoMessagesInConsole, Value); }
    bool showEventMessagesInConsole() const { return m_Values.showEventMessagesInConsole; }
    void setShowEventMessagesInConsole(bool Value) { setField(&TValues::showEventMessagesInConsole, Value); }
    bool showStatusMessagesInConsole() const { return m_Values.showStatusMessagesInConsole; }
    void setShowStatusMessagesInConsole(bool Value)
    {
        setField(&TValues::showStatusMessagesInConsole, Value);
    }
    bool showStatusMessagesOfOthersInConsole() const { return m_Values.showStatusMessagesOfOthersInConsole; }
    void setShowStatusMessagesOfOthersInConsole(bool Value)
    {
        setField(&TValues::showStatusMessagesOfOthersInConsole, Value);
    }
    bool showTimestampsInConsole() const { return m_Values.showTimestampsInConsole; }
    void setShowTimestampsInConsole(bool Value) { setField(&TValues::showTimestampsInConsole, Value); }
    bool showLevelsInConsole() const { return m_Values.showLevelsInConsole; }
    void setShowLevelsInConsole(bool Value) { setField(&TValues::showLevelsInConsole, Value); }
    bool showLinkCopyWarning() const { return m_Values.showLinkCopyWarning; }
    void setShowLinkCopyWarning(bool Value) { setField(&TValues::showLinkCopyWarning, Value); }
    bool showTextualEffects() const { return m_Values.showTextualEffects; }
    void setShowTextualEffects(bool Value) { setField(&TValues::showTextualEffects, Value); }
    bool showMessagesInGameWindow() const { return m_Values.showMessagesInGameWindow; }
    void setShowMessagesInGameWindow(bool Value) { setField(&TValues::showMessagesInGameWindow, Value); }
    bool showPrivateMessagesInGameWindow() const { return m_Values.showPrivateMessagesInGameWindow; }
    void setShowPrivateMessagesInGameWindow(bool Value)
    {
        setField(&TValues::showPrivateMessagesInGameWindow, Value);
    }
    bool showOwnSpellsInGameWindow() const { return m_Values.showOwnSpellsInGameWindow; }
    void setShowOwnSpellsInGameWindow(bool Value) { setField(&TValues::showOwnSpellsInGameWindow, Value); }
    bool showOthersSpellsInGameWindow() const { return m_Values.showOthersSpellsInGameWindow; }
    void setShowOthersSpellsInGameWindow(bool Value)
    {
        setField(&TValues::showOthersSpellsInGameWindow, Value);
    }

signals:
    // This is the NOTIFY signal of every property, so a change to one flag tells bindings that any
    // of them may have changed, and each bound property is read again.
    void changed();

private:
    // Field is a pointer to a bool member of TValues, e.g. &TValues::showLevelsInConsole. The
    // compare-then-write mirrors setValues, so single-field and whole-value updates emit under the
    // same rule.
    void setField(bool TValues::*Field, bool Value)
    {
        if (m_Values.*Field != Value)
        {
            m_Values.*Field = Value;
            emit changed();
        }
    }

    // The object's only state; every getter reads from it, and both ways of writing go through a
    // comparison first.
    TValues m_Values;
};

} // namespace quelm::config
