/*
 * Builds the control scheme list model and translates between its indices and EControlScheme
 * values through the translation ids, plus the change-notifying bulk setter.
 */
#include "config/generaloptions.h"

#include <stdexcept>

namespace quelm::config
{

// The order here fixes what each controlSchemeIndex means: 0 Classic, 1 Legacy, 2 LeftSmartClick.
TGeneralOptions::TGeneralOptions(QObject* pParent)
    : QObject(pParent), m_ControlSchemeListModel{
                            controlSchemeDisplayText(static_cast<int>(EControlScheme::Classic)),
                            controlSchemeDisplayText(static_cast<int>(EControlScheme::Legacy)),
                            controlSchemeDisplayText(static_cast<int>(EControlScheme::LeftSmartClick))}
{
}

void TGeneralOptions::setValues(const TValues& Values)
{
    if (m_Values != Values)
    {
        m_Values = Values;
        emit changed();
    }
}

// Any number outside the three schemes gets a placeholder id that is not in the list model.
QString TGeneralOptions::controlSchemeDisplayText(int Scheme)
{
    // Translation ids: the option page translates them for display.
    switch (Scheme)
    {
    case static_cast<int>(EControlScheme::Classic):
        return QStringLiteral("generaloptions_controlscheme_classic");
    case static_cast<int>(EControlScheme::Legacy):
        return QStringLiteral("generaloptions_controlscheme_legacy");
    case static_cast<int>(EControlScheme::LeftSmartClick):
        return QStringLiteral("generaloptions_controlscheme_leftsmartclick");
    default:
        return QStringLiteral("dummy_unknown");
    }
}

// Maps the stored index to its list text, then tries scheme numbers 0 to 3 for the one with that
// text; for example, index 2 gives LeftSmartClick. An index outside the list throws
// std::logic_error.
EControlScheme TGeneralOptions::getControlScheme() const
{
    const int index = m_Values.controlSchemeIndex;
    if (index >= 0 && index < m_ControlSchemeListModel.size())
    {
        for (int scheme = 0; scheme <= 3; ++scheme)
        {
            if (controlSchemeDisplayText(scheme) == m_ControlSchemeListModel.at(index))
            {
                return static_cast<EControlScheme>(scheme);
            }
        }
    }
    throw std::logic_error("bug: getControlScheme: end of loop");
}

int TGeneralOptions::findControlSchemeListModelIndex(EControlScheme Scheme) const
{
    // Inverse of getControlScheme: the scheme's text is looked up in the list, and the call throws
    // when it is absent.
    const int index = m_ControlSchemeListModel.indexOf(controlSchemeDisplayText(static_cast<int>(Scheme)));
    if (index < 0)
    {
        throw std::logic_error("bug: findControlSchemeListModelIndex: end of loop");
    }
    return index;
}

} // namespace quelm::config
