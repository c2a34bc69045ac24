// Drops made while a batch runs wait their turn in its queue, in the order dropped; what the batch
// guards while it runs events (the window, the stamping, the tool) holds for every picture.
#include "app/ExifToolSession.h"
#include "app/Pathery.h"
#include "framework/core/Bundle.h"
#include "framework/core/Text.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/OutputWriting.h"
#include "tests/mainwindow/BatchFixture.h"
#include "tests/support/ExifToolStandIn.h"

#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

class BatchQueue : public BatchFixture {
protected:
    void TearDown() override
    {
        BatchPipeline::Overlap = true;
        OutputWriting::Seams::SetBeforeEncoding(nullptr);
        ExifToolSession::EndShared();
        fw::Bundle::SetResourcePathProvider(nullptr);
        Pathery::Forget();
        BatchFixture::TearDown();
    }

    // Every encode takes this long; `encoding` tells whether one is under way.
    void SlowEncodes(std::chrono::milliseconds time)
    {
        OutputWriting::Seams::SetBeforeEncoding([this, time] {
            ++encodes;
            encoding = true;
            std::this_thread::sleep_for(time);
            encoding = false;
        });
    }

    // Runs `act` from the window's events the first `times` times an encode is under way (the
    // encode numbered `afterEncodes` or later), while the drop of `paths` runs.
    void DropAndActDuringEncodes(const QStringList &paths, std::function<void()> act, int times = 1,
                                 int afterEncodes = 1)
    {
        int done = 0;
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (done < times && encoding && encodes >= afterEncodes) {
                ++done;
                act();
            }
        });
        timer.start();
        Drop(paths);
        timer.stop();
        EXPECT_EQ(done, times) << "the window ran no events during an encode";
    }

    // A stand-in ExifTool in a resources folder of the test's own, and a stored notice.
    void UseStandIn(const QString &onExecute)
    {
        fw::Bundle::SetResourcePathProvider([path = resources.path()] { return path; });
        Pathery::Forget();
        Module1::Diko->SetValue("FileInfo", fw::EncodeHex("(c) Ada"));
        WriteExifToolStandIn(resources.filePath("exiftool"), records.path(), onExecute);
    }
    // The pictures in the save folder, without the temporary files of those under way.
    QStringList Finished() const { return QDir(out).entryList(QDir::Files, QDir::Name); }
    int ToolStarts() const { return int(ReadAll(records.filePath("starts")).count('\n')); }

    std::atomic<int> encodes = 0;
    std::atomic<bool> encoding = false;
    QTemporaryDir resources, records;
};

QString MakePictureIn(const QString &folder, const QString &name, int width, int height)
{
    QDir().mkpath(folder);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(width % 256, height % 256, 90));
    const QString path = folder + "/" + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

// A drop made while a picture of the same name is encoded is written after it: the later drop's
// picture is the one the save folder keeps, as if it had been dropped after the batch ended.
TEST_F(BatchQueue, ALaterSameNamedDropMadeDuringAnEncodeSurvives)
{
    SlowEncodes(std::chrono::milliseconds(300));
    const QString first = MakePictureIn(in + "/one", "a.png", 64, 48);
    const QString later = MakePictureIn(in + "/two", "a.png", 50, 40);
    QStringList writtenWhenTheDropReturned{"(not dropped)"};
    DropAndActDuringEncodes({first}, [&] {
        Drop({later});
        writtenWhenTheDropReturned = Finished();
    });

    EXPECT_EQ(writtenWhenTheDropReturned, QStringList()) << "the later drop ran inside the batch";
    EXPECT_EQ(encodes, 2);
    EXPECT_EQ(Written(), QStringList({"a.png"}));
    EXPECT_EQ(SizeOf(out + "/a.png"), QSize(50, 40));
}

// The batch under way writes pictures named like a later drop's after that drop came: they are
// written first, and the later drop's pictures replace them.
TEST_F(BatchQueue, TheBatchUnderWayNeverReplacesALaterDropsPictures)
{
    SlowEncodes(std::chrono::milliseconds(150));
    QStringList outer, other;
    for (int n = 1; n <= 6; ++n)
        outer << MakePictureIn(in + "/outer", QStringLiteral("p%1.png").arg(n), 60, 40);
    for (int n = 4; n <= 6; ++n)
        other << MakePictureIn(in + "/other", QStringLiteral("p%1.png").arg(n), 30 + n, 20);
    // During the second picture's encode.
    DropAndActDuringEncodes(
        outer, [&] { Drop(other); }, 1, 2);

    EXPECT_EQ(encodes, 9);
    EXPECT_EQ(Written(), QStringList({"p1.png", "p2.png", "p3.png", "p4.png", "p5.png", "p6.png"}));
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(SizeOf(out + QStringLiteral("/p%1.png").arg(n)), n < 4 ? QSize(60, 40) : QSize(30 + n, 20)) << n;
}

// Three drops made during one encode each return at once and are written after the batch's own
// pictures, in the order dropped; one message at the end covers what any of them skipped, once.
TEST_F(BatchQueue, DropsMadeDuringOneEncodeAreWrittenInTheOrderDropped)
{
    SlowEncodes(std::chrono::milliseconds(300));
    ChooseFormat(5);
    const QString a = MakePicture("a.png", 20, 20), b = MakePicture("b.png", 20, 20);
    const QString c = MakePicture("c.png", 20, 20), d = MakePicture("d.png", 20, 20);
    const QString broken = MakeFile("broken.png", "not a picture");
    QStringList writtenWhenEachDropReturned;
    DropAndActDuringEncodes({a}, [&] {
        for (const QStringList &drop : {QStringList{b}, QStringList{c, broken}, QStringList{d}}) {
            Drop(drop);
            writtenWhenEachDropReturned << Finished();
        }
    });

    EXPECT_EQ(writtenWhenEachDropReturned, QStringList()) << "a drop ran inside the batch";
    const QStringList order = fw::System::TakeLogCapture().filter("--->tif");
    EXPECT_EQ(order, (QStringList{"--->tif " + out + "/a.tiff", "--->tif " + out + "/b.tiff",
                                  "--->tif " + out + "/c.tiff", "--->tif " + out + "/d.tiff"}));
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.first().startsWith("1 file was not written:\n\"broken.png\": "))
        << dialogs->messages.first().toStdString();
}

