#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <cstdint>

// The survey invitation is shown by the game window's dialogs, but the web login answer is where it
// comes from, so the record lives beside the login answer's other records.
namespace quelm::gamewindow
{

struct TSurveyInformation
{
    std::uint32_t id = 0;
    QString invitationText;
    QString invitationToken;
    std::uint32_t endTimestamp = 0;
};

} // namespace quelm::gamewindow

Q_DECLARE_METATYPE(quelm::gamewindow::TSurveyInformation)
