#pragma once

#include <QtCore/QObject>

namespace quelm::authentication
{

// Whether the game's asset files are complete, and the signal when they become so. The login waits
// on it before it lets a game session start; the asset manager is built after this library, so the
// game client hands in an object that follows it.
class IAssetCompletion : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IAssetCompletion() override = default;

    virtual bool areAssetsComplete() const = 0;

signals:
    void assetsComplete();
};

} // namespace quelm::authentication
