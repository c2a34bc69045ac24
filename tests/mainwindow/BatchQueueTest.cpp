// Drops made while a batch runs wait their turn in its queue, in the order dropped; what the batch
// guards while it runs events (the window, the stamping, the tool) holds for every picture.
#include "app/ExifToolSession.h"
#include "app/Pathery.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/Bundle.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/OutputWriting.h"
#include "mainwindow/Window1.h"
#include "tests/mainwindow/BatchFixture.h"
#include "tests/support/ExifToolStandIn.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class BatchQueue : public BatchFixture {
protected:
    void TearDown() override
    {
        BatchPipeline::Overlap = true;
        OutputWriting::Seams::SetBeforeEncoding(nullptr);
        BatchPipeline::Seams::SetBeforeOpening(nullptr);
        ExifToolSession::EndShared();
        fw::Bundle::SetResourcePathProvider(nullptr);
        Pathery::Forget();
        BatchFixture::TearDown();
    }

    // Every encode takes this long, or longer while an act waits for it; `encoding` tells whether
    // one is under way.
    void SlowEncodes(std::chrono::milliseconds time)
    {
        OutputWriting::Seams::SetBeforeEncoding([this, time] {
            const int encode = ++encodes;
            encoding = true;
            std::this_thread::sleep_for(time);
            HoldForActs(encode);
            encoding = false;
        });
    }
    // An encode that an act of DropAndActDuringEncodes waits for lasts until the window has begun
    // it (10 s at most), however long a busy machine keeps the window from its events.
    void HoldForActs(int encode) const
    {
        HoldWhile([&] { return actsLeft > 0 && encode >= actsFrom; });
    }

    // Every source takes this long to open; `opening` tells whether one is under way, `opened`
    // which were opened.
    void SlowOpens(std::chrono::milliseconds time)
    {
        BatchPipeline::Seams::SetBeforeOpening([this, time](const fw::FolderItem &file) {
            {
                const std::lock_guard<std::mutex> lock(openedMutex);
                opened << file.Name();
            }
            opening = true;
            std::this_thread::sleep_for(time);
            opening = false;
        });
    }
    QStringList Opened()
    {
        const std::lock_guard<std::mutex> lock(openedMutex);
        return opened;
    }

    // Runs `act` from the window's events the first `times` times an encode is under way (the
    // encode numbered `afterEncodes` or later), while the drop of `paths` runs.
    void DropAndActDuringEncodes(const QStringList &paths, std::function<void()> act, int times = 1,
                                 int afterEncodes = 1)
    {
        int done = 0;
        actsFrom = afterEncodes;
        actsLeft = times;
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (done < times && encoding && encodes >= afterEncodes) {
                ++done;
                --actsLeft;
                act();
            }
        });
        timer.start();
        Drop(paths);
        timer.stop();
        actsLeft = 0;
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
    int ToolStarts() const { return int(ReadAll(records.filePath("starts")).count('\n')); }

    std::atomic<bool> encoding = false;
    std::atomic<int> actsLeft = 0, actsFrom = 1;
    std::atomic<bool> opening = false;
    std::mutex openedMutex;
    QStringList opened;
    QTemporaryDir resources, records;
};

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

