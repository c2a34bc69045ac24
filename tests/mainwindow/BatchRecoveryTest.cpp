// A failure that no step absorbs, the batch's own or one of whatever else runs while it runs events,
// ends the batch the same way: the application's recovery shows a fresh window, then one message
// names every picture left unwritten, then the drops made after the failing one are written.
// Nothing is lost without a word and nothing is written twice.
#include "framework/controls/Application.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/Exceptions.h"
#include "mainwindow/BatchPipeline.h"
#include "mainwindow/OutputWriting.h"
#include "mainwindow/Window1.h"
#include "tests/mainwindow/BatchFixture.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace {

class BatchRecovery : public BatchFixture {
protected:
    void SetUp() override
    {
        BatchFixture::SetUp();
        first = window;
        // What each message found, when shown and when dismissed: the save folder, and whether the
        // fresh window was up. Events run while it is up, as in a modal message's loop.
        fw::Seams::SetMsgBoxHandler([this](const QString &text) {
            dialogs->messages << text;
            finishedWhenTold << Finished().join(",");
            toldOverTheFreshWindow = Window1::Instance() != first && Window1::Instance()->IsOpen();
            if (whileTold)
                std::exchange(whileTold, nullptr)();
            for (int turn = 0; turn < 20; ++turn)
                fw::Application::Instance().DoEvents();
            finishedWhenTold.last() += " | " + Finished().join(",");
        });
    }
    void TearDown() override
    {
        BatchPipeline::Overlap = true;
        OutputWriting::Seams::SetBeforeEncoding(nullptr);
        BatchPipeline::Seams::SetBeforeOpening(nullptr);
        fw::Seams::SetMsgBoxHandler(nullptr);
        first.reset();
        BatchFixture::TearDown();
    }

    // Encodes are counted, and each takes a while: the window's events run meanwhile.
    void CountedSlowEncodes()
    {
        encodes = 0;
        OutputWriting::Seams::SetBeforeEncoding([this] {
            ++encodes;
            encoding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            encoding = false;
        });
    }

    // The one message, which must have come over the fresh window.
    QString TheMessage()
    {
        EXPECT_FALSE(first->IsOpen());
        EXPECT_TRUE(Window1::Instance()->IsOpen());
        EXPECT_TRUE(toldOverTheFreshWindow);
        EXPECT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join("\n---\n").toStdString();
        return dialogs->messages.value(0);
    }

    std::shared_ptr<Window1> first;
    // Done while the next message is up.
    std::function<void()> whileTold;
    QStringList finishedWhenTold;
    bool toldOverTheFreshWindow = false;
    std::atomic<bool> encoding = false;
};

const QString NoKnownKind = QStringLiteral("a failure of no known kind");

// The failing picture's opening fails in a way no step absorbs, after a later drop was made
// while it opened. The picture before it (waiting to be written as the failing one is composed,
// when the batch overlaps its steps) is written; the failing one and the rest of its drop are
// named; the later drop is written once the message is dismissed.
TEST_F(BatchRecovery, APicturesOwnFailureNamesItAndTheRestOfItsDrop)
{
    struct Case {
        QStringList drop;
        QString failing;
        QStringList written;
        QStringList named;
    };
    const Case cases[] = {
        {{"a.png", "b.png", "c.png"}, "b.png", {"a.png"}, {"b.png", "c.png"}},
        {{"a.png", "b.png", "c.png", "d.png"}, "c.png", {"a.png", "b.png"}, {"c.png", "d.png"}},
    };
    for (const Case &c : cases) {
        for (const bool overlap : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.failing.toStdString() << (overlap ? ", overlap" : ""));
            BatchPipeline::Overlap = overlap;
            window = first = Window1::Instance();
            Afresh();
            finishedWhenTold.clear();
            CountedSlowEncodes();
            QStringList paths;
            for (const QString &name : c.drop)
                paths << MakePicture(name, 20, 20);
            const QString later = MakePictureIn(in + "/later", "z.png", 20, 20);

            ASSERT_TRUE(DropWhileOpening(paths, c.failing, {later}, [] { throw fw::NilObjectException(NoKnownKind); }));
            fw::Application::Instance().DoEvents();

            const QString message = TheMessage();
            EXPECT_TRUE(message.contains("\"" + c.failing + "\": " + NoKnownKind)) << message.toStdString();
            for (const QString &name : c.drop)
                EXPECT_EQ(message.contains("\"" + name + "\""), c.named.contains(name))
                    << name.toStdString() << " in " << message.toStdString();
            for (const QString &name : c.named.mid(1))
                EXPECT_TRUE(message.contains("\"" + name + "\": its drop ended at \"" + c.failing + "\""))
                    << message.toStdString();
            EXPECT_EQ(finishedWhenTold, QStringList{c.written.join(",") + " | " + c.written.join(",")})
                << "the later drop ran under the message";
            EXPECT_EQ(Finished(), c.written + QStringList{"z.png"});
            EXPECT_EQ(encodes, c.written.size() + 1) << "a picture was written twice, or one was left out";
        }
    }
}

