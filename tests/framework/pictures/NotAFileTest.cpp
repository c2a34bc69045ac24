// A named pipe, a socket or a device behind a picture's name is refused at once, as a file that
// cannot be read: opening never waits on one.
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/RegularFile.h"
#include "framework/pictures/Picture.h"
#include "framework/pictures/TiffReading.h"
#include "tests/support/CmykTiff.h"
#include "tests/support/NonRegularFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SpecialFiles, OpeningOneAsAPictureIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const SpecialFiles special(dir.path());
    for (const SpecialFile &file : special.All()) {
        SCOPED_TRACE(file.kind);
        const auto open = [&] {
            try {
                fw::Picture::Open(fw::FolderItem(file.path));
                ADD_FAILURE() << "opened";
            } catch (const fw::IOException &error) {
                // A reason that follows the file's name in the batch's report.
                EXPECT_EQ(error.Message, "it is not a file");
            }
        };
        EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), special.Pipe(), open));
    }
}

TEST(SpecialFiles, ATiffForLibtiffIsReadFromTheFileOpenedNotFromItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("cmyk.tif");
    WriteCmykTiff(path, 40, 30, PLANARCONFIG_CONTIG);
    const fw::RegularFile opened{fw::FolderItem(path)};
    // Qt's reader has read some of it before it gives up.
    char head[16];
    ASSERT_EQ(::read(opened.Descriptor(), head, sizeof head), ssize_t(sizeof head));
    // Meanwhile the name has come to lead to a named pipe.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);

    QImage image;
    const auto read = [&] {
        image = fw::ReadTiffAsRGBA(opened.Descriptor(), QFile::encodeName(path), qint64(1) << 30);
    };
    EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), path, read));
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixel(5, 15), qRgb(0, 255, 255)); // cyan on the left
}
