/*
 * Collects a batch's problems in four groups of finished lines and joins them into one text. Each
 * recording call appends to its own group in the order the calls come. Message only reads the
 * groups, so asking for it changes nothing, and a group without lines adds no heading.
 */
#include "mainwindow/BatchReport.h"

namespace {
QString Listed(const QString &heading, const QStringList &lines)
{
    QString text = heading;
    for (qsizetype i = 0; i < lines.size() && i < BatchReport::ListedAtMost; ++i)
        text += QStringLiteral("\n") + lines[i];
    // The heading's count comes from the whole list, so a cut list still tells the full number: 12
    // lines show ten, then "and 2 more."
    if (lines.size() > BatchReport::ListedAtMost)
        text += QStringLiteral("\nand %1 more.").arg(lines.size() - BatchReport::ListedAtMost);
    return text;
}
} // namespace

void BatchReport::NotWritten(const QString &file, const QString &reason)
{
    // The bare name goes in beside the worded line, so both lists keep the same length and order.
    notWrittenFiles_ << file;
    notWritten_ << QStringLiteral("\"") + file + QStringLiteral("\": ") + reason;
}

void BatchReport::Unstamped(const QString &file, const QString &problem)
{
    unstamped_ << QStringLiteral("\"") + file + QStringLiteral("\": ") + problem;
}

void BatchReport::Unmarked(const QString &file, const QString &problem)
{
    unmarked_ << QStringLiteral("\"") + file + QStringLiteral("\": ") + problem;
}

void BatchReport::Stopped(const QString &text)
{
    // Compared by exact text: the same reason from two drops shows once, while texts naming
    // different pictures both stay.
    if (!stopped_.contains(text))
        stopped_ << text;
}

QString BatchReport::Message() const
{
    QStringList parts;
    // These go in whole, without the limit that Listed sets.
    parts << stopped_;
    if (!notWritten_.isEmpty())
        parts << Listed(notWritten_.size() == 1 ? QStringLiteral("1 file was not written:")
                                                : QStringLiteral("%1 files were not written:").arg(notWritten_.size()),
                        notWritten_);
    if (!unstamped_.isEmpty())
        parts << Listed(
            unstamped_.size() == 1
                ? QStringLiteral("1 picture was written without the copyright notice:")
                : QStringLiteral("%1 pictures were written without the copyright notice:").arg(unstamped_.size()),
            unstamped_);
    if (!unmarked_.isEmpty())
        parts << Listed(unmarked_.size() == 1
                            ? QStringLiteral("1 picture carries the copyright notice, but not the marks that say it "
                                             "is protected (copyright status, marked):")
                            : QStringLiteral("%1 pictures carry the copyright notice, but not the marks that say they "
                                             "are protected (copyright status, marked):")
                                  .arg(unmarked_.size()),
                        unmarked_);
    return parts.join(QStringLiteral("\n\n"));
}
