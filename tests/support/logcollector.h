#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace quelm::test
{

// Collects the warnings and critical messages logged while it lives, so a test can check that a
// failure was reported. One at a time; the previous message handler comes back on destruction.
class TLogCollector
{
public:
    TLogCollector();
    ~TLogCollector();

    TLogCollector(const TLogCollector&) = delete;
    TLogCollector& operator=(const TLogCollector&) = delete;

    const QStringList& messages() const;
    // Whether one message contains every given text.
    bool hasMessageWith(const QStringList& Texts) const;

private:
    QtMessageHandler m_Previous = nullptr;
};

} // namespace quelm::test
