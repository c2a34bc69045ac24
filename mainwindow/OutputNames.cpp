/*
 * Remembers each written name together with its folder and searches for one not yet taken. Free
 * reserves nothing: until Written records a name, asking again gives the same one.
 */
#include "mainwindow/OutputNames.h"

QString OutputNames::Numbered(const QString &name, int n)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name that is all extension (".png") or has none takes the number at its end.
    if (dot <= 0)
        return name + QStringLiteral(" %1").arg(n);
    return name.left(dot) + QStringLiteral(" %1").arg(n) + name.mid(dot);
}

QString OutputNames::Key(const fw::FolderItem &folder, const QString &name)
{
    return folder.CanonicalPath() + QLatin1Char('/') + name;
}

QString OutputNames::Free(const fw::FolderItem &folder, const QString &name) const
{
    if (!written_.count(Key(folder, name)))
        return name;
    // With "a.jpeg" and "a 2.jpeg" written, n stops at 3 and "a 3.jpeg" is returned.
    for (int n = 2;; ++n) {
        const QString candidate = Numbered(name, n);
        if (!written_.count(Key(folder, candidate)))
            return candidate;
    }
}

void OutputNames::Written(const fw::FolderItem &folder, const QString &name) { written_.insert(Key(folder, name)); }
