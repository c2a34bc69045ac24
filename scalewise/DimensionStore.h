#pragma once
// The layout control's store of what it recorded: text keys (letter case ignored, as the
// framework's dictionaries compare them) to one of three kinds of value: a structure value
// (a type name with its byte image), a picture (the object itself, shared, or nil), or a list
// of integers. Reading a value as another kind than it holds is a TypeMismatchException.
#include "framework/core/Exceptions.h"
#include "framework/pictures/Picture.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <variant>
#include <vector>

class TypeMismatchException : public fw::RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString TypeName() const override { return QStringLiteral("TypeMismatchException"); }
};

class KeyNotFoundException : public fw::RuntimeException {
public:
    using RuntimeException::RuntimeException;
    QString TypeName() const override { return QStringLiteral("KeyNotFoundException"); }
};

class DimensionStore {
public:
    struct Structure {
        QString typeName;
        QByteArray image;
    };
    using Value = std::variant<Structure, fw::PictureRef, std::vector<int64_t>>;

    bool HasKey(const QString &key) const;
    // Adds the entry or replaces its value; a replaced entry keeps its place.
    void SetStructure(const QString &key, Structure value);
    void SetPicture(const QString &key, fw::PictureRef picture);
    void SetIntegers(const QString &key, std::vector<int64_t> values);

    // KeyNotFoundException when absent, TypeMismatchException when of another kind (or, for a
    // structure, of another type name).
    const QByteArray &StructureImage(const QString &key, const QString &typeName) const;
    fw::PictureRef Picture(const QString &key) const;
    const std::vector<int64_t> &Integers(const QString &key) const;

    int Count() const { return int(entries_.size()); }
    // The keys as first written, in that order.
    QStringList Keys() const;
    const Value &At(const QString &key) const;

private:
    void Set(const QString &key, Value value);
    static QString Fold(const QString &key) { return key.toCaseFolded(); }

    std::vector<std::pair<QString, Value>> entries_;
    QHash<QString, size_t> index_;
};
