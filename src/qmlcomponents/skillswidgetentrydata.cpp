/*
 * Every setter goes through setAndNotify, which stores a value and emits the row's single changed
 * signal only when the value differs. Writing the same value on each update therefore triggers no
 * work in the bound documents.
 */
#include "qmlcomponents/skillswidgetentrydata.h"

#include <utility>

namespace quelm::gamewindow
{

TSkillsWidgetEntryData::TSkillsWidgetEntryData() = default;

// Kind, caption, bar presence and separator type are set only here; no setter changes them later.
TSkillsWidgetEntryData::TSkillsWidgetEntryData(int Kind, QString Caption, bool HasProgressBar,
                                               ESeparatorType SeparatorType)
    : m_Kind(Kind), m_Caption(std::move(Caption)), m_HasProgressBar(HasProgressBar),
      m_SeparatorType(SeparatorType)
{
}

TSkillsWidgetEntryData::~TSkillsWidgetEntryData() = default;

template <typename TValue> void TSkillsWidgetEntryData::setAndNotify(TValue& Stored, const TValue& Value)
{
    // The type's own operator compares exactly: setting a progress value of 0.5 over 0.5 emits
    // nothing, and 0.5 over 0.4 emits once.
    if (Stored != Value)
    {
        Stored = Value;
        emit changed();
    }
}

void TSkillsWidgetEntryData::setValueString(const QString& Value)
{
    setAndNotify(m_ValueString, Value);
}

void TSkillsWidgetEntryData::setValueStringColor(EValueColorType Colour)
{
    setAndNotify(m_ValueStringColor, Colour);
}

void TSkillsWidgetEntryData::setTooltip(const QString& Tooltip)
{
    setAndNotify(m_Tooltip, Tooltip);
}

void TSkillsWidgetEntryData::setProgressBarEnabled(bool Enabled)
{
    setAndNotify(m_ProgressBarEnabled, Enabled);
}

void TSkillsWidgetEntryData::setProgressBarColor(const QColor& Colour)
{
    setAndNotify(m_ProgressBarColor, Colour);
}

void TSkillsWidgetEntryData::setProgressBarValue(double Value)
{
    setAndNotify(m_ProgressBarValue, Value);
}

void TSkillsWidgetEntryData::setChangeHighlight(bool Highlight)
{
    setAndNotify(m_ChangeHighlight, Highlight);
}

void TSkillsWidgetEntryData::setShowButton(bool Show)
{
    setAndNotify(m_ShowButton, Show);
}

} // namespace quelm::gamewindow
