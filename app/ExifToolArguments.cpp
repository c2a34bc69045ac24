#include "app/ExifToolArguments.h"

#include "framework/core/Exceptions.h"

#include <QFile>
#include <QRegularExpression>

namespace ExifToolArguments {
namespace {

bool IsPerlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The regular expressions below look at bytes: Latin-1 maps each byte to one character and back.
QString AsLatin1(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

// The tool reads a plain line with its leading blanks and its trailing line-end characters
// removed, blanks before "=" and one blank after it removed in "-tag = value", and takes a line
// that is empty or begins with "#" for a comment. True when it reads `line` as it is.
bool ReadsAsItIs(const QByteArray &line)
{
    if (line.isEmpty() || line.contains('\n') || line.endsWith('\r') || IsPerlSpace(line.front()) ||
        line.front() == '#')
        return false;
    static const QRegularExpression assignment(QStringLiteral("^(-[-:\\w]+#?)\\s*([-+<]?=) ?"));
    const QRegularExpressionMatch match = assignment.match(AsLatin1(line));
    return !match.hasMatch() || match.capturedLength(0) == match.capturedLength(1) + match.capturedLength(2);
}

std::optional<QByteArray> PlainLine(const QByteArray &argument)
{
    if (ReadsAsItIs(argument))
        return argument + '\n';
    static const QRegularExpression assignment(QStringLiteral("^-[-:\\w]+#?[-+<]?= "));
    const QRegularExpressionMatch match = assignment.match(AsLatin1(argument));
    if (!match.hasMatch())
        return std::nullopt;
    QByteArray line = argument;
    line.insert(match.capturedLength(0), ' ');
    if (line.contains('\n') || line.endsWith('\r'))
        return std::nullopt;
    return line + '\n';
}

std::optional<QByteArray> CStringLine(const QByteArray &argument)
{
    if (argument.contains('$') || argument.contains('@'))
        return std::nullopt;
    QByteArray line = QByteArrayLiteral("#[CSTR]");
    for (const char c : argument) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
    return line + '\n';
}

} // namespace

std::optional<QByteArray> Line(const QByteArray &argument)
{
    if (std::optional<QByteArray> line = PlainLine(argument))
        return line;
    return CStringLine(argument);
}

fw::FolderItemRef ValueFolder() { return fw::SpecialFolder::Temporary(); }

std::optional<QByteArray> ValueFileLine(const QByteArray &argument, ValueFiles &files)
{
    static const QRegularExpression assignment(QStringLiteral("^(-[-:\\w]+)=(.*)$"),
                                               QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = assignment.match(AsLatin1(argument));
    const fw::FolderItemRef folder = ValueFolder();
    if (!match.hasMatch() || !folder)
        return std::nullopt;
    std::unique_ptr<fw::AtomicFile> file;
    try {
        // Never committed: a temporary file of our own kind, so that one a killed run leaves is
        // known as stale and removed.
        file = std::make_unique<fw::AtomicFile>(folder->Child(QStringLiteral("stampella-value"))->NativePath());
        file->Write(argument.mid(match.capturedStart(2)));
    } catch (const fw::IOException &) {
        return std::nullopt;
    }
    // The tool takes "%" in a file name for a part of its own name patterns.
    const QByteArray line = match.captured(1).toLatin1() + "<=" + QFile::encodeName(file->TempPath());
    if (line.contains('%') || !ReadsAsItIs(line))
        return std::nullopt;
    files.push_back(std::move(file));
    return line + '\n';
}

} // namespace ExifToolArguments
