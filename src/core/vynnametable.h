#pragma once

#include <QLatin1String>
#include <QString>

#include <cstddef>
#include <optional>

// The script names of one enumeration's values: one table read in both directions, from a name
// that script passes to the value, and from a value back to the name that script reads.
template <typename Value, std::size_t Size>
struct VynNameTable
{
    struct Entry
    {
        const char* name;
        Value value;
    };

    // The value of the name, in any letter case; nothing for a name not in the table.
    std::optional<Value> valueOf(const QString& name) const
    {
        for (const Entry& entry : entries) {
            if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
                return entry.value;
        }
        return std::nullopt;
    }

    // The name of the first entry, in table order, whose value `matches`; empty for none.
    template <typename Predicate>
    QString nameWhere(Predicate matches) const
    {
        for (const Entry& entry : entries) {
            if (matches(entry.value))
                return QLatin1String(entry.name);
        }
        return QString();
    }

    QString nameOf(Value value) const
    {
        return nameWhere([value](Value candidate) { return candidate == value; });
    }

    Entry entries[Size];
};