// A small picture that is not stamped is encoded while the next one is composed: each still
// appears whole, in the order dropped, before the next one is shown, and a drop made while the
// last one is encoded is written.
TEST_F(BatchQueue, SmallPicturesEncodedWhileTheNextIsComposedAppearInOrder)
{
    // The text's width is logged as each picture is composed.
    std::atomic<int> composed = 0;
    // The first two encodes hold until the picture after theirs has been composed (one still held
    // when HoldWhile gives up was not overlapped).
    std::atomic<int> notOverlapped = 0;
    std::atomic<bool> droppedLater = false;
    OutputWriting::Seams::SetBeforeEncoding([&] {
        const int encode = ++encodes;
        encoding = true;
        HoldWhile([&] { return encode < 3 && composed <= encode; });
        if (encode < 3 && composed <= encode)
            ++notOverlapped;
        // The last picture's encode lasts until a drop is made during it.
        HoldWhile([&] { return encode == 3 && !droppedLater; });
        encoding = false;
    });
    const QString later = MakePictureIn(in + "/later", "d.png", 20, 20);
    // The files as they appear, temporary (hidden) ones left out, and those there as each picture
    // is shown.
    QStringList appeared;
    std::vector<QStringList> thereWhenShown;
    fw::PictureRef shown = window->CvsPreview()->Backdrop();
    auto look = [&] {
        for (const QString &line : fw::System::TakeLogCapture()) {
            bool number = false;
            line.toInt(&number);
            composed += number ? 1 : 0;
        }
        if (window->CvsPreview()->Backdrop() != shown) {
            shown = window->CvsPreview()->Backdrop();
            thereWhenShown.push_back(Finished());
        }
        for (const QString &name : Finished())
            if (!appeared.contains(name))
                appeared << name;
    };
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, look);
    watch.start();
    DropAndActDuringEncodes(
        {MakePicture("c.png", 20, 20), MakePicture("b.png", 30, 20), MakePicture("a.png", 20, 30)},
        [&] {
            Drop({later});
            droppedLater = true;
        },
        1, 3);
    watch.stop();
    look();

    EXPECT_EQ(notOverlapped, 0) << "a picture was encoded before the next one was composed";
    EXPECT_EQ(encodes, 4);
    EXPECT_EQ(appeared, QStringList({"c.png", "b.png", "a.png", "d.png"}));
    EXPECT_EQ(thereWhenShown,
              (std::vector<QStringList>{{}, {"c.png"}, {"b.png", "c.png"}, {"a.png", "b.png", "c.png"}}));
    EXPECT_EQ(SizeOf(out + "/b.png"), QSize(30, 20));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("\n").toStdString();
}

// The window runs its events while the batch waits for ExifTool, also for the last picture,
// whose stamping nothing else overlaps.
TEST_F(BatchQueue, TheStampingWaitRunsEvents)
{
    // Each command lasts until the window's timer has ticked a few times during it (a few seconds
    // at most: a window held by the command sees no tick), and records how many ticks it saw.
    constexpr int TicksWanted = 5;
    UseStandIn(QStringLiteral("cd '%1'; rm -f ticks; touch busy; i=0; "
                              "while [ \"$(cat ticks 2>/dev/null | wc -l)\" -lt %2 ] && [ $i -lt 300 ]; do "
                              "sleep 0.01; i=$((i+1)); done; "
                              "rm busy; cat ticks 2>/dev/null | wc -l >> ticked")
                   .arg(records.path())
                   .arg(TicksWanted));
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QFile ticks(records.filePath("ticks"));
        if (QFile::exists(records.filePath("busy")) && ticks.open(QIODevice::Append))
            ticks.write("tick\n");
    });
    tick.start();
    Drop({MakePicture("a.jpg", 20, 20, "jpeg")});
    tick.stop();

    EXPECT_EQ(Written(), QStringList({"a.jpg"}));
    // The warm-up's commands, then the stamping's two.
    const QList<QByteArray> seen = ReadAll(records.filePath("ticked")).trimmed().split('\n');
    ASSERT_GE(seen.size(), 2);
    for (const QByteArray &ticks : seen)
        EXPECT_GE(ticks.trimmed().toInt(), TicksWanted) << "the window ran no events during a command";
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