// A window closed while a picture is encoded gets no file: not that picture, nor any other of
// the batch or of a drop waiting its turn.
TEST_F(BatchQueue, AWindowClosedDuringAnEncodeGetsNoFile)
{
    SlowEncodes(std::chrono::milliseconds(200));
    const QString waiting = MakePictureIn(in + "/later", "w.png", 20, 20);
    DropAndActDuringEncodes({MakePicture("a.png", 20, 20), MakePicture("b.png", 20, 20)}, [&] {
        Drop({waiting});
        window->Close();
    });

    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(encodes, 1);
    EXPECT_EQ(Written(), QStringList());
}

// The window runs its events while the batch waits for ExifTool, also for the last picture,
// whose stamping nothing else overlaps.
TEST_F(BatchQueue, TheStampingWaitRunsEvents)
{
    UseStandIn("touch '" + records.path() + "/busy'; sleep 0.3; rm '" + records.path() + "/busy'");
    int ticksWhileStamping = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { ticksWhileStamping += QFile::exists(records.filePath("busy")) ? 1 : 0; });
    tick.start();
    Drop({MakePicture("a.jpg", 20, 20, "jpeg")});
    tick.stop();

    EXPECT_EQ(Written(), QStringList({"a.jpg"}));
    // Two commands of 300 ms: a window held by them would see no tick at all.
    EXPECT_GT(ticksWhileStamping, 10);
}

// With a notice stored, a drop that stamps nothing (its pictures written as PNG) starts no
// ExifTool, and so warms none up.
TEST_F(BatchQueue, ADropThatStampsNothingStartsNoTool)
{
    UseStandIn("");
    ChooseFormat(4);
    Drop({MakePicture("a.jpg", 20, 20, "jpeg"), MakePicture("b.tif", 20, 20)});
    EXPECT_EQ(Finished(), QStringList({"a.png", "b.png"}));
    EXPECT_EQ(ToolStarts(), 0);
}

// A tool given up in one batch (it died at every try) is tried afresh in the next.
TEST_F(BatchQueue, AToolGivenUpInOneBatchIsTriedAfreshInTheNext)
{
    UseStandIn("exit 3");
    Drop({MakePicture("a.jpg", 20, 20, "jpeg"), MakePicture("b.jpg", 20, 20, "jpeg")});
    EXPECT_EQ(ToolStarts(), 3) << "the warm-up's, one try and one restart, then given up for the batch";
    Drop({MakePicture("c.jpg", 20, 20, "jpeg")});
    EXPECT_EQ(ToolStarts(), 6);
    EXPECT_EQ(Written(), QStringList({"a.jpg", "b.jpg", "c.jpg"}));
}

// With the overlap off, a picture's stamping ends before the next picture is composed; with it
// on, the next picture is composed while the stand-in still stamps.
TEST_F(BatchQueue, WithTheOverlapOffTheStampingIsAwaitedBeforeTheNextPicture)
{
    // Only the pictures' commands count, not the warm-up's on a file of the tool's own.
    UseStandIn("sleep 0.2; case \"$(readlink -f \"$last\")\" in '" + QFileInfo(out).canonicalFilePath() +
               "'/*) touch '" + records.path() + "'/stamped-$n;; esac");
    for (const bool overlap : {false, true}) {
        SCOPED_TRACE(overlap);
        BatchPipeline::Overlap = overlap;
        QDir(records.path()).removeRecursively();
        QDir().mkpath(records.path());
        // The text's width is logged as each picture is composed: the second such line is the
        // second picture's.
        int composed = 0;
        int stampedWhenTheSecondWasComposed = -1;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (const QString &line : fw::System::TakeLogCapture()) {
                bool number = false;
                line.toInt(&number);
                if (number && ++composed == 2)
                    stampedWhenTheSecondWasComposed =
                        int(QDir(records.path()).entryList({"stamped-*"}, QDir::Files).size());
            }
        });
        watch.start();
        Drop({MakePicture(QStringLiteral("a%1.jpg").arg(overlap), 20, 20, "jpeg"),
              MakePicture(QStringLiteral("b%1.jpg").arg(overlap), 20, 20, "jpeg")});
        watch.stop();
        if (overlap)
            EXPECT_LT(stampedWhenTheSecondWasComposed, 2);
        else
            EXPECT_EQ(stampedWhenTheSecondWasComposed, 2);
    }
}

// "Prepare picture, don't save": nothing is written, the window answers and shows each picture
// as it is composed.
TEST_F(BatchQueue, PrepareOnlyShowsEachPictureAsItIsComposed)
{
    window->CkbxPrepareOnly()->SetValue(true);
    // Held, so that no later picture can take an earlier one's place in memory.
    std::vector<fw::PictureRef> shown;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const fw::PictureRef backdrop = window->CvsPreview()->Backdrop();
        if (backdrop && (shown.empty() || shown.back() != backdrop))
            shown.push_back(backdrop);
    });
    watch.start();
    Drop({MakePicture("a.png", 30, 20), MakePicture("b.png", 20, 30), MakePicture("c.png", 25, 25)});
    watch.stop();

    EXPECT_EQ(Written(), QStringList());
    EXPECT_EQ(shown.size(), 3u);
}
