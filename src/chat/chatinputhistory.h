#pragma once

#include <QString>

#include <cstdint>
#include <deque>

namespace quelm::chat
{

// The lines the player sent from the chat input, newest first, for stepping back and forth.
class TChatInputHistory
{
public:
    explicit TChatInputHistory(int32_t Capacity);

    void addEntry(const QString& Line);
    QString olderEntry();
    QString newerEntry();
    // Position 1 is the newest line; position 0 (not browsing) gives an empty text.
    QString entryAtPosition() const;
    // Every line goes and browsing starts again; for a new session.
    void clear();

private:
    int32_t m_Capacity;
    std::deque<QString> m_Lines;
    int32_t m_BrowsePosition = 0;
};

} // namespace quelm::chat
