#pragma once

#include "authentication/iassetcompletion.h"

#include <functional>

namespace quelm::authentication
{

// Lets the login follow the asset manager without this library depending on it: the game client
// gives the query of the manager's state and connects the manager's `assetsComplete` to
// `relayAssetsComplete`.
class TAssetCompletionRelay : public IAssetCompletion
{
public:
    explicit TAssetCompletionRelay(std::function<bool()> AreAssetsComplete, QObject* pParent = nullptr);

    bool areAssetsComplete() const override;
    void relayAssetsComplete();

private:
    std::function<bool()> m_AreAssetsComplete;
};

} // namespace quelm::authentication
