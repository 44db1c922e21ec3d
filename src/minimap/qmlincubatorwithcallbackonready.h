#pragma once

#include <QtQml/QQmlIncubator>

#include <functional>

namespace quelm::minimap
{

// An incubator that calls a function once its object is ready.
class TQmlIncubatorWithCallbackOnReady : public QQmlIncubator
{
public:
    TQmlIncubatorWithCallbackOnReady();
    ~TQmlIncubatorWithCallbackOnReady() override;

    void setOnReady(std::function<void()> OnReady);

protected:
    void statusChanged(Status NewStatus) override;

private:
    std::function<void()> m_OnReady;
};

} // namespace quelm::minimap
