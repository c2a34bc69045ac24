/*
 * Exercises two Module1 calls: Extension, which forms a file name without touching the disk, and
 * SaveRGB, which writes a picture as TIFF. Results are judged twice, by what lies in a temporary
 * folder and by the lines a log capture collected. The capture has to exist before the call under
 * test, since its constructor starts the collecting.
 */
#include "app/Module1Output.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SamplePictures.h"
#include "tests/support/WriterTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Captures the debug log for one test.
class LogCapture {
public:
    LogCapture() { fw::System::StartLogCapture(); }
    ~LogCapture() { fw::System::StopLogCapture(); }
    // Empties the capture as it reads it: the Extension test calls this after each case and
    // expects exactly one line back.
    QStringList Take() { return fw::System::TakeLogCapture(); }
};
} // namespace

TEST(Extension, ReplacesEverythingFromTheFirstDotAndLogsTheNewName)
{
    struct Case {
        const char *name, *extension, *result, *log;
    };
    // In holiday.2019.final.tif only holiday survives the cut before .png is added; scan has no
    // dot and is logged with the other prefix.
    const Case cases[] = {
        {"photo.png", "jpeg", "photo.jpeg", "ext photo.jpeg"},
        {"holiday.2019.final.tif", "png", "holiday.png", "ext holiday.png"},
        {"photo.", "tiff", "photo.tiff", "ext photo.tiff"},
        {".png", "gif", ".gif", "ext .gif"},
        {"scan", "bmp", "scan.bmp", "pas d'ext scan.bmp"},
        {"-dash é.JPG", "tiff", "-dash é.tiff", "ext -dash é.tiff"},
    };
    QTemporaryDir folder; // the files are never made: Extension only forms names
    LogCapture log;
    for (const Case &c : cases) {
        const auto file = std::make_shared<fw::FolderItem>(folder.filePath(QString::fromUtf8(c.name)));
        const fw::FolderItemRef result = Module1::Extension(file, QString::fromLatin1(c.extension));
        EXPECT_EQ(result->NativePath(), folder.filePath(QString::fromUtf8(c.result))) << c.name;
        EXPECT_EQ(log.Take(), QStringList(QString::fromUtf8(c.log))) << c.name;
    }
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
    EXPECT_THROW(Module1::Extension(nullptr, "png"), fw::NilObjectException);
    EXPECT_TRUE(log.Take().isEmpty());
}

TEST(SaveRGB, WritesTheTiffAndLogsItsName)
{
    QTemporaryDir folder;
    const auto file = std::make_shared<fw::FolderItem>(folder.filePath("out.tiff"));
    LogCapture log;
    Module1::SaveRGB(PhotoLikePicture(30, 20), file, 0);
    EXPECT_EQ(log.Take(), QStringList("Wrote tiff file out.tiff"));
    EXPECT_EQ(MimeTypeOf(file->NativePath()), "image/tiff");
}

TEST(SaveRGB, WritesAndLogsNothingWhenTheFileCannotBeMade)
{
    QTemporaryDir folder;
    MakeFileAt(folder.filePath("plain"));
    LogCapture log;
    Module1::SaveRGB(PhotoLikePicture(30, 20), nullptr, 0);
    // Here plain is a regular file, so plain/x.tiff has no folder to be created in.
    Module1::SaveRGB(PhotoLikePicture(30, 20), std::make_shared<fw::FolderItem>(folder.filePath("plain/x.tiff")), 0);
    EXPECT_TRUE(log.Take().isEmpty());
    EXPECT_EQ(FilesIn(folder.path()), QStringList("plain"));
}

TEST(SaveRGB, FailedWriteIsLoggedAndLeavesNoFile)
{
    QTemporaryDir folder;
    LogCapture log;
    {
        // The inner block ends the limit before the next save, so the null picture fails by
        // itself. Raw 300 x 300 pixels at three bytes come to 270,000, well above 32,768.
        const FileSizeLimit limit(32 * 1024);
        Module1::SaveRGB(PhotoLikePicture(300, 300), std::make_shared<fw::FolderItem>(folder.filePath("big.tiff")), 0);
    }
    Module1::SaveRGB(nullptr, std::make_shared<fw::FolderItem>(folder.filePath("none.tiff")), 0);
    const QStringList lines = log.Take();
    ASSERT_FALSE(lines.isEmpty());
    // Only lines with the words "tiff file" are compared, so other log output from the failures
    // does not matter.
    EXPECT_EQ(lines.filter("tiff file").join('|'),
              "Failed to write tiff file big.tiff|Failed to write tiff file none.tiff");
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
}
