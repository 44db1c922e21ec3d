/*
 * Holds one state icon's image source and tooltip, both fixed when the object is constructed.
 */
#include "gamewindow/stateqmlinfo.h"

#include <utility>

namespace quelm::gamewindow
{

TStateQMLInfo::TStateQMLInfo(QString ImageSource, QString Tooltip)
    : m_ImageSource(std::move(ImageSource)), m_Tooltip(std::move(Tooltip))
{
}

TStateQMLInfo::~TStateQMLInfo() = default;

} // namespace quelm::gamewindow
