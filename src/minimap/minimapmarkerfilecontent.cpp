/*
 * Converts between the coordinate-keyed marker map and the protobuf message, and between the
 * message and raw bytes. Coordinates are stored as unsigned 32-bit values and cast back to qint32
 * when read. Symbols are masked to 8 bits, and times are stored as milliseconds since the epoch
 * and read back as UTC.
 */
#include "minimap/minimapmarkerfilecontent.h"

namespace quelm::minimap
{

std::shared_ptr<MinimapMarkerFileContent> markerFileContentFromMarkers(const TMinimapMarkers& Markers)
{
    auto pContent = std::make_shared<MinimapMarkerFileContent>();
    for (const auto& Entry : Markers)
    {
        const TMinimapMarker& Marker = *Entry.second;
        auto* pMarker = pContent->add_marker();
        // Each coordinate is written as unsigned and cast back to qint32 in
        // markersFromMarkerFileContent.
        pMarker->mutable_position()->set_x(quint32(Marker.coordinate.x));
        pMarker->mutable_position()->set_y(quint32(Marker.coordinate.y));
        pMarker->mutable_position()->set_z(quint32(Marker.coordinate.z));
        pMarker->set_symbol(Marker.symbol);
        pMarker->set_text(Marker.text.toStdString());
        // The modification time is stored as milliseconds since the epoch.
        pMarker->set_timestamp(quint64(Marker.lastModified.toMSecsSinceEpoch()));
    }
    return pContent;
}

std::shared_ptr<TMinimapMarkers> markersFromMarkerFileContent(const MinimapMarkerFileContent& FileContent)
{
    auto pMarkers = std::make_shared<TMinimapMarkers>();
    for (const auto& Entry : FileContent.marker())
    {
        // Assigning through operator[] replaces an earlier marker on the same coordinate. The
        // symbol keeps only its low byte, e.g. 0x1FF becomes 0xFF.
        const worldmap::TWorldMapCoordinate Coordinate(
            qint32(Entry.position().x()), qint32(Entry.position().y()), qint32(Entry.position().z()));
        (*pMarkers)[Coordinate] = std::make_shared<TMinimapMarker>(
            Coordinate, std::uint8_t(Entry.symbol() & 0xFF), QString::fromStdString(Entry.text()),
            QDateTime::fromMSecsSinceEpoch(qint64(Entry.timestamp()), Qt::UTC));
    }
    return pMarkers;
}

std::shared_ptr<MinimapMarkerFileContent> parseMarkerFileContent(const QByteArray& Bytes, bool* pComplete)
{
    auto pContent = std::make_shared<MinimapMarkerFileContent>();
    // Empty bytes skip ParseFromArray and count as complete.
    const bool Complete = Bytes.isEmpty() || pContent->ParseFromArray(Bytes.constData(), Bytes.size());
    if (pComplete)
    {
        *pComplete = Complete;
    }
    return pContent;
}

void registerMarkerFileContentMetaTypes()
{
    // The type is registered under both the short and the qualified name, so either spelling in a
    // signal signature resolves.
    qRegisterMetaType<MinimapMarkerFileContent>("MinimapMarkerFileContent");
    qRegisterMetaType<MinimapMarkerFileContent>("quelm::minimap::MinimapMarkerFileContent");
    qRegisterMetaType<std::shared_ptr<MinimapMarkerFileContent>>("std::shared_ptr<MinimapMarkerFileContent>");
    qRegisterMetaType<std::shared_ptr<MinimapMarkerFileContent>>(
        "std::shared_ptr<quelm::minimap::MinimapMarkerFileContent>");
}

QByteArray serialiseMarkerFileContent(const MinimapMarkerFileContent& FileContent)
{
    // The buffer is sized to exactly the encoded size, converted to int.
    QByteArray Bytes(int(FileContent.ByteSizeLong()), Qt::Uninitialized);
    FileContent.SerializeToArray(Bytes.data(), Bytes.size());
    return Bytes;
}

} // namespace quelm::minimap
