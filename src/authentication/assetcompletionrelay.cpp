/*
 * Answers IAssetCompletion from an injected query and re-emits assetsComplete when
 * relayAssetsComplete is called.
 */
#include "authentication/assetcompletionrelay.h"

namespace quelm::authentication
{

TAssetCompletionRelay::TAssetCompletionRelay(std::function<bool()> AreAssetsComplete, QObject* pParent)
    : IAssetCompletion(pParent), m_AreAssetsComplete(std::move(AreAssetsComplete))
{
}

bool TAssetCompletionRelay::areAssetsComplete() const
{
    // An empty function counts as incomplete instead of throwing std::bad_function_call.
    return m_AreAssetsComplete && m_AreAssetsComplete();
}

void TAssetCompletionRelay::relayAssetsComplete()
{
    emit assetsComplete();
}

} // namespace quelm::authentication
