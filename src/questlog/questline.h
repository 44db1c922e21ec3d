#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <vector>

namespace quelm::questlog
{

// One mission of a quest line.
struct TQuestLinePart
{
    QString name;
    QString description;

    bool operator==(const TQuestLinePart& Other) const
    {
        return name == Other.name && description == Other.description;
    }
};

// A quest line of the quest log; its parts stay empty until the line's missions arrive.
struct TQuestLine
{
    quint32 id = 0;
    QString name;
    bool completed = false;
    std::vector<TQuestLinePart> parts;
};

} // namespace quelm::questlog

Q_DECLARE_METATYPE(quelm::questlog::TQuestLine)
