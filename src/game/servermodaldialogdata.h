#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <utility>
#include <vector>

namespace quelm::game
{

// A dialog of the game server's own design: its buttons and its optional list of choices, each a
// value to answer with and a label to show.
struct TServerModalDialogData
{
    using TLabelledValue = std::pair<quint32, QString>;

    quint32 dialogID = 0;
    QString title;
    QString text;
    std::vector<TLabelledValue> choices;
    std::vector<TLabelledValue> buttons;
    quint32 defaultEnterButton = 0;
    quint32 defaultEscapeButton = 0;
    // Kept open when the game session ends.
    bool staysOpen = false;
};

} // namespace quelm::game

Q_DECLARE_METATYPE(quelm::game::TServerModalDialogData)
