#pragma once

#include "sessiondump/sessiondumpmetadata.h"

#include <cstdint>
#include <memory>

namespace quelm::shared
{
class TIODeviceReader;
}

namespace quelm::sessiondump
{

// Reads the file header (magic and metadata length) and the metadata of a recording from the
// start of the shared stream. Both parts are read only once their bytes are all there.
class TSessiondumpMetadataReader
{
public:
    explicit TSessiondumpMetadataReader(std::shared_ptr<shared::TIODeviceReader> pIoDeviceReader);
    virtual ~TSessiondumpMetadataReader();

    TSessiondumpMetadataReader(const TSessiondumpMetadataReader&) = delete;
    TSessiondumpMetadataReader& operator=(const TSessiondumpMetadataReader&) = delete;

    virtual bool isMetadataRead() const;
    virtual void readMetadata();
    virtual TSessiondumpMetadata metadata() const;
    // Where the packets start: the file header plus the metadata length.
    virtual std::uint64_t dataStart() const;

private:
    void readFileHeader();
    void readMetadataFields();

    TSessiondumpMetadata m_Metadata;
    std::shared_ptr<shared::TIODeviceReader> m_pIoDeviceReader;
    std::uint64_t m_DataStart = 0;
};

} // namespace quelm::sessiondump
