#pragma once

#include "questlog/questline.h"

#include <QtCore/QObject>

namespace quelm::questlog
{

// A quest line row of the quest log dialog.
class TQmlQuestLine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int questLineID READ questLineID CONSTANT)
    Q_PROPERTY(QString questLineName READ questLineName CONSTANT)
    Q_PROPERTY(QString displayText READ displayText CONSTANT)

public:
    explicit TQmlQuestLine(const TQuestLine& QuestLine, QObject* pParent = nullptr);

    int questLineID() const;
    QString questLineName() const;
    // A completed line shows the translated completion text around its name.
    QString displayText() const;

private:
    quint32 m_QuestLineID;
    QString m_QuestLineName;
    bool m_Completed;
};

} // namespace quelm::questlog
