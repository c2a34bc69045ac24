/*
 * Saves pictures as PNG, JPEG and BMP through Picture::Save and reads the files back with Qt to
 * check format, size, colours and transparency. The Formats table drives the tests that apply to
 * all three formats, so a new format is covered by adding a row. Other tests cover replacing a
 * file and failed saves, where the folder's listing must show nothing beyond what the test put
 * there.
 */
#include "framework/core/Exceptions.h"
#include "framework/pictures/Picture.h"
#include "tests/support/SamplePictures.h"
#include "tests/support/WriterTestSupport.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct FormatCase {
    int format;
    const char *fileName;
    QByteArray detected;  // what Qt recognises from the content
    const char *mimeType; // what `file` names it
    bool keepsAlpha;
};

// The last column decides which branch the transparency test takes: PNG must give back alpha 0,
// the other two must show white.
const FormatCase Formats[] = {
    {fw::Picture::SaveAsPNG, "out.png", "png", "image/png", true},
    {fw::Picture::SaveAsJPEG, "out.jpeg", "jpeg", "image/jpeg", false},
    {fw::Picture::SaveAsWindowsBMP, "out.bmp", "bmp", "image/bmp", false},
};
} // namespace

TEST(PictureSave, EachFormatReadsBackWithItsSizeAndFormat)
{
    QTemporaryDir folder;
    const fw::PictureRef picture = PhotoLikePicture(321, 123);
    for (const FormatCase &c : Formats) {
        const fw::FolderItemRef file = FileIn(folder, QString::fromLatin1(c.fileName));
        picture->Save(file, c.format);
        QImageReader reader(file->NativePath());
        EXPECT_EQ(reader.format(), c.detected) << c.fileName;
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), QSize(321, 123)) << c.fileName;
        EXPECT_EQ(PermissionsOf(file->NativePath()), UsualPermissions()) << c.fileName;
        const QString mime = MimeTypeOf(file->NativePath());
        // Type databases differ in their name for BMP, so both are accepted and the table's entry
        // is not used for it.
        if (c.format == fw::Picture::SaveAsWindowsBMP)
            EXPECT_TRUE(mime == "image/bmp" || mime == "image/x-ms-bmp") << mime.toStdString();
        else
            EXPECT_EQ(mime, QString::fromLatin1(c.mimeType));
        // JPEG is lossy: a sample pixel stays close.
        const QRgb want = picture->Image().pixel(160, 60), got = back.pixel(160, 60);
        // The margin of 24 levels is meant for JPEG; the same limit simply applies to the other
        // formats as well.
        EXPECT_NEAR(qRed(got), qRed(want), 24) << c.fileName;
        EXPECT_NEAR(qGreen(got), qGreen(want), 24) << c.fileName;
    }
    // The list is in name order, not in the order the files were saved, and a leftover temporary
    // file would make it differ.
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"out.bmp", "out.jpeg", "out.png"}));
}

TEST(PictureSave, TransparentAreasBecomeWhiteWhereTheFormatHasNoAlpha)
{
    QTemporaryDir folder;
    const fw::PictureRef picture = HalfTransparentPicture(40, 20);
    for (const FormatCase &c : Formats) {
        const fw::FolderItemRef file = FileIn(folder, QString::fromLatin1(c.fileName));
        picture->Save(file, c.format);
        const QImage back(file->NativePath());
        // Both samples lie well away from the middle of the 40 columns, where red meets
        // transparent and JPEG would blur the two together. The limits below are loose for the
        // same lossy format.
        const QRgb opaque = back.pixel(5, 10), clear = back.pixel(35, 10);
        EXPECT_GT(qRed(opaque), 200) << c.fileName;
        EXPECT_LT(qGreen(opaque), 60) << c.fileName;
        if (c.keepsAlpha) {
            EXPECT_EQ(qAlpha(clear), 0) << c.fileName;
        } else {
            EXPECT_GE(qRed(clear), 250) << c.fileName;
            EXPECT_GE(qGreen(clear), 250) << c.fileName;
            EXPECT_GE(qBlue(clear), 250) << c.fileName;
        }
    }
}

TEST(PictureSave, WhiteTransparentFlagShowsAsAlphaInPng)
{
    QTemporaryDir folder;
    fw::Picture picture(10, 10, 32); // white
    // The one pixel that is not white: it must stay opaque while the white around it turns
    // transparent. The comparison below includes alpha, since qRgb sets it to 255.
    picture.Image().setPixel(0, 0, qRgb(0, 0, 255));
    picture.Transparent = 1;
    const fw::FolderItemRef file = FileIn(folder, "flag.png");
    picture.Save(file, fw::Picture::SaveAsPNG);
    const QImage back(file->NativePath());
    EXPECT_EQ(qAlpha(back.pixel(5, 5)), 0);
    EXPECT_EQ(back.pixel(0, 0), qRgb(0, 0, 255));
}

TEST(PictureSave, ReplacesAnExistingFileWhole)
{
    QTemporaryDir folder;
    const fw::FolderItemRef file = FileIn(folder, "again.png");
    // The larger picture goes first, so the second save has to replace a longer file with a
    // shorter one; the size read back must be that of the second.
    PhotoLikePicture(300, 300)->Save(file, fw::Picture::SaveAsPNG);
    PhotoLikePicture(20, 10)->Save(file, fw::Picture::SaveAsPNG);
    EXPECT_EQ(QImage(file->NativePath()).size(), QSize(20, 10));
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"again.png"}));
}

TEST(PictureSave, FailuresBecomeTheFrameworkExceptionsAndLeaveNothing)
{
    QTemporaryDir folder;
    const fw::PictureRef picture = PhotoLikePicture(8, 8);
    EXPECT_THROW(picture->Save(nullptr, fw::Picture::SaveAsPNG), fw::NilObjectException);
    // 42 matches no format in the table. The listing at the end also shows that x.gif was not
    // created.
    EXPECT_THROW(picture->Save(FileIn(folder, "x.gif"), 42), fw::UnsupportedFormatException);

    // The parent is a regular file.
    MakeFileAt(folder.filePath("plain"));
    EXPECT_THROW(picture->Save(FileIn(folder, "plain/x.png"), fw::Picture::SaveAsPNG), fw::IOException);

    // A folder stands where the file should go: it stays, and no temporary file is left.
    QDir(folder.path()).mkdir("taken.jpeg");
    // Gives the folder some content, so the last check can tell that it was kept and not emptied
    // or recreated.
    QFile(folder.filePath("taken.jpeg/inside")).open(QIODevice::WriteOnly);
    EXPECT_THROW(picture->Save(FileIn(folder, "taken.jpeg"), fw::Picture::SaveAsJPEG), fw::IOException);
    EXPECT_EQ(FilesIn(folder.path()), QStringList({"plain", "taken.jpeg"}));
    EXPECT_EQ(FilesIn(folder.filePath("taken.jpeg")), QStringList({"inside"}));
}
