/*
 * Keeps the entries in a vector, in the order their keys were first added, and a hash from each
 * case-folded key to its position there. Writes go through Set and reads by key through At; both
 * fold the key, so spellings that differ only in case reach the same entry. Entries are never
 * removed, so a stored position stays right.
 */
#include "scalewise/DimensionStore.h"

bool DimensionStore::HasKey(const QString &key) const { return index_.contains(Fold(key)); }

void DimensionStore::Set(const QString &key, Value value)
{
    const QString folded = Fold(key);
    if (const auto it = index_.constFind(folded); it != index_.cend()) {
        entries_[*it].second = std::move(value);
        return;
    }
    // The size is read before the append, so it is the new entry's position; with these two lines
    // swapped it would be one too high.
    index_.insert(folded, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

void DimensionStore::SetStructure(const QString &key, Structure value) { Set(key, std::move(value)); }
void DimensionStore::SetPicture(const QString &key, fw::PictureRef picture) { Set(key, std::move(picture)); }
void DimensionStore::SetIntegers(const QString &key, std::vector<int64_t> values) { Set(key, std::move(values)); }

const DimensionStore::Value &DimensionStore::At(const QString &key) const
{
    const auto it = index_.constFind(Fold(key));
    if (it == index_.cend())
        throw KeyNotFoundException(QStringLiteral("No entry %1").arg(key));
    // The reference points into the vector: adding a new key may move the entries and leave it
    // dangling.
    return entries_[*it].second;
}

const QByteArray &DimensionStore::StructureImage(const QString &key, const QString &typeName) const
{
    const auto *structure = std::get_if<Structure>(&At(key));
    if (!structure || structure->typeName != typeName)
        throw TypeMismatchException(QStringLiteral("Entry %1 is no %2").arg(key, typeName));
    return structure->image;
}

fw::PictureRef DimensionStore::Picture(const QString &key) const
{
    const auto *picture = std::get_if<fw::PictureRef>(&At(key));
    if (!picture)
        throw TypeMismatchException(QStringLiteral("Entry %1 is no picture").arg(key));
    return *picture;
}

const std::vector<int64_t> &DimensionStore::Integers(const QString &key) const
{
    const auto *values = std::get_if<std::vector<int64_t>>(&At(key));
    if (!values)
        throw TypeMismatchException(QStringLiteral("Entry %1 is no list of integers").arg(key));
    return *values;
}

QStringList DimensionStore::Keys() const
{
    QStringList keys;
    for (const auto &entry : entries_)
        keys.append(entry.first);
    return keys;
}