// A drag of pictures that will be stamped starts ExifTool and its warm-up as it comes over the
// preview, before anything is dropped; a drag of pictures that will not be stamped starts nothing.
TEST_F(BatchQueue, ADragOverThePreviewReadiesTheToolForPicturesItWillStamp)
{
    UseStandIn("");
    const QString photo = MakePicture("a.jpg", 20, 20, "jpeg");
    for (const int format : {4, 0}) {
        SCOPED_TRACE(format);
        ChooseFormat(format);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(photo)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->CvsPreview()->Widget(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        fw::Application::Instance().DoEvents(); // the tool is readied once the drag is answered
        // The warm-up's marks, its second command, are the last thing the tool is sent.
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(records.filePath("run1")) && waited.elapsed() < (format == 0 ? 10000 : 300))
            QThread::msleep(5);
        EXPECT_EQ(ToolStarts(), format == 0 ? 1 : 0);
        EXPECT_EQ(Written(), QStringList());
    }
    EXPECT_TRUE(ReadAll(records.filePath("run0")).contains("Stampella+")) << "no warm-up";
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

// A drop made during any wait of the batch's last picture (its opening, its text, its encode, its
// stamping) is written after it, and the one message names what it could not write. The step
// under test waits for the drop, so that it is made while that step is under way.
TEST_F(BatchQueue, ADropMadeWhileTheLastPictureIsFinishedIsWritten)
{
    enum Step { Opening, Text, Encoding, Stamping };
    std::atomic<int> held = -1;
    std::atomic<bool> dropped = false;
    // The held step's work goes on once the drop is made (or once HoldWhile gives up, for the test
    // to fail).
    auto waitIfHeld = [&](Step step) { HoldWhile([&] { return held == step && !dropped; }); };
    BatchPipeline::Seams::SetBeforeOpening([&](const fw::FolderItem &) {
        opening = true;
        waitIfHeld(Opening);
        opening = false;
    });
    OutputWriting::Seams::SetBeforeEncoding([&] {
        encoding = true;
        waitIfHeld(Encoding);
        encoding = false;
    });
    const QString busy = records.filePath("busy"), hold = records.filePath("hold");
    // Only the commands on the batch's own pictures (those stamped with the notice) are held, not
    // the tool's warm-up.
    const QString ours = records.filePath("ours");
    UseStandIn("if grep -q '(c) Ada' \"" + records.path() + "/run$n\"; then echo \"$last\" >> '" + ours +
               "'; fi; if grep -qxF -- \"$last\" '" + ours + "' 2>/dev/null; then touch '" + busy + "'; while [ -e '" +
               hold + "' ]; do sleep 0.01; done; rm '" + busy + "'; fi");
    ChooseFormat(5);
    QStringList log;
    // The text's width is logged as the text step begins; the TIFF line as the encode begins.
    auto textUnderWay = [&] {
        return std::any_of(log.begin(), log.end(),
                           [](const QString &line) {
                               bool number = false;
                               line.toInt(&number);
                               return number;
                           }) &&
               log.filter("--->tif").isEmpty();
    };
    struct Case {
        QString name;
        Step step;
        std::function<bool()> underWay;
    };
    const Case cases[] = {{"open", Opening, [&] { return opening.load(); }},
                          {"text", Text, textUnderWay},
                          {"encode", Encoding, [&] { return encoding.load(); }},
                          {"stamp", Stamping, [&] { return QFile::exists(busy); }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        dialogs->messages.clear();
        log.clear();
        held = c.step;
        dropped = false;
        if (c.step == Stamping)
            QFile(hold).open(QIODevice::WriteOnly);
        const QString first = MakePicture(c.name + "1.png", 20, 20);
        const QString later = MakePictureIn(in + "/later", c.name + "2.png", 20, 20);
        const QString broken = MakeFile(c.name + "3.png", "not a picture");
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            log << fw::System::TakeLogCapture();
            if (!dropped && c.underWay()) {
                Drop({later, broken});
                dropped = true;
                QFile::remove(hold);
            }
        });
        watch.start();
        Drop({first});
        watch.stop();
        QFile::remove(hold);
        log << fw::System::TakeLogCapture();

        EXPECT_TRUE(dropped);
        EXPECT_EQ(log.filter("--->tif"), (QStringList{"--->tif " + out + "/" + c.name + "1.tiff",
                                                      "--->tif " + out + "/" + c.name + "2.tiff"}));
        EXPECT_EQ(Written(), (QStringList{c.name + "1.tiff", c.name + "2.tiff"}));
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_TRUE(dialogs->messages.first().startsWith("1 file was not written:\n\"" + c.name + "3.png\": "))
            << dialogs->messages.first().toStdString();
    }
}

