/*
 * Carries a tutorial progress string under the fixed code GameActionTutorialProgress; the string
 * is copied as given, an empty one included, and read back by reference.
 */
#pragma once

#include "gamemodel/gameactionsimple.h"
#include "gamemodel/gameactiontype.h"

#include <QtCore/QString>

namespace quelm::input
{

class TGameActionTutorialProgress : public TGameActionSimple
{
public:
    explicit TGameActionTutorialProgress(const QString& Progress)
        : TGameActionSimple(GameActionTutorialProgress), m_Progress(Progress)
    {
    }

    const QString& getProgress() const { return m_Progress; }

private:
    QString m_Progress;
};

} // namespace quelm::input
