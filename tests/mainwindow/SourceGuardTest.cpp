// A source is known by its device and inode too, not by its path alone: a hard link to it in
// the save folder, under the name its output would take, is the source itself.
#include "mainwindow/BatchPipeline.h"
#include "tests/mainwindow/BatchFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {
class SourceGuardLinks : public BatchFixture {};

ino_t InodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TEST_F(SourceGuardLinks, ASourceHardLinkedIntoTheSaveFolderStopsTheBatchAndStaysLinked)
{
    const QString other = MakePicture("a.png", 30, 20);
    const QString source = MakePicture("s.png", 40, 30);
    const QByteArray bytes = ReadAll(source);
    const QString link = out + "/s.png";
    ASSERT_EQ(::link(source.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);

    Drop({other, source});
    EXPECT_EQ(dialogs->messages, QStringList{BatchPipeline::SameFolderMessage()});
    EXPECT_EQ(Written(), QStringList({"a.png", "s.png"})) << "the picture before it is written, nothing after";
    EXPECT_EQ(ReadAll(source), bytes);
    EXPECT_EQ(InodeOf(link), InodeOf(source)) << "the link is not replaced by an output";
}
