#pragma once
// How one argument crosses to ExifTool's argument file ("-@ -"): one line an argument, in the
// simplest form that carries its bytes unchanged.
//   plain line   the bytes as they are (one blank more after "=" when the value begins with one,
//                since the tool takes one away);
//   C string     "#[CSTR]" and the bytes with \n, \r and \\ escaped, for a line end the plain
//                form cannot carry ("$" and "@" gain a backslash there, with no escape back);
//   value file   "-TAG<=FILE" for a "-TAG=VALUE" that neither form carries: the tool reads the
//                value whole from a temporary file of ours.
#include "framework/core/AtomicFile.h"
#include "framework/core/FolderItem.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

namespace ExifToolArguments {

// The argument as a plain line or a C-string line, line end included; nullopt when neither
// carries it.
std::optional<QByteArray> Line(const QByteArray &argument);

// The value files of one command: removed when the command is done, and by the next start of a
// batch's tool when a killed run left them (see AtomicFile::RemoveStale on ValueFolder()).
using ValueFiles = std::vector<std::unique_ptr<fw::AtomicFile>>;
// "-TAG=VALUE" as "-TAG<=FILE", the value written into a new file kept in `files`; nullopt when
// the argument is no assignment or no file can carry it (there is no ValueFolder()).
std::optional<QByteArray> ValueFileLine(const QByteArray &argument, ValueFiles &files);
// Where value files are made, and the other files of our own that the tool is given (its
// warm-up's): the tool's next start removes those that a killed run left. The temporary folder;
// nil when there is none, and then no such file is made anywhere.
fw::FolderItemRef ValueFolder();

} // namespace ExifToolArguments
