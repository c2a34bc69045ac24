// Files the batch cannot read are skipped and named in one message at its end; pictures that
// are valid but unusual are written.
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/BatchReport.h"
#include "tests/mainwindow/BatchFixture.h"
#include "tests/support/CmykTiff.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/ThreadCount.h"

#include <QRegularExpression>
#include <fcntl.h>
#include <unistd.h>

namespace {
using BatchBadFiles = BatchFixture;

// The names the message lists as not written, in order.
QStringList ListedFiles(const QString &message)
{
    QStringList names;
    // Multiline mode lets ^ match at the start of every line, so headings such as "6 files were
    // not written:" are passed over because they do not open with a quote. The dot does not match
    // a newline, so a name is taken from its own line only.
    const QRegularExpression line(QStringLiteral("^\"(.*)\": "), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(message); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

} // namespace

TEST_F(BatchBadFiles, EveryGoodPictureIsWrittenAndOneMessageNamesTheOthers)
{
    // The bytes of a complete PNG, from which truncated.png takes the first half. The picture is
    // removed again once it has been read, so only the bytes remain.
    const QByteArray png = [&] {
        const QString path = MakePicture("whole.png", 64, 48);
        const QByteArray bytes = ReadAll(path);
        QFile::remove(path);
        return bytes;
    }();
    struct Bad {
        QString name;
        std::function<void(const QString &path)> make;
        const char *reason; // a part of what the message says
    };
    // Each maker leaves its file in the source folder under the entry's name. The link points to a
    // file that does not exist, so opening it gives the system's "No such file or directory". The
    // last two are properly encoded pictures: one is refused for its width, the other for its
    // extension alone, although its content is JPEG.
    const std::vector<Bad> bad{
        {"empty.png", [&](const QString &) { MakeFile("empty.png", {}); }, "empty"},
        {"garbage.jpg", [&](const QString &) { MakeFile("garbage.jpg", "\xFF\xD8\xFF\xE0 not a picture"); },
         "damaged or not a picture"},
        {"truncated.png", [&](const QString &) { MakeFile("truncated.png", png.left(png.size() / 2)); },
         "damaged or not a picture"},
        {"gone.jpg", [&](const QString &path) { QFile::link(in + "/nowhere.jpg", path); },
         "cannot be read (No such file or directory)"},
        {"huge.png", [&](const QString &) { MakePicture("huge.png", 40000, 1); }, "40000 x 1 pixels"},
        {"photo.jpe", [&](const QString &) { MakePicture("photo.jpe", 20, 20, "jpeg"); }, "extension \"jpe\""},
    };
    // One name more than there are bad files, and already in sorted order, because Written() sorts
    // by name and is compared with this list directly.
    const QStringList good{"g1.jpg", "g2.png", "g3.gif", "g4.tif", "g5.bmp", "g6.tiff", "g7.jpg"};

    QStringList paths;
    // Good and bad alternate: g1, empty.png, g2, garbage.jpg and so on up to photo.jpe, with g7
    // added after the loop. Every bad file thus has a good one right before and right after it,
    // which shows that the batch carries on past each failure.
    for (size_t i = 0; i < bad.size(); ++i) {
        paths << MakePicture(good[qsizetype(i)], 30, 20, good[qsizetype(i)].endsWith("jpg") ? "jpeg" : QByteArray());
        const QString path = in + "/" + bad[i].name;
        bad[i].make(path);
        paths << path;
    }
    paths << MakePicture(good.last(), 30, 20, "jpeg");
    Drop(paths);

    // Written() includes hidden entries, so a temporary file left behind by a failed picture would
    // break this comparison too.
    EXPECT_EQ(Written(), good);
    ASSERT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join("\n---\n").toStdString();
    const QString message = dialogs->messages.first();
    QStringList badNames;
    for (const Bad &b : bad)
        badNames << b.name;
    EXPECT_EQ(ListedFiles(message).join(", ").toStdString(), badNames.join(", ").toStdString());
    for (const Bad &b : bad)
        EXPECT_TRUE(message.contains("\"" + b.name + "\": ") && message.contains(b.reason))
            << b.name.toStdString() << "\n"
            << message.toStdString();
    // The 6 is the number of entries in the table of bad files and has to change with it.
    EXPECT_TRUE(message.startsWith("6 files were not written:")) << message.toStdString();
    // The program goes on as it was: the window kept, the last picture shown.
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(Window1::Instance(), window);
    EXPECT_EQ(window->CvsPreview()->Backdrop(), window->p);
}

TEST_F(BatchBadFiles, ANamedPipeASocketOrADeviceNeverHoldsTheBatch)
{
    const SpecialFiles special(in);
    QStringList paths{MakePicture("p0.jpg", 30, 20, "jpeg")};
    QStringList photos{"p0.jpg"}, refused;
    for (const SpecialFile &file : special.All()) {
        // The list already holds p0.jpg, so numbering starts at 1 and each special file lies
        // between two photos. Written() sorts by name, so the expected order holds only up to p9:
        // p10.jpg would come before p2.jpg.
        const QString photo = QStringLiteral("p%1.jpg").arg(photos.size());
        paths << file.path << MakePicture(photo, 30, 20, "jpeg");
        photos << photo;
        refused << QFileInfo(file.path).fileName();
    }
    const int threads = ThreadCount();
    // Read ahead on a thread of its own while the picture before is written, and on the
    // window's thread.
    for (const bool overlap : {true, false}) {
        SCOPED_TRACE(overlap ? "read ahead" : "read in turn");
        BatchPipeline::Overlap = overlap;
        const auto drop = [&] { Drop(paths); };
        EXPECT_TRUE(EndsWithin(std::chrono::seconds(5), special.Pipe(), drop));
        // Overlap is static and this fixture's TearDown does not reset it, so it is put back
        // before the ASSERT below can leave the test early.
        BatchPipeline::Overlap = true;

        EXPECT_EQ(Written(), photos);
        ASSERT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join("\n---\n").toStdString();
        // Taking the message out empties the list, so the second pass can again expect exactly
        // one.
        const QString message = dialogs->messages.takeFirst();
        EXPECT_EQ(ListedFiles(message), refused) << message.toStdString();
        EXPECT_EQ(message.count(": it is not a file"), refused.size()) << message.toStdString();
        EXPECT_TRUE(window->IsOpen());
        // Nothing is left reading.
        EXPECT_EQ(ThreadCount(), threads);
        // The second pass must find none of these, or photos from the first would hide that it
        // wrote nothing.
        for (const QString &photo : photos)
            QFile::remove(out + "/" + photo);
    }
}

TEST_F(BatchBadFiles, ValidButUnusualPicturesAreWritten)
{
    // A file name whose bytes are not UTF-8, as a file manager sends it: percent-encoded.
    const QByteArray latin1Name = QByteArrayLiteral("caf\xE9.png");
    const QString named = MakePicture("named.png", 30, 20);
    // The file is renamed through the system call because the name has to reach the disk as the
    // raw byte E9, which is not valid UTF-8.
    ASSERT_EQ(::rename(QFile::encodeName(named).constData(), (QFile::encodeName(in) + "/" + latin1Name).constData()),
              0);
    WriteCmykTiff(in + "/cmyk.tif", 40, 30, PLANARCONFIG_CONTIG);
    WriteCmykTiff(in + "/planes.tif", 40, 30, PLANARCONFIG_SEPARATE);
    ASSERT_TRUE(QImage(in + "/cmyk.tif").isNull()) << "Qt reads these now: our own reading goes untested";

    QList<QUrl> urls;
    for (const QString &path : {MakePicture("strip.png", 1, 600), MakePicture("flat.png", 600, 1),
                                MakePicture("panorama.png", 12000, 20), in + "/cmyk.tif", in + "/planes.tif"})
        urls << QUrl::fromLocalFile(path);
    // fromLocalFile would encode the é as UTF-8, %C3%A9, and miss the file. Building the URL from
    // encoded text keeps the single byte %E9. The slashes of the folder are exempt from encoding
    // so that it stays a path.
    urls << QUrl::fromEncoded("file://" + QUrl::toPercentEncoding(in, "/") + "/caf%E9.png");
    DropUrls(urls);

    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("\n").toStdString();
    EXPECT_EQ(SizeOf(out + "/strip.png"), QSize(1, 600));
    EXPECT_EQ(SizeOf(out + "/flat.png"), QSize(600, 1));
    EXPECT_EQ(SizeOf(out + "/panorama.png"), QSize(12000, 20));
    // The name's bytes read as Latin-1 give the output a readable name.
    EXPECT_EQ(SizeOf(out + QString::fromUtf8("/caf\u00E9.png")), QSize(30, 20));
    for (const char *name : {"cmyk.tif", "planes.tif"}) {
        const QImage cmyk(out + "/" + name);
        ASSERT_EQ(cmyk.size(), QSize(40, 30)) << name;
        // One pixel near each side edge of the 40 x 30 picture, halfway down. The wide thresholds
        // leave room for differences in the ink conversion but not for swapped or missing inks.
        const QRgb cyan = cmyk.pixel(5, 15), magenta = cmyk.pixel(35, 15);
        EXPECT_TRUE(qRed(cyan) < 60 && qGreen(cyan) > 200 && qBlue(cyan) > 200) << name << std::hex << " " << cyan;
        EXPECT_TRUE(qRed(magenta) > 200 && qGreen(magenta) < 60 && qBlue(magenta) > 200)
            << name << std::hex << " " << magenta;
    }
}

TEST_F(BatchBadFiles, AThinPictureIsShownOnePixelAcross)
{
    window->CkbxPrepareOnly()->SetValue(true);
    Drop({MakePicture("strip.png", 1, 600)});
    // 1 x 600 fitted into 530 x 530 is 0.88 x 530: one column, in the middle.
    const QImage shown = window->p->Image();
    // Counts the opaque pixels along the middle row. Cutting 0.88 down to a whole number would
    // give a width of 0 and a count of 0.
    int opaque = 0;
    for (int x = 0; x < shown.width(); ++x)
        opaque += qAlpha(shown.pixel(x, 265)) == 255 ? 1 : 0;
    EXPECT_EQ(opaque, 1);
    EXPECT_EQ(qAlpha(shown.pixel(265, 265)), 255);
}

// The smaller ratio decides the fit. For 1000 x 500 in 40000 x 300 it is min(40, 0.6), which gives
// 600 x 300, so a huge typed width does no harm. In 40000 x 40000 it is min(40, 80), a width of
// 40000, and the picture is refused.
TEST_F(BatchBadFiles, TheTypedSizeBoundsTheFitNotThePicture)
{
    const QString source = MakePicture("wide.png", 1000, 500);
    window->CkbxSize()->SetValue(false);
    window->TfWidth()->SetText("40000");
    window->TfHeight()->SetText("300");
    Drop({source});
    EXPECT_EQ(SizeOf(out + "/wide.png"), QSize(600, 300));

    // A fitted size beyond the limit is told, not written.
    window->TfHeight()->SetText("40000");
    QFile::remove(out + "/wide.png");
    Drop({source});
    EXPECT_TRUE(Written().isEmpty());
    // The list is not cleared between the two drops, so a single message also shows that the first
    // drop raised none.
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(ListedFiles(dialogs->messages.first()).join(", ").toStdString(), "wide.png");
    EXPECT_TRUE(dialogs->messages.first().contains("40000 x 40000")) << dialogs->messages.first().toStdString();
}

TEST(BatchReport, ListsAFewThenCountsTheRest)
{
    BatchReport report;
    EXPECT_TRUE(report.IsEmpty());
    for (int i = 1; i <= BatchReport::ListedAtMost + 3; ++i)
        report.NotWritten(QStringLiteral("f%1.png").arg(i), "why");
    report.Unstamped("s.jpg", "ExifTool could not be started");
    // Reported last but expected first: the order of the message's sections does not follow the
    // order of the calls.
    report.Stopped("Writing stopped at \"x.png\".");
    const QStringList lines = report.Message().split('\n');
    // 17 lines: the stop, a separator, a heading, ten names, "and 3 more.", a separator, a heading
    // and one picture. The heading counts all 13 files, not just the ten listed. These numbers
    // rest on ListedAtMost being 10.
    ASSERT_EQ(lines.size(), 17) << report.Message().toStdString();
    EXPECT_EQ(lines[0], "Writing stopped at \"x.png\".");
    EXPECT_EQ(lines[2], "13 files were not written:");
    EXPECT_EQ(lines[3], "\"f1.png\": why");
    EXPECT_EQ(lines[12], "\"f10.png\": why");
    EXPECT_EQ(lines[13], "and 3 more.");
    EXPECT_EQ(lines[15], "1 picture was written without the copyright notice:");
    EXPECT_EQ(lines[16], "\"s.jpg\": ExifTool could not be started");
}
