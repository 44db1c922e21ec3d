#pragma once

#include "gamemodel/minimapmarker.h"
#include "quelmprotobuf/minimap.pb.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>

#include <map>
#include <memory>

namespace quelm::minimap
{

using MinimapMarkerFileContent = protobuf::minimap::MinimapMarkerFileContent;
using TMinimapMarkers = std::map<worldmap::TWorldMapCoordinate, std::shared_ptr<TMinimapMarker>>;

// The marker file is larger than any the client writes: it is treated as corrupt.
constexpr int MaximumMarkerFileSize = 16 * 1024 * 1024;
// What a server may add to the marker file: a description as long as the marker dialog allows,
// and far more markers than a map holds. At both caps the file stays a fraction of the size above.
constexpr int MaximumServerMarkerDescriptionLength = 100;
constexpr int MaximumMarkerCountForServerMarkers = 10000;

// Every marker in coordinate order, with all four fields.
std::shared_ptr<MinimapMarkerFileContent> markerFileContentFromMarkers(const TMinimapMarkers& Markers);
// In file order; of two markers on one field the later one wins.
std::shared_ptr<TMinimapMarkers> markersFromMarkerFileContent(const MinimapMarkerFileContent& FileContent);
// Empty bytes give an empty content. When pComplete is given it tells whether the bytes formed a
// whole message; a content that did not parse holds what was read before the fault.
std::shared_ptr<MinimapMarkerFileContent> parseMarkerFileContent(const QByteArray& Bytes,
                                                                 bool* pComplete = nullptr);
// Exactly the encoded size of the message.
QByteArray serialiseMarkerFileContent(const MinimapMarkerFileContent& FileContent);
// For queued connections and signal spies.
void registerMarkerFileContentMetaTypes();

} // namespace quelm::minimap

Q_DECLARE_METATYPE(quelm::minimap::MinimapMarkerFileContent)
Q_DECLARE_METATYPE(std::shared_ptr<quelm::minimap::MinimapMarkerFileContent>)