// A modal message refuses drops; one taken all the same while the end message is up is written,
// and what it could not write is told in a message of its own.
TEST_F(BatchQueue, ADropTakenWhileTheEndMessageIsUpIsWrittenAndToldOfAfterIt)
{
    const QString later = MakePictureIn(in + "/later", "b.png", 20, 20);
    const QString broken = MakeFile("d.png", "not a picture");
    QStringList shown;
    fw::Seams::SetMsgBoxHandler([&](const QString &text) {
        shown << text;
        if (shown.size() == 1)
            Drop({later, broken});
    });
    Drop({MakePicture("a.png", 20, 20), MakeFile("c.png", "not a picture")});
    fw::Seams::SetMsgBoxHandler([this](const QString &text) { dialogs->messages << text; });

    EXPECT_EQ(Written(), QStringList({"a.png", "b.png"}));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains("\"c.png\"") && !shown[0].contains("\"d.png\"")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains("\"d.png\"") && !shown[1].contains("\"c.png\"")) << shown[1].toStdString();
}

// Once the window is closed the batch opens no other source and starts no encode, whether the
// close came while a picture was only shown or just before it was to be written.
TEST_F(BatchQueue, AfterTheWindowClosesNothingIsOpenedOrEncoded)
{
    BatchPipeline::Overlap = false; // nothing is opened ahead of its turn
    SlowOpens(std::chrono::milliseconds(0));
    SlowEncodes(std::chrono::milliseconds(0));
    for (const bool prepareOnly : {true, false}) {
        SCOPED_TRACE(prepareOnly);
        if (!window->IsOpen())
            window = Restart();
        window->CkbxPrepareOnly()->SetValue(prepareOnly);
        const QString a = MakePicture("a.png", 20, 20), b = MakePicture("b.png", 20, 20);
        {
            const std::lock_guard<std::mutex> lock(openedMutex);
            opened.clear();
        }
        encodes = 0;
        const fw::PictureRef before = window->CvsPreview()->Backdrop();
        // The first picture shows; the window goes at the next events.
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (window->IsOpen() && window->CvsPreview()->Backdrop() != before)
                window->Close();
        });
        closer.start();
        Drop({a, b});
        closer.stop();

        EXPECT_FALSE(window->IsOpen());
        EXPECT_EQ(Opened(), QStringList{"a.png"});
        EXPECT_EQ(encodes, 0);
        EXPECT_EQ(Written(), QStringList());
    }
}

// A failure that ends the batch (the recovery takes it) does not take the drops made after the
// failing one with it: they are written for the window the recovery shows.
TEST_F(BatchQueue, DropsMadeBeforeAFailureAreWrittenAfterTheRecovery)
{
    OutputWriting::Seams::SetBeforeEncoding([this] {
        const int encode = ++encodes;
        encoding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        HoldForActs(encode);
        encoding = false;
        if (encode == 1)
            throw fw::NilObjectException("a failure of no known kind");
    });
    const QString later = MakePictureIn(in + "/later", "b.png", 20, 20);
    const QString last = MakePictureIn(in + "/last", "c.png", 20, 20);
    const std::shared_ptr<Window1> first = window;
    DropAndActDuringEncodes({MakePicture("a.png", 20, 20)}, [&] {
        Drop({later});
        Drop({last});
    });
    fw::Application::Instance().DoEvents();

    EXPECT_FALSE(first->IsOpen());
    EXPECT_TRUE(Window1::Instance()->IsOpen());
    EXPECT_EQ(Written(), QStringList({"b.png", "c.png"}));
}

