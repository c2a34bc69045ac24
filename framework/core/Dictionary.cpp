/*
 * Keeps the entries in a vector, in order, and finds them through a hash from the case-folded key
 * to the position in that vector. Lookups and replacements go through the hash; whatever moves
 * entries must rebuild it.
 */
#include "framework/core/Dictionary.h"

namespace fw {

bool Dictionary::HasKey(const QString &key) const { return index_.contains(Fold(key)); }

QString Dictionary::Value(const QString &key, const QString &defaultValue) const
{
    const auto it = index_.constFind(Fold(key));
    return it == index_.cend() ? defaultValue : entries_[*it].second;
}

void Dictionary::SetValue(const QString &key, const QString &value)
{
    const QString folded = Fold(key);
    const auto it = index_.constFind(folded);
    if (it != index_.cend()) {
        entries_[*it].second = value;
        return;
    }
    // The size before the append is the new entry's position.
    index_.insert(folded, entries_.size());
    entries_.emplace_back(key, value);
}

void Dictionary::Remove(const QString &key)
{
    const auto it = index_.constFind(Fold(key));
    if (it == index_.cend())
        return;
    entries_.erase(entries_.begin() + qsizetype(*it));
    // Entries behind the removed one have moved down by one, so their stored positions no longer
    // hold.
    Reindex();
}

void Dictionary::RemoveAll()
{
    entries_.clear();
    index_.clear();
}

QStringList Dictionary::Keys() const
{
    QStringList keys;
    for (const auto &entry : entries_)
        keys.append(entry.first);
    return keys;
}

QStringList Dictionary::Values() const
{
    QStringList values;
    for (const auto &entry : entries_)
        values.append(entry.second);
    return values;
}

void Dictionary::Reindex()
{
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        index_.insert(Fold(entries_[i].first), i);
}

} // namespace fw
