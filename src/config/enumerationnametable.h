#pragma once

#include <QtCore/QString>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>

namespace quelm::config
{

// A fixed two-way map between enumeration values and the names under which the option file
// stores them. Both directions are unique and ordered; names compare case-sensitively.
class TEnumerationNameTable
{
public:
    TEnumerationNameTable(std::initializer_list<std::pair<int, const char*>> Pairs)
    {
        for (const auto& pair : Pairs)
        {
            if (!m_Entries.insert(TEntry{pair.first, QString::fromLatin1(pair.second)}).second)
            {
                throw std::logic_error("duplicate entry in enumeration name table");
            }
        }
    }

    std::optional<QString> nameOf(int Value) const
    {
        const auto& byValue = m_Entries.get<TByValue>();
        const auto found = byValue.find(Value);
        if (found == byValue.end())
        {
            return std::nullopt;
        }
        return found->name;
    }

    std::optional<int> valueOf(const QString& Name) const
    {
        const auto& byName = m_Entries.get<TByName>();
        const auto found = byName.find(Name);
        if (found == byName.end())
        {
            return std::nullopt;
        }
        return found->value;
    }

    // For fields that always hold a named value: a value without a name is a programming error.
    QString nameOfOrThrow(int Value) const
    {
        auto name = nameOf(Value);
        if (!name)
        {
            throw std::out_of_range("invalid map<K, T> key");
        }
        return *name;
    }

    std::size_t size() const { return m_Entries.size(); }

private:
    struct TEntry
    {
        int value;
        QString name;
    };
    struct TByValue
    {
    };
    struct TByName
    {
    };
    using TEntries = boost::multi_index_container<
        TEntry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::tag<TByValue>,
                                               boost::multi_index::member<TEntry, int, &TEntry::value>>,
            boost::multi_index::ordered_unique<boost::multi_index::tag<TByName>,
                                               boost::multi_index::member<TEntry, QString, &TEntry::name>>>>;

    TEntries m_Entries;
};

} // namespace quelm::config
