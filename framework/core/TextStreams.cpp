/*
 * Reads and writes whole text files through memory. Open loads all the bytes at once and ReadAll
 * decodes them later; on the way out, text gathers in a buffer that only Close hands to the file.
 */
#include "framework/core/TextStreams.h"

#include "framework/core/Exceptions.h"
#include "framework/core/RegularFile.h"

namespace fw {

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem &file)
{
    auto stream = std::make_unique<TextInputStream>();
    try {
        stream->bytes_ = RegularFile(file).ReadAll();
    } catch (const IOException &error) {
        // Thrown anew to put the path in front of the message; the error number is kept.
        throw IOException(QStringLiteral("Cannot read ") + file.NativePath() + QStringLiteral(": ") + error.Message,
                          error.ErrorNumber);
    }
    return stream;
}

QString TextInputStream::ReadAll()
{
    // The text is given once: a second call returns an empty string.
    if (read_)
        return {};
    read_ = true;
    return QString::fromUtf8(bytes_);
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem &file)
{
    if (file.IsFolder())
        throw IOException(QStringLiteral("A folder stands in place of ") + file.NativePath());
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(file.NativePath()));
}

void TextOutputStream::Write(const QString &text) { buffer_.append(text.toUtf8()); }
void TextOutputStream::WriteLine(const QString &text) { Write(text + Delimiter); }

void TextOutputStream::Close()
{
    file_.Write(buffer_);
    file_.Commit();
}

} // namespace fw
