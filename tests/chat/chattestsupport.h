#pragma once

#include <QString>

#include <ostream>

// Readable failure output for compared texts.
inline void PrintTo(const QString& Text, std::ostream* pStream)
{
    *pStream << '"' << Text.toStdString() << '"';
}