// A failure of something else the window runs during a batch (here a deferred task that throws
// while the first of three pictures is encoded) goes the same way: the batch takes it at its next
// picture, so the picture under way is still written (the second too, when it was composed
// while the first was encoded); each one after it is named with the failure; a drop made before
// it is written after the message.
TEST_F(BatchRecovery, AFailureElsewhereDuringABatchGoesTheBatchsWay)
{
    for (const bool overlap : {true, false}) {
        SCOPED_TRACE(overlap);
        BatchPipeline::Overlap = overlap;
        window = first = Window1::Instance();
        Afresh();
        finishedWhenTold.clear();
        // The first encode lasts until the window has acted during it (10 s at most), however long a
        // busy machine keeps the window from its events.
        std::atomic<bool> failed = false;
        encodes = 0;
        OutputWriting::Seams::SetBeforeEncoding([this, &failed] {
            const int encode = ++encodes;
            encoding = true;
            HoldWhile([&] { return encode == 1 && !failed; });
            encoding = false;
        });
        const QString later = MakePictureIn(in + "/later", "z.png", 20, 20);
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (!failed && encoding) {
                failed = true;
                Drop({later});
                fw::Application::Instance().Defer([] { throw fw::NilObjectException(NoKnownKind); });
            }
        });
        timer.start();
        Drop({MakePicture("a.png", 20, 20), MakePicture("b.png", 20, 20), MakePicture("c.png", 20, 20)});
        timer.stop();
        fw::Application::Instance().DoEvents();

        ASSERT_TRUE(failed) << "no event ran during an encode";
        const QString message = TheMessage();
        QStringList written = Finished();
        EXPECT_TRUE(written.removeOne("z.png")) << "the later drop was not written";
        EXPECT_EQ(finishedWhenTold, QStringList{written.join(",") + " | " + written.join(",")})
            << "the later drop ran under the message";
        EXPECT_EQ(written.value(0), "a.png");
        for (const QString name : {"a.png", "b.png", "c.png"}) {
            const bool named =
                message.contains("\"" + name + "\": its drop ended at a failure elsewhere: " + NoKnownKind);
            EXPECT_NE(written.contains(name), named) << name.toStdString() << ": " << message.toStdString();
        }
        EXPECT_EQ(encodes, written.size() + 1) << "a picture was written twice, or one was left out";
        OutputWriting::Seams::SetBeforeEncoding(nullptr);
    }
}

