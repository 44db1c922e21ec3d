// The previous standalone client's option file as the one-time import reads it: no input may
// crash or hang the import, the file itself is only read, and the options it produces can be
// written and loaded again.
#include "config/clientoptions.h"
#include "config/iobjecttypeflagsprovider.h"
#include "config/standaloneclientconfigconverter.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// Some object types known, some liquids, some used with a target.
class TObjectTypes : public quelm::config::IObjectTypeFlagsProvider
{
public:
    std::optional<TObjectTypeFlags> objectTypeFlags(uint16_t ObjectTypeId) const override
    {
        if (ObjectTypeId % 5 == 0)
        {
            return std::nullopt;
        }
        return TObjectTypeFlags{ObjectTypeId % 2 == 0, ObjectTypeId % 3 == 0};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    static QTemporaryDir directory;
    static const bool initialised = []
    {
        qInstallMessageHandler(dropMessages);
        return directory.isValid();
    }();
    if (!initialised)
    {
        std::abort();
    }
    const QByteArray input(reinterpret_cast<const char*>(pData), static_cast<int>(Size));
    const QString path = directory.filePath(QStringLiteral("Quelm.cfg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        {
            std::abort();
        }
    }

    quelm::config::TStandAloneClientConfigConverter converter(std::make_shared<TObjectTypes>());
    converter.importFile(path);
    quelm::config::TClientOptions options(nullptr, nullptr);
    converter.applyTo(options);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != input)
    {
        std::abort();
    }

    // Whatever was imported must survive the next start: the written document reads back, and
    // from then on writing and reading change nothing.
    quelm::config::TClientOptions reread(nullptr, nullptr);
    quelm::config::TClientOptions rereadAgain(nullptr, nullptr);
    try
    {
        reread.fromJson(options.toJson());
        rereadAgain.fromJson(reread.toJson());
    }
    catch (const std::exception&)
    {
        std::abort();
    }
    if (rereadAgain.toJson() != reread.toJson())
    {
        std::abort();
    }
    return 0;
}
