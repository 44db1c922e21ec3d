#pragma once

#include <QQuickItem>

namespace quelm::qmlcomponents
{

// Marks an area where the player may pick the target of a use-with action. It draws nothing and
// takes no input: the target-selection event filter finds it by class name and emits the signal.
class TTargetSelectionQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit TTargetSelectionQuickItem(QQuickItem* pParent = nullptr);

signals:
    void targetSelected(int MouseX, int MouseY);
};

} // namespace quelm::qmlcomponents
