/*
 * Wraps one mission of a quest line as a QML object whose name and description are constant.
 */
#pragma once

#include "questlog/questline.h"

#include <QtCore/QObject>

namespace quelm::questlog
{

// A mission row of the quest log dialog.
class TQmlQuestLinePart : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)

public:
    explicit TQmlQuestLinePart(const TQuestLinePart& Part, QObject* pParent = nullptr)
        : QObject(pParent), m_Part(Part)
    {
    }

    QString name() const { return m_Part.name; }
    QString description() const { return m_Part.description; }

private:
    // A copy taken at construction, so later changes to the storage's parts do not reach this row.
    TQuestLinePart m_Part;
};

} // namespace quelm::questlog
