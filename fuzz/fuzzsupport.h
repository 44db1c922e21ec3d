#pragma once

// Set-up shared by the fuzz targets. libFuzzer and the sanitizers look their hooks up by C name,
// so every target still defines the hook itself, in one line, and takes the body from here.

#include <cstring>
#include <string>
#include <vector>

namespace quelm::fuzz
{

// Qt 5.15's JSON parser leaks its partial containers on some malformed nested input and the
// replaced value of a duplicate object key; that leak is Qt's, not the parser under test, and
// would hide everything else the target could find. Qt's frames carry no symbols here, so the
// library is named: leaks allocated by our own code are still reported.
inline const char* qtCoreLeakSuppressions()
{
    return "leak:libQt5Core.so\n";
}

// For LLVMFuzzerInitialize: runs the target with an allocation limit of `Megabytes` unless the
// command line already names one, so that any single request beyond the parser's own size cap
// is reported as a fault instead of passing as a large but successful allocation.
inline int addDefaultMallocLimit(int* pArgc, char*** pArgv, int Megabytes)
{
    static const char Prefix[] = "-malloc_limit_mb=";
    for (int Index = 0; Index < *pArgc; ++Index)
    {
        if (std::strncmp((*pArgv)[Index], Prefix, sizeof(Prefix) - 1) == 0)
        {
            return 0;
        }
    }
    // libFuzzer keeps pointers into the new argument vector for the whole run.
    static std::string Option;
    static std::vector<char*> Arguments;
    Option = Prefix + std::to_string(Megabytes);
    Arguments.assign(*pArgv, *pArgv + *pArgc);
    Arguments.push_back(Option.data());
    Arguments.push_back(nullptr);
    *pArgc += 1;
    *pArgv = Arguments.data();
    return 0;
}

} // namespace quelm::fuzz