// A picture still waiting to be written when its drop had already ended (at a picture lying in the
// save folder) fails as it is collected, its encode running out of memory: it is named with the
// failure, beside the stop, and the picture the stop passed over is not. A drop whose beginning
// fails (its folder chooser fails) is named whole. The drops after them are written once the
// message is dismissed, and so is one made on the fresh window while it is up.
TEST_F(BatchRecovery, PicturesALateFailureLeavesAreNamedWhateverEndedTheirDrop)
{
    const QString outOfMemory = QStringLiteral("out of memory");
    const QString chooserFailed = QStringLiteral("the folder chooser failed");
    struct Case {
        const char *what;
        bool encodeFails;
        bool nextDropsBeginningFails;
        QStringList written;
        QStringList named;
        QString why;
    };
    const Case cases[] = {
        {"the waiting picture's collection fails", true, false, {"y.png", "z.png"}, {"a.png"}, outOfMemory},
        {"the next drop's beginning fails",
         false,
         true,
         {"a.png", "y.png", "z.png"},
         {"c.png"},
         "its drop ended at a failure elsewhere: " + chooserFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window = first = Window1::Instance();
        Afresh();
        finishedWhenTold.clear();
        const QString inSaveFolder = MakePictureIn(out, "x.png", 20, 20);
        const QString a = MakePicture("a.png", 20, 20), b = MakePicture("b.png", 20, 20);
        const QString later = MakePictureIn(in + "/later", "c.png", 20, 20);
        const QString last = MakePictureIn(in + "/last", "z.png", 20, 20);
        const QString whileUp = MakePictureIn(in + "/meanwhile", "y.png", 20, 20);
        // The chooser fails, the save folder back in the settings as it does.
        fw::Seams::SetSelectFolderHandler([&](const fw::SelectFolderDialog &) -> fw::FolderItemRef {
            Module1::Diko->SetValue("SavePath", out);
            throw fw::NilObjectException(chooserFailed);
        });
        // a.png's encode (the first), or once it is encoded (it is collected at the next drop's
        // edge) the save folder is no longer there for the settings: the next drop asks the chooser.
        bool encoded = false, collected = false;
        OutputWriting::Seams::SetBeforeEncoding([&] {
            if (c.encodeFails && !std::exchange(encoded, true))
                throw fw::OutOfBoundsException(outOfMemory);
        });
        OutputWriting::Seams::SetBeforeStamping([&] {
            if (c.nextDropsBeginningFails && !std::exchange(collected, true))
                Module1::Diko->SetValue("SavePath", in + "/gone");
        });
        whileTold = [&] {
            window = Window1::Instance();
            Drop({whileUp});
        };

        // a.png waits to be encoded when x.png ends its drop.
        std::vector<QStringList> laterDrops{{last}};
        if (c.nextDropsBeginningFails)
            laterDrops.insert(laterDrops.begin(), {later});
        ASSERT_TRUE(DropsWhileOpening({a, inSaveFolder, b}, "a.png", laterDrops));
        fw::Application::Instance().DoEvents();
        OutputWriting::Seams::SetBeforeEncoding(nullptr);
        OutputWriting::Seams::SetBeforeStamping(nullptr);

        const QString message = TheMessage();
        EXPECT_TRUE(message.contains(BatchPipeline::SameFolderMessage())) << message.toStdString();
        for (const QString &name : c.named)
            EXPECT_TRUE(message.contains("\"" + name + "\": " + c.why)) << message.toStdString();
        for (const QString name : {"a.png", "b.png", "c.png", "y.png", "z.png"})
            EXPECT_EQ(message.contains("\"" + name + "\""), c.named.contains(name)) << name.toStdString();
        QStringList finished = Finished();
        EXPECT_TRUE(finished.removeOne("x.png"));
        EXPECT_EQ(finished, c.written);
        EXPECT_FALSE(finishedWhenTold.value(0).contains("y.png")) << "the drop made meanwhile ran under the message";
    }
}

// A drop taken just before a failure outside a batch (a deferred task queued before it throws) has
// its turn once the recovery has closed its window: the fresh window writes it. With no main
// window left by then (the program closing), its pictures are named in the log.
TEST_F(BatchRecovery, ADropTakenJustBeforeTheWindowClosesIsWrittenOrNamed)
{
    const QString a = MakePicture("a.png", 20, 20);
    fw::Application::Instance().Defer([] { throw fw::NilObjectException(NoKnownKind); });
    Drop({a});
    fw::Application::Instance().DoEvents();
    EXPECT_FALSE(first->IsOpen());
    ASSERT_TRUE(Window1::Instance()->IsOpen());
    EXPECT_EQ(Finished(), QStringList{"a.png"});
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("\n").toStdString();

    Afresh();
    window = Window1::Instance();
    fw::System::TakeLogCapture();
    fw::Application::Instance().Defer([this] { window->Close(); });
    Drop({a});
    fw::Application::Instance().DoEvents();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(Finished().isEmpty());
    EXPECT_TRUE(fw::System::TakeLogCapture().contains(
        "Not written: " + a + ": the window it was dropped on closed before it could be written"));
}

// A drop made on the window the recovery closed (the drag had entered it before) is refused,
// so that its source knows; it is never taken and then lost.
TEST_F(BatchRecovery, TheWindowTheRecoveryClosedRefusesDrops)
{
    SecondEncodeThrows<fw::NilObjectException>(NoKnownKind);
    Drop({MakePicture("a.png", 20, 20), MakePicture("b.png", 20, 20)});
    fw::Application::Instance().DoEvents();
    ASSERT_FALSE(first->IsOpen());
    OutputWriting::Seams::SetBeforeEncoding(nullptr);

    QWidget *preview = first->CvsPreview()->Widget();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(MakePictureIn(in + "/later", "z.png", 20, 20))});
    const QPoint center = preview->rect().center();
    QDragEnterEvent enter(center, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &enter);
    QDropEvent drop(QPointF(center), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &drop);
    fw::Application::Instance().DoEvents();

    EXPECT_FALSE(enter.isAccepted());
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(Finished(), QStringList{"a.png"});
}

} // namespace
