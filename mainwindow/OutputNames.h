#pragma once
// The output names one batch has written, so that two of its sources that map to one name (a.png
// and a.jpg written as JPEG, or one name from two folders) do not overwrite each other: the
// later one gets the first free name "a 2.jpeg", "a 3.jpeg", ...
#include "framework/core/FolderItem.h"

#include <QString>
#include <set>

class OutputNames {
public:
    // The name itself when this batch has not written it into the folder yet; otherwise the
    // first numbered form that the batch has not written. Files of earlier batches are replaced
    // as same-named outputs always are, so the same drop gives the same names again.
    QString Free(const fw::FolderItem &folder, const QString &name) const;
    void Written(const fw::FolderItem &folder, const QString &name);

    // "a.jpeg" numbered n: "a n.jpeg" (the number goes before the last extension).
    static QString Numbered(const QString &name, int n);

private:
    static QString Key(const fw::FolderItem &folder, const QString &name);
    std::set<QString> written_;
};
