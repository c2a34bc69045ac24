/*
 * Matches control names against the layout control's list texts; a line end in the text decides
 * whether entries are sought in the name or the name in the text.
 */
#include "scalewise/NameLists.h"

#include <QStringList>

namespace namelist {
namespace {

const QString EndOfLine = QStringLiteral("\n");

bool Occurs(const QString &sought, const QString &in)
{
    // QString finds an empty string in every text, so without the first test a blank line in a
    // list would match every control.
    return !sought.isEmpty() && in.contains(sought, Qt::CaseInsensitive);
}

bool AnEntryOccursIn(const QString &list, const QString &name)
{
    const QStringList pieces = list.split(EndOfLine);
    // The bound leaves out the last piece: "Bvl\nLbl" splits in two and only "Bvl" is tried.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        if (Occurs(pieces[i], name))
            return true;
    return false;
}

} // namespace

bool Names(const QString &list, const QString &name)
{
    if (list.contains(EndOfLine))
        return AnEntryOccursIn(list, name);
    return Occurs(name, list);
}

bool Ignores(const QString &list, const QString &name)
{
    return (list.contains(EndOfLine) && AnEntryOccursIn(list, name)) || Occurs(name, list);
}

} // namespace namelist
