// clientoptions.json as the client options load it at start: no input may crash or hang the
// load, a file that cannot be used is kept aside before anything is written, and what is written
// loads back to the same options.
#include "config/clientoptions.h"

#include "quelmshared/quelmfilesystemhelper.h"
#include "shared/filesystemhelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Qt 5.15's JSON parser leaks its partial containers on some malformed nested input; that is
// not this reader's leak and would hide everything else the target could find.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}

// Qt is built without frame pointers: only the slow unwinder finds the parser in a leak's stack.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

namespace
{

void dropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

QByteArray readAll(const QString& Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& Path, const QByteArray& Bytes)
{
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t Size)
{
    static QTemporaryDir base;
    static const bool initialised = []
    {
        qInstallMessageHandler(dropMessages);
        return base.isValid() && QDir(base.path()).mkpath(QStringLiteral("conf"));
    }();
    if (!initialised)
    {
        std::abort();
    }
    QDir conf(base.path() + QStringLiteral("/conf"));
    for (const QString& name : conf.entryList(QDir::Files))
    {
        conf.remove(name);
    }

    const QByteArray input(reinterpret_cast<const char*>(pData), static_cast<int>(Size));
    const QString optionsPath = conf.filePath(QStringLiteral("clientoptions.json"));
    writeAll(optionsPath, input);

    auto helper = std::make_shared<quelm::shared::TQuelmFileSystemHelper>(
        QDir(base.path()), std::make_shared<::shared::TFileSystemHelper>());
    quelm::config::TClientOptions options(nullptr, helper);
    if (options.loadingFailed())
    {
        // The player's file must survive as a copy before the defaults overwrite it.
        if (readAll(options.brokenFileBackupPath()) != input)
        {
            std::abort();
        }
    }
    options.saveToJsonFile();

    quelm::config::TClientOptions reloaded(nullptr, helper);
    if (reloaded.loadingFailed() || reloaded.toJson() != options.toJson())
    {
        fprintf(stderr, "written:\n%s\nread back:\n%s\n", options.toJson().toJson().constData(),
                reloaded.toJson().toJson().constData());
        std::abort();
    }
    if (options.loadingFailed() && readAll(options.brokenFileBackupPath()) != input)
    {
        std::abort();
    }
    return 0;
}
