/*
 * Declares the row object that documents read. Its properties are read-only and all name the one
 * changed signal, so any change through a setter makes documents re-read every property of the
 * row. Kind, caption, bar presence and separator type come only from the constructor.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

namespace quelm::gamewindow
{

// One row of the skills widget: a value row, a group caption, a separator line or the line with
// the experience boost button. The skills widget owns the rows and changes their values in place.
class TSkillsWidgetEntryData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString valueString READ valueString NOTIFY changed)
    Q_PROPERTY(EValueColorType valueStringColor READ valueStringColor NOTIFY changed)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY changed)
    Q_PROPERTY(bool progressBarVisible READ progressBarVisible NOTIFY changed)
    Q_PROPERTY(QColor progressBarColor READ progressBarColor NOTIFY changed)
    Q_PROPERTY(double progressBarValue READ progressBarValue NOTIFY changed)
    Q_PROPERTY(ESeparatorType separatorType READ separatorType NOTIFY changed)
    Q_PROPERTY(bool changeHighlight READ changeHighlight NOTIFY changed)
    Q_PROPERTY(bool showButton READ showButton NOTIFY changed)

public:
    // Q_ENUM lets documents compare separatorType against these names through the registered type.
    enum ESeparatorType
    {
        NONE = 0,
        BIGGER_SPACE = 1,
        SEPARATOR = 2,
        CAPTION = 3,
        XP_BOOST_BUTTON = 4
    };
    Q_ENUM(ESeparatorType)

    enum EValueColorType
    {
        // DEFAULT is the value string colour of a new row until setValueStringColor changes it.
        DEFAULT = 0,
        MODIFIER_POSITIVE = 1,
        MODIFIER_NEGATIVE = 2,
        MODIFIER_ZERO = 3
    };
    Q_ENUM(EValueColorType)

    // The type registration needs a default constructor; documents make no rows.
    TSkillsWidgetEntryData();
    TSkillsWidgetEntryData(int Kind, QString Caption, bool HasProgressBar, ESeparatorType SeparatorType);
    ~TSkillsWidgetEntryData() override;

    // No property exposes kind, so only native code reads it.
    int kind() const { return m_Kind; }
    QString caption() const { return m_Caption; }
    QString valueString() const { return m_ValueString; }
    EValueColorType valueStringColor() const { return m_ValueStringColor; }
    QString tooltip() const { return m_Tooltip; }
    // Documents see neither of these two flags; they get only their conjunction, as
    // progressBarVisible.
    bool hasProgressBar() const { return m_HasProgressBar; }
    bool progressBarEnabled() const { return m_ProgressBarEnabled; }
    // For example, a row made with HasProgressBar false stays hidden even after
    // setProgressBarEnabled(true).
    bool progressBarVisible() const { return m_HasProgressBar && m_ProgressBarEnabled; }
    QColor progressBarColor() const { return m_ProgressBarColor; }
    double progressBarValue() const { return m_ProgressBarValue; }
    ESeparatorType separatorType() const { return m_SeparatorType; }
    bool changeHighlight() const { return m_ChangeHighlight; }
    bool showButton() const { return m_ShowButton; }

    // Each setter emits `changed` only when the value differs.
    void setValueString(const QString& Value);
    void setValueStringColor(EValueColorType Colour);
    void setTooltip(const QString& Tooltip);
    void setProgressBarEnabled(bool Enabled);
    void setProgressBarColor(const QColor& Colour);
    void setProgressBarValue(double Value);
    void setChangeHighlight(bool Highlight);
    void setShowButton(bool Show);

signals:
    // Emitted once per setter call that changes a value; there is no per-property signal.
    void changed();

private:
    // Defined and used only in the source file, which holds all its instantiations.
    template <typename TValue> void setAndNotify(TValue& Stored, const TValue& Value);

    int m_Kind = 0;
    QString m_Caption;
    QString m_ValueString;
    EValueColorType m_ValueStringColor = DEFAULT;
    // A default-constructed QColor is invalid, so progressBarColor stays invalid until it is first
    // set.
    QColor m_ProgressBarColor;
    double m_ProgressBarValue = 0.0;
    // Both flags start false, so a new row shows no bar.
    bool m_HasProgressBar = false;
    bool m_ProgressBarEnabled = false;
    ESeparatorType m_SeparatorType = NONE;
    QString m_Tooltip;
    bool m_ChangeHighlight = false;
    bool m_ShowButton = false;
};

} // namespace quelm::gamewindow
