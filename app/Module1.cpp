/*
 * Keeps the settings in one shared dictionary and moves them between memory and a text file.
 * Loading and saving go through the same folder helper, which makes the folder on demand. Both do
 * nothing while the dictionary is nil, so it must be created before the first load.
 */
#include "app/Module1.h"

#include "framework/controls/Dialogs.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TextStreams.h"

#include <QStringList>

namespace Module1 {

fw::Ref<fw::Dictionary> Diko;

QString Tab() { return QStringLiteral("\t"); }

namespace {
// Only the three characters together part a key from its value, so a tab inside a compound key or
// a lone ";" does not split an entry.
QString Separator() { return Tab() + QStringLiteral(";") + Tab(); }

// The program's folder, created when missing; nil when it cannot be had.
fw::FolderItemRef EnsureProgramFolder()
{
    fw::FolderItemRef folder = ProgramFolder();
    if (!folder)
        return nullptr;
    if (!folder->Exists()) {
        try {
            folder->CreateAsFolder();
        } catch (const fw::IOException &) {
            return nullptr;
        }
    }
    // A plain file that has taken the folder's name also counts as no folder, so callers need only
    // the nil test.
    return folder->IsFolder() ? folder : nullptr;
}
} // namespace

fw::FolderItemRef ProgramFolder()
{
    fw::FolderItemRef data = fw::SpecialFolder::ApplicationData();
    return data ? data->Child(BundleIdentifier) : nullptr;
}

void LoadDiko()
{
    fw::FolderItemRef folder = EnsureProgramFolder();
    if (!folder || !Diko)
        return;
    fw::FolderItemRef file = folder->Child(SettingsFileName);
    if (!file->Exists())
        return;

    // Stays empty when opening or reading throws. An empty text splits into one empty piece, and
    // the loop below then runs zero times.
    QString text;
    try {
        auto stream = fw::TextInputStream::Open(*file);
        text = stream->ReadAll();
        stream->Close();
    } catch (const fw::IOException &) {
        fw::MsgBox(QStringLiteral("Error accessing the registered fonts data."));
    }

    // The writer ends every entry with a line end, so the last piece is the empty rest.
    const QStringList pieces = text.split(QLatin1Char('\n'));
    const QString separator = Separator();
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        QString piece = pieces[i];
        // A file whose line ends were turned into CRLF still loads.
        if (piece.endsWith(QLatin1Char('\r')))
            piece.chop(1);
        // Blank lines and lines without the separator are passed over; they would have no parts[1]
        // to read.
        if (!piece.contains(separator))
            continue;
        const QStringList parts = piece.split(separator);
        Diko->SetValue(parts[0], parts[1]);
    }
}

void SaveDiko()
{
    if (!Diko)
        return;
    fw::FolderItemRef folder = EnsureProgramFolder();
    if (!folder)
        return;
    auto stream = fw::TextOutputStream::Create(*folder->Child(SettingsFileName));
    // Keys and values are paired by index below, which relies on both lists having the same order.
    const QStringList keys = Diko->Keys();
    const QStringList values = Diko->Values();
    for (qsizetype i = 0; i < keys.size(); ++i)
        stream->WriteLine(keys[i] + Separator() + values[i]);
    stream->Close();
}

} // namespace Module1
