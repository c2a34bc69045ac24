/*
 * Holds the registered file types in one process-wide list and answers which extensions a list of
 * type names covers. ExtensionsFor looks each name up with Named and merges the results of
 * ExtensionList, without duplicates and in the order found.
 */
#include "framework/core/FileType.h"

#include <vector>

namespace fw {

QStringList FileType::ExtensionList() const
{
    QStringList out;
    // ".JPG; jpg;.jpeg" gives "jpg" and "jpeg": the second part equals the first once trimmed and
    // lowered.
    for (QString ext : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        ext = ext.trimmed().toLower();
        if (ext.startsWith(QLatin1Char('.')))
            ext.remove(0, 1);
        if (!ext.isEmpty() && !out.contains(ext))
            out.append(ext);
    }
    return out;
}

namespace FileTypeRegistry {
namespace {
std::vector<std::shared_ptr<FileType>> &Types()
{
    static std::vector<std::shared_ptr<FileType>> types;
    return types;
}
} // namespace

void Register(const std::shared_ptr<FileType> &type)
{
    for (auto &existing : Types()) {
        if (existing->Name == type->Name) {
            // The new type takes the old one's place in the list; callers that hold the old one
            // keep it alive.
            existing = type;
            return;
        }
    }
    Types().push_back(type);
}

std::shared_ptr<FileType> Named(const QString &name)
{
    for (const auto &type : Types())
        if (type->Name.compare(name, Qt::CaseInsensitive) == 0)
            return type;
    return nullptr;
}

QStringList ExtensionsFor(const QString &typeNames)
{
    QStringList out;
    // Names that no registered type bears add nothing.
    for (const QString &name : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (auto type = Named(name.trimmed()))
            for (const QString &ext : type->ExtensionList())
                if (!out.contains(ext))
                    out.append(ext);
    return out;
}

void Clear() { Types().clear(); }
} // namespace FileTypeRegistry

} // namespace fw
