/*
 * Holds the HUD display switches for the player, other creatures and NPCs in one TValues record
 * behind Qt properties that an option page binds to. Every getter reads the record, and every
 * setter goes through setField, which writes and emits the single changed signal only when the
 * value differs. All properties therefore share one notify signal, and any change tells readers to
 * re-read them all. setValues and assign replace the whole record at once and emit changed at most
 * once, however many fields differ.
 */
#pragma once

#include <QtCore/QObject>

#include <tuple>

namespace quelm::config
{

// The creature HUD switches; the option page binds to the properties.
class TStatusOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool playerHudEnabled READ playerHudEnabled WRITE setPlayerHudEnabled NOTIFY changed)
    Q_PROPERTY(int playerHudStyle READ playerHudStyle WRITE setPlayerHudStyle NOTIFY changed)
    Q_PROPERTY(bool playerShowName READ playerShowName WRITE setPlayerShowName NOTIFY changed)
    Q_PROPERTY(bool playerShowHealth READ playerShowHealth WRITE setPlayerShowHealth NOTIFY changed)
    Q_PROPERTY(bool playerShowMana READ playerShowMana WRITE setPlayerShowMana NOTIFY changed)
    Q_PROPERTY(bool playerShowMarks READ playerShowMarks WRITE setPlayerShowMarks NOTIFY changed)
    Q_PROPERTY(bool creatureHudEnabled READ creatureHudEnabled WRITE setCreatureHudEnabled NOTIFY changed)
    Q_PROPERTY(bool creatureShowName READ creatureShowName WRITE setCreatureShowName NOTIFY changed)
    Q_PROPERTY(bool creatureShowHealth READ creatureShowHealth WRITE setCreatureShowHealth NOTIFY changed)
    Q_PROPERTY(bool creatureShowMarks READ creatureShowMarks WRITE setCreatureShowMarks NOTIFY changed)
    Q_PROPERTY(bool npcShowIcon READ npcShowIcon WRITE setNpcShowIcon NOTIFY changed)
    Q_PROPERTY(bool showFramesPvp READ showFramesPvp WRITE setShowFramesPvp NOTIFY changed)

public:
    // The only two numbers playerHudStyle accepts; the default 0 in TValues is the bar.
    static constexpr int HudStyleBar = 0;
    static constexpr int HudStyleArc = 1;

    // A plain copyable record of every switch, so a whole set can be compared, copied into another
    // TStatusOptions and replaced in one step.
    struct TValues
    {
        bool playerHudEnabled = true;
        int playerHudStyle = 0;
        bool playerShowName = true;
        bool playerShowHealth = true;
        bool playerShowMana = true;
        bool playerShowMarks = true;
        bool creatureHudEnabled = true;
        bool creatureShowName = true;
        bool creatureShowHealth = true;
        bool creatureShowMarks = true;
        bool npcShowIcon = true;
        bool showFramesPvp = true;
        // Stored and compared, but no property.
        bool showFrames = true;

        // Lists every field, showFrames included, as a tuple of references so equality checks all
        // thirteen in one comparison. A field added to the record must also be added here, or ==
        // and therefore setValues ignore it.
        auto tie() const
        {
            return std::tie(playerHudEnabled, playerHudStyle, playerShowName, playerShowHealth,
                            playerShowMana, playerShowMarks, creatureHudEnabled, creatureShowName,
                            creatureShowHealth, creatureShowMarks, npcShowIcon, showFramesPvp, showFrames);
        }
        bool operator==(const TValues& Other) const { return tie() == Other.tie(); }
        bool operator!=(const TValues& Other) const { return !(*this == Other); }
    };

    explicit TStatusOptions(QObject* pParent = nullptr) : QObject(pParent) {}

    const TValues& values() const { return m_Values; }
    // Emits changed once when any field differs.
    void setValues(const TValues& Values)
    {
        if (m_Values != Values)
        {
            m_Values = Values;
            emit changed();
        }
    }
    // Copies another instance's record through setValues, so this object's changed fires only if
    // the records differ; only m_Values is written, so the other object's parent and connections
    // play no part.
    void assign(const TStatusOptions& Other) { setValues(Other.values()); }
    // Compares only the records, not QObject identity or parent.
    bool operator==(const TStatusOptions& Other) const { return m_Values == Other.m_Values; }
    bool operator!=(const TStatusOptions& Other) const { return !(*this == Other); }

    bool playerHudEnabled() const { return m_Values.playerHudEnabled; }
    void setPlayerHudEnabled(bool Value) { setField(&TValues::playerHudEnabled, Value); }
    int playerHudStyle() const { return m_Values.playerHudStyle; }
    // Only the bar (0) and the arc (1) exist; any other number leaves the style.
    void setPlayerHudStyle(int Value)
    {
        if (Value == HudStyleBar || Value == HudStyleArc)
        {
            setField(&TValues::playerHudStyle, Value);
        }
    }
    bool playerShowName() const { return m_Values.playerShowName; }
    void setPlayerShowName(bool Value) { setField(&TValues::playerShowName, Value); }
    bool playerShowHealth() const { return m_Values.playerShowHealth; }
    void setPlayerShowHealth(bool Value) { setField(&TValues::playerShowHealth, Value); }
    bool playerShowMana() const { return m_Values.playerShowMana; }
    void setPlayerShowMana(bool Value) { setField(&TValues::playerShowMana, Value); }
    bool playerShowMarks() const { return m_Values.playerShowMarks; }
    void setPlayerShowMarks(bool Value) { setField(&TValues::playerShowMarks, Value); }
    bool creatureHudEnabled() const { return m_Values.creatureHudEnabled; }
    void setCreatureHudEnabled(bool Value) { setField(&TValues::creatureHudEnabled, Value); }
    bool creatureShowName() const { return m_Values.creatureShowName; }
    void setCreatureShowName(bool Value) { setField(&TValues::creatureShowName, Value); }
    bool creatureShowHealth() const { return m_Values.creatureShowHealth; }
    void setCreatureShowHealth(bool Value) { setField(&TValues::creatureShowHealth, Value); }
    bool creatureShowMarks() const { return m_Values.creatureShowMarks; }
    void setCreatureShowMarks(bool Value) { setField(&TValues::creatureShowMarks, Value); }
    bool npcShowIcon() const { return m_Values.npcShowIcon; }
    void setNpcShowIcon(bool Value) { setField(&TValues::npcShowIcon, Value); }
    bool showFramesPvp() const { return m_Values.showFramesPvp; }
    void setShowFramesPvp(bool Value) { setField(&TValues::showFramesPvp, Value); }
    bool showFrames() const { return m_Values.showFrames; }
    void setShowFrames(bool Value) { setField(&TValues::showFrames, Value); }

signals:
    void changed();

private:
    // Writes one field through a member pointer: setPlayerShowName(false) while the field is true
    // stores false and emits changed, and a second identical call emits nothing. T is deduced from
    // both arguments, so the value must have exactly the field's type.
    template <typename T> void setField(T TValues::*Field, T Value)
    {
        if (m_Values.*Field != Value)
        {
            m_Values.*Field = Value;
            emit changed();
        }
    }

    // The only state; every property reads and writes here.
    TValues m_Values;
};

} // namespace quelm::config
