// The minimap marker file: no input may crash the parser or the conversion to markers, and the
// markers it yields are written and read back unchanged.
#include "minimap/minimapmarkerfilecontent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    const QByteArray Input(reinterpret_cast<const char*>(pData), static_cast<int>(Size));
    bool Complete = false;
    const auto pContent = quelm::minimap::parseMarkerFileContent(Input, &Complete);
    const auto pMarkers = quelm::minimap::markersFromMarkerFileContent(*pContent);
    if (pMarkers->size() > std::size_t(pContent->marker_size()))
    {
        std::abort();
    }

    const QByteArray Written =
        quelm::minimap::serialiseMarkerFileContent(*quelm::minimap::markerFileContentFromMarkers(*pMarkers));
    bool WrittenComplete = false;
    const auto pReread = quelm::minimap::markersFromMarkerFileContent(
        *quelm::minimap::parseMarkerFileContent(Written, &WrittenComplete));
    if (!WrittenComplete || pReread->size() != pMarkers->size())
    {
        std::abort();
    }
    for (const auto& Entry : *pMarkers)
    {
        const auto Found = pReread->find(Entry.first);
        if (Found == pReread->end() || Found->second->symbol != Entry.second->symbol ||
            Found->second->text != Entry.second->text)
        {
            std::abort();
        }
    }
    return 0;
}