// A drop's last picture waits to be written (its encoding or stamping under way) as the next drop
// begins, and its write is refused: that ends its own drop only, the next drop is written, and
// the message names the refused file alone.
TEST_F(BatchQueue, AWriteRefusedAtTheEndOfADropNeverTakesTheNextDrop)
{
    UseStandIn("");
    struct Case {
        int format; // 4 PNG, not stamped; 3 JPEG, stamped
        bool overlap;
        QString extension;
    };
    const Case cases[] = {{4, true, "png"}, {4, false, "png"}, {3, true, "jpeg"}, {3, false, "jpeg"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.extension.toStdString() << (c.overlap ? ", overlap" : ""));
        BatchPipeline::Overlap = c.overlap;
        ChooseFormat(c.format);
        Afresh();
        QDir().mkpath(out + "/b." + c.extension + "/inside");
        const QString a = MakePicture("a.png", 20, 20), b = MakePicture("b.png", 20, 20);
        const QString later = MakePictureIn(in + "/later", "c.png", 20, 20);
        EXPECT_TRUE(DropWhileOpening({a, b}, "b.png", {later}));
        EXPECT_EQ(Finished(), QStringList({"a." + c.extension, "c." + c.extension}));
        ASSERT_EQ(dialogs->messages.size(), 1);
        const QString message = dialogs->messages.first();
        EXPECT_TRUE(message.startsWith("Writing stopped at \"b.png\".") && message.contains("Is a directory"))
            << message.toStdString();
        EXPECT_FALSE(message.contains("c.png")) << message.toStdString();
    }
}

// The same drop, but the last picture's encoding fails in a way no step absorbs: the recovery
// shows a fresh window, then one message names that picture with the failure's text, and the
// next drop is written for the fresh window. Nothing is written twice.
TEST_F(BatchQueue, AFailureTheRecoveryTakesAtTheEndOfADropNeverTakesTheNextDrop)
{
    for (const bool overlap : {true, false}) {
        SCOPED_TRACE(overlap);
        BatchPipeline::Overlap = overlap;
        if (!window->IsOpen() || Window1::Instance() != window)
            window = Window1::Instance();
        Afresh();
        SecondEncodeThrows<fw::NilObjectException>("a failure of no known kind");
        const QString a = MakePicture("a.png", 20, 20), b = MakePicture("b.png", 20, 20);
        const QString later = MakePictureIn(in + "/later", "c.png", 20, 20);
        const std::shared_ptr<Window1> first = window;
        bool toldOverTheFreshWindow = false;
        fw::Seams::SetMsgBoxHandler([&](const QString &text) {
            dialogs->messages << text;
            toldOverTheFreshWindow = Window1::Instance() != first && Window1::Instance()->IsOpen();
        });
        EXPECT_TRUE(DropWhileOpening({a, b}, "b.png", {later}));
        fw::Application::Instance().DoEvents();
        fw::Seams::SetMsgBoxHandler([this](const QString &text) { dialogs->messages << text; });

        EXPECT_TRUE(toldOverTheFreshWindow);
        EXPECT_FALSE(first->IsOpen());
        EXPECT_TRUE(Window1::Instance()->IsOpen());
        EXPECT_EQ(Finished(), QStringList({"a.png", "c.png"}));
        EXPECT_EQ(encodes, 3) << "a picture was written twice, or one was left out";
        ASSERT_EQ(dialogs->messages.size(), 1);
        const QString message = dialogs->messages.first();
        EXPECT_TRUE(message.contains("\"b.png\": a failure of no known kind")) << message.toStdString();
        EXPECT_FALSE(message.contains("a.png") || message.contains("c.png")) << message.toStdString();
    }
}

// A small picture that its writer refuses is skipped and named, and nothing of it is renamed into
// place; the pictures around it are written.
TEST_F(BatchQueue, ASmallPictureItsWriterRefusesIsSkippedAndNamed)
{
    for (const bool overlap : {true, false}) {
        SCOPED_TRACE(overlap);
        BatchPipeline::Overlap = overlap;
        Afresh();
        SecondEncodeThrows<fw::UnsupportedFormatException>("the writer cannot hold this picture");
        Drop({MakePicture("a.png", 20, 20), MakePicture("b.png", 20, 20), MakePicture("c.png", 20, 20)});

        EXPECT_EQ(Written(), QStringList({"a.png", "c.png"})) << "no temporary file may stay either";
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_EQ(dialogs->messages.first(), "1 file was not written:\n\"b.png\": the writer cannot hold this picture");
    }
}
