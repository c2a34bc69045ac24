/*
 * Builds file types from a constant table, keeps them in a static array and registers them with
 * the framework. Position ties the parts together: row i fills member i, and the accessors return
 * members by fixed index. Until Initialize has run, they return null pointers.
 */
#include "app/FileTypes1.h"

#include <array>

namespace FileTypes1 {
namespace {

// The extensions are one string, each with its dot and parted by semicolons. An extension does not
// identify a row: ".png" stands in two of them.
struct TypeRow {
    const char *name;
    const char *extensions;
    const char *macType;
    const char *macCreator;
    const char *uti;
    const char *conformsTo;
};

// One row a member, in the order they are made and in which All() names them.
constexpr std::array<TypeRow, 7> Rows{{
    {"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", "public.jpeg", "public.image"},
    {"image/png", ".png", "PNGf", "ogle", "public.png", "public.image"},
    {"image/gif", ".gif", "GIFf", "prvw", "com.compuserve.gif", ""},
    {"image/tiff", ".jfx;.tif;.tiff", "TIFF", "????", "public.tiff", ""},
    {"image/x-bmp", ".bmp;.dib", "BMPf", "ogle", "com.microsoft.bmp", ""},
    {"image/x-png", ".png", "PNGf", "ogle", "public.png", ""},
    {"image/x-tiff", ".tif;.tiff", "TIFF", "ogle", "", ""},
}};

std::array<std::shared_ptr<fw::FileType>, 7> &Members()
{
    static std::array<std::shared_ptr<fw::FileType>, 7> members;
    return members;
}
} // namespace

void Initialize()
{
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TypeRow &row = Rows[i];
        auto type = std::make_shared<fw::FileType>();
        type->Name = QString::fromLatin1(row.name);
        type->Extensions = QString::fromLatin1(row.extensions);
        type->MacType = QString::fromLatin1(row.macType);
        type->MacCreator = QString::fromLatin1(row.macCreator);
        type->MIMEType = QString();
        type->Imported = true;
        type->ConformsTo = QString::fromLatin1(row.conformsTo);
        type->UTI = QString::fromLatin1(row.uti);
        // A second Initialize would put new objects here and register those too; pointers handed
        // out before would still hold the old ones.
        Members()[i] = type;
        fw::FileTypeRegistry::Register(type);
    }
}

std::shared_ptr<fw::FileType> Jpeg() { return Members()[0]; }
std::shared_ptr<fw::FileType> Png() { return Members()[1]; }
std::shared_ptr<fw::FileType> ImageGif() { return Members()[2]; }
std::shared_ptr<fw::FileType> ImageTiff() { return Members()[3]; }
std::shared_ptr<fw::FileType> ImageXBmp() { return Members()[4]; }
std::shared_ptr<fw::FileType> ImageXPng() { return Members()[5]; }
std::shared_ptr<fw::FileType> ImageXTiff() { return Members()[6]; }

// Written out, not built from the rows: a row added, renamed or moved must be changed here too,
// and in the accessors' indexes.
QString All()
{
    return QStringLiteral("image/jpeg;image/png;image/gif;image/tiff;image/x-bmp;image/x-png;image/x-tiff");
}

} // namespace FileTypes1
