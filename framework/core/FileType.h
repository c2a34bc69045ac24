#pragma once
// File types registered by name; drop targets accept files by a ";"-separated list of names,
// compared by extension (letter case ignored).
#include <QString>
#include <QStringList>
#include <memory>

namespace fw {

class FileType {
public:
    QString Name;
    QString Extensions; // ".jpg;.jpeg", each with its dot
    QString MacType;
    QString MacCreator;
    QString MIMEType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;

    QStringList ExtensionList() const; // lower case, without dots
};

namespace FileTypeRegistry {
void Register(const std::shared_ptr<FileType> &type);
std::shared_ptr<FileType> Named(const QString &name);
// The extensions (lower case, no dots) of every registered type the list names.
QStringList ExtensionsFor(const QString &typeNames);
void Clear();
} // namespace FileTypeRegistry

} // namespace fw
