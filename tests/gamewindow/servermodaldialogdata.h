#pragma once

#include "game/servermodaldialogdata.h"

#include <QtCore/QString>

namespace quelm::test
{

// The server's question 77 with the given number of choices and buttons: Return answers with the
// first button, Escape with the second (or the first when it is the only one).
inline game::TServerModalDialogData serverModalDialogData(int Choices, int Buttons, bool StaysOpen = false)
{
    game::TServerModalDialogData data;
    data.dialogID = 77;
    data.title = QStringLiteral("A question");
    data.text = QStringLiteral("Which way?");
    for (int choice = 0; choice < Choices; ++choice)
    {
        data.choices.emplace_back(100 + choice, QStringLiteral("choice %1").arg(choice));
    }
    for (int button = 0; button < Buttons; ++button)
    {
        data.buttons.emplace_back(10 + button, QStringLiteral("button %1").arg(button));
    }
    data.defaultEnterButton = 0;
    data.defaultEscapeButton = Buttons > 1 ? 1 : 0;
    data.staysOpen = StaysOpen;
    return data;
}

} // namespace quelm::test
