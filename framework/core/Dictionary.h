#pragma once
// Text keys to text values. Keys compare without regard to letter case, as the settings
// rely on; entries keep the order in which their keys were first added.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace fw {

class Dictionary {
public:
    bool HasKey(const QString &key) const;
    // The value under a key; the default when absent.
    QString Value(const QString &key, const QString &defaultValue = {}) const;
    // Adds the entry or replaces the value; a replaced entry keeps its place and its key text.
    void SetValue(const QString &key, const QString &value);
    void Remove(const QString &key);
    void RemoveAll();
    int Count() const { return int(entries_.size()); }
    QStringList Keys() const;
    QStringList Values() const;

private:
    static QString Fold(const QString &key) { return key.toCaseFolded(); }
    void Reindex();

    std::vector<std::pair<QString, QString>> entries_;
    QHash<QString, size_t> index_;
};

} // namespace fw
