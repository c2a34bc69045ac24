/*
 * Takes dropped files through decoding, composing and writing, one queue for all the drops of a
 * batch. While one picture is composed the next may be decoding and the one before may still be
 * waiting for its stamping or rename; that one is collected before the current one is written. The
 * waits let window events run, so a drop or a closing window can arrive in mid-batch: a drop on
 * the same window only lengthens the queue, and the window is asked for again after a wait. The
 * running state is reached through underWay_, which Run sets for its own duration. A failure ends
 * the drop it struck, while later drops are kept and run after the user has been told.
 */
#include "mainwindow/BatchPipeline.h"

#include "app/ExifToolSession.h"
#include "app/Module1.h"
#include "app/Module1Output.h"
#include "app/PicBoxModule.h"
#include "framework/controls/Application.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/EventsWhileWaiting.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Exceptions.h"
#include "framework/core/System.h"
#include "framework/core/Text.h"
#include "framework/pictures/Graphics.h"
#include "mainwindow/BatchContext.h"
#include "mainwindow/OutputWriting.h"
#include "mainwindow/Window1.h"

#include <algorithm>

namespace {
const QString SavePathKey = QStringLiteral("SavePath");

std::function<void(const fw::FolderItem &)> &BeforeOpening()
{
    static std::function<void(const fw::FolderItem &)> hook;
    return hook;
}

// What a failure says, whatever its kind.
QString MessageOf(std::exception_ptr error)
{
    return fw::VisitException(error, [](const fw::RuntimeException &e) { return e.Message; });
}

// Holds a pointer for as long as a scope runs, however it ends.
template <class T> class Holding {
public:
    // The former value is put back rather than null: a batch started for another window from
    // within this one's events hands underWay_ back to the outer batch when it ends.
    Holding(T *&slot, T *value) : slot_(slot), before_(std::exchange(slot, value)) {}
    ~Holding() { slot_ = before_; }
    Holding(const Holding &) = delete;
    Holding &operator=(const Holding &) = delete;

private:
    T *&slot_;
    T *before_;
};
} // namespace

QString BatchPipeline::SameFolderMessage()
{
    return QStringLiteral("Save path is identical to where the pictures are coming from. Please choose another "
                          "folder, to avoid ruining your original pictures");
}

bool BatchPipeline::PassesExtensionFilter(const QString &fileName)
{
    // Only what follows the last dot counts: "photo.final.JPG" gives "JPG", which passes because
    // letter case is ignored.
    const QString extension = fileName.split(QLatin1Char('.')).last();
    // A name ending in a dot has no extension to look for.
    if (extension.isEmpty())
        return false;
    return QStringLiteral("gif bmp jpg jpeg png tif tiff").contains(extension, Qt::CaseInsensitive);
}

void BatchPipeline::Expect(const fw::DragItem &item) const
{
    // Enqueue makes the same call when the drop is run, so one drop can ask for the preparation
    // twice.
    if (WillStamp(item.Files()))
        Module1::PrepareStamping();
}

void BatchPipeline::Run(const fw::DragItem &item) { Run(Drops{item.Files()}); }

void BatchPipeline::Run(const Drops &drops)
{
    // Comes before the other cases: while a failure message is still to be told or is on screen,
    // drops must wait behind those already kept, or they would overtake them.
    if (JoinWaiting(drops))
        return;
    // Reached from events that a running WriteQueue lets through. The files are only queued and
    // the call returns at once; the outer loop finds them when it next asks for the queue's size.
    if (underWay_ && underWay_->batch.window == &window_ && window_.IsOpen()) {
        for (const auto &files : drops)
            Enqueue(files);
        return;
    }
    // Nothing to write; the save folder is asked for all the same.
    if (std::all_of(drops.begin(), drops.end(), [](const auto &files) { return files.empty(); })) {
        EnsureSaveFolder();
        return;
    }

    // The order of these three matters: they are destroyed in reverse, so underWay_ stops pointing
    // at the running state before that state and its batch are gone.
    BatchContext batch(window_);
    Running running(batch);
    const Holding<Running> underWay(underWay_, &running);
    // A tool that stopped answering in an earlier batch is tried afresh.
    ExifToolSession::TrySharedAfresh();
    for (const auto &files : drops)
        Enqueue(files);
    // The handlers below only store the failure. The recovery then runs after them but still
    // inside this scope, because AfterFailure and its helpers reach the queue and the report
    // through Batch().
    Failure failure;
    try {
        WriteQueue();
        return;
    } catch (Failure &struck) {
        failure = std::move(struck);
    } catch (...) {
        failure = Struck(std::nullopt, std::current_exception());
    }
    AfterFailure(failure);
    // The caller gets the original exception, not the Failure wrapped round it.
    std::rethrow_exception(failure.error);
}

void BatchPipeline::RunForOpenWindow(const Drops &drops)
{
    if (JoinWaiting(drops))
        return;
    if (const std::shared_ptr<Window1> window = fw::Window::Existing<Window1>(); window && window->IsOpen()) {
        BatchPipeline(*window).Run(drops);
        return;
    }
    // With no window there is no report to add to, so the files are named in the debug log.
    NameForNoWindow(drops, nullptr);
}

bool BatchPipeline::JoinWaiting(const Drops &drops)
{
    // The list lives only as long as the deferred message task that owns it, so a successful lock
    // means a message is still due. True tells the caller that the drops are taken care of, even
    // if each of them was empty.
    const std::shared_ptr<Drops> waiting = waiting_.lock();
    if (!waiting)
        return false;
    for (const auto &files : drops) {
        if (!files.empty())
            waiting->push_back(files);
    }
    return true;
}

template <class Step> void BatchPipeline::StepAt(size_t at, Step step)
{
    try {
        step();
    } catch (const Failure &) {
        // A Failure already carries the right place and must not be given this one. When picture 5
        // is being handled and collecting picture 4 fails, the inner step has named 4, and that is
        // what the user must be told.
        throw;
    } catch (...) {
        throw Struck(at, std::current_exception());
    }
}

BatchPipeline::Failure BatchPipeline::Struck(std::optional<size_t> at, std::exception_ptr error)
{
    const size_t next = Batch().next;
    // The rest is a half-open range. With a drop at places 3 to 6 and next at 4, a failure of 4
    // leaves 5 up to 7, while a failure of the pending picture 3 leaves 4 up to 7, since 4 was not
    // written either. If next already belongs to a drop not yet begun, the range is empty and that
    // drop survives whole.
    Failure failure{std::move(error), at, next, EndOfDropUnderWay(next)};
    // The picture struck is named apart from the rest.
    if (at == failure.restFrom && failure.restFrom < failure.restTo)
        ++failure.restFrom;
    return failure;
}

size_t BatchPipeline::EndOfDropUnderWay(size_t from)
{
    const Running &running = Batch();
    size_t end = from;
    while (end < running.files.size() && running.files[end].drop == running.drop)
        ++end;
    return end;
}

void BatchPipeline::WriteQueue()
{
    Running &running = Batch();
    BatchContext &batch = running.batch;
    for (;;) {
        // Drops made meanwhile join the queue: its size is asked again at every file.
        for (; running.next < running.files.size() && !batch.WindowGone(); ++running.next) {
            RaiseKept();
            const size_t index = running.next;
            bool dropEnds = false;
            StepAt(index, [&] {
                if (const int drop = running.files[index].drop; drop != running.drop) {
                    // What waits to be written is the drop before's: it can end no other.
                    Collect();
                    running.drop = drop;
                    dropEnds = !BeginDrop(drop);
                    // A failure of what its beginning ran (the folder chooser, say) is the drop's.
                    RaiseKept();
                }
                // A drop that could not begin never reaches HandlePicture. When a drop at places 3
                // to 6 ends at 4, next is set to 6 below, and the loop's own increment moves it to
                // 7, the first file of the following drop.
                dropEnds = dropEnds || HandlePicture(index) == Outcome::EndDrop;
            });
            // The rest of a drop that ends early is passed over: the report told why.
            if (dropEnds)
                running.next = EndOfDropUnderWay(index) - 1;
        }
        // Events run while the last picture is stamped, and while the end message is up (a modal
        // message refuses drops, but one taken all the same is written and told of in a message
        // of its own).
        Collect();
        RaiseKept();
        // Collecting can let events run, and a drop taken then has lengthened the queue after the
        // inner loop left it.
        if (running.next < running.files.size() && !batch.WindowGone())
            continue;
        running.ahead.Cancel();
        if (batch.report.IsEmpty() || batch.WindowGone())
            return;
        // The report is emptied before the message opens, so whatever is written while it is up
        // goes into a fresh report. The outer loop then goes round again and ends only when the
        // queue is used up and nothing is left to tell.
        fw::MsgBox(std::exchange(batch.report, BatchReport()).Message());
    }
}

OutputWriting::Result BatchPipeline::Collect()
{
    Running &running = Batch();
    if (!running.batch.pending)
        return OutputWriting::Result::Written;
    OutputWriting::Result result = OutputWriting::Result::Written;
    // An error is charged to the waiting picture's own place in the queue, not to the picture
    // being handled now. With nothing pending the answer is Written, so callers need not ask
    // first.
    StepAt(running.batch.pending->queued, [&] { result = OutputWriting::CollectPending(running.batch); });
    return result;
}

void BatchPipeline::RaiseKept()
{
    // No place is given, because the error came from an event and not from a picture; the drop
    // under way ends all the same.
    if (std::exception_ptr error = Batch().kept.Take())
        throw Struck(std::nullopt, std::move(error));
}

void BatchPipeline::AfterFailure(const Failure &failure)
{
    Running &running = Batch();
    BatchReport &report = running.batch.report;
    // The picture before the failing one is written, as it always was before the next began.
    if (running.batch.pending) {
        // Read before collecting, which may clear the pending write. If that write fails too, it
        // is only added to the report, so that the first failure stays the one rethrown.
        const QString name = running.batch.pending->source->Name();
        try {
            Collect();
        } catch (const Failure &failed) {
            report.NotWritten(name, MessageOf(failed.error));
        }
    }
    NameUnwritten(failure);
    // Drops made before the message is dismissed wait with these (Run). The task that tells it
    // holds them: should it never run (the program ending), nothing is left waiting.
    std::shared_ptr<Drops> waiting = waiting_.lock();
    if (!waiting)
        waiting_ = waiting = std::make_shared<Drops>();
    // The queue is read after the collecting above, so drops that arrived during it are included.
    // The failed drop's own rest lies before restTo and is not run again.
    for (auto &files : DropsFrom(failure.restTo))
        waiting->push_back(std::move(files));
    // Told once the recovery has shown its window.
    fw::Application::Instance().Defer([report = std::exchange(report, BatchReport()), waiting]() mutable {
        TellThenRunWaiting(std::move(report), *waiting);
    });
}

void BatchPipeline::TellThenRunWaiting(BatchReport report, Drops &waiting)
{
    // Forgetting the list comes first: from then on JoinWaiting finds nothing, and a new drop runs
    // by itself instead of landing in a list that has already been emptied.
    const auto taken = [&] {
        waiting_.reset();
        return std::exchange(waiting, Drops{});
    };
    const std::shared_ptr<Window1> window = fw::Window::Existing<Window1>();
    if (!window || !window->IsOpen())
        NameForNoWindow(taken(), &report);
    // While this message is up the list is still the waiting one if a window is open, so drops
    // made meanwhile join it and are run below in the order they came.
    if (!report.IsEmpty())
        fw::MsgBox(report.Message());
    RunForOpenWindow(taken());
}

void BatchPipeline::NameForNoWindow(const Drops &drops, BatchReport *report)
{
    const QString why = QStringLiteral("the window it was dropped on closed before it could be written");
    for (const auto &files : drops) {
        for (const fw::FolderItemRef &file : files) {
            if (!PassesExtensionFilter(file->Name()))
                continue;
            if (report)
                report->NotWritten(file->Name(), why);
            else
                fw::System::DebugLog(QStringLiteral("Not written: ") + file->NativePath() + QStringLiteral(": ") + why);
        }
    }
}

void BatchPipeline::NameUnwritten(const Failure &failure)
{
    const Running &running = Batch();
    const QString text = MessageOf(failure.error);
    QString why = QStringLiteral("its drop ended at a failure elsewhere: ") + text;
    // The struck picture is reported with the error's own text and the others with a reason that
    // points to it. Files that fail the extension filter are passed over among the others, as they
    // would not have been written anyway.
    if (failure.at) {
        const QString failing = running.files[*failure.at].file->Name();
        running.batch.report.NotWritten(failing, text);
        why = QStringLiteral("its drop ended at \"") + failing + QStringLiteral("\"");
    }
    for (size_t i = failure.restFrom; i < failure.restTo; ++i) {
        const QString name = running.files[i].file->Name();
        if (PassesExtensionFilter(name))
            running.batch.report.NotWritten(name, why);
    }
}

BatchPipeline::Drops BatchPipeline::DropsFrom(size_t from)
{
    Drops drops;
    const std::deque<Queued> &files = Batch().files;
    for (size_t i = from; i < files.size(); ++i) {
        // A change of drop number opens a new group: numbers 0, 0, 1, 1, 2 read from place 2 give
        // a group of two and a group of one. A start at the queue's end gives no groups.
        if (i == from || files[i].drop != files[i - 1].drop)
            drops.emplace_back();
        drops.back().push_back(files[i].file);
    }
    return drops;
}

fw::PictureRef BatchPipeline::OpenPicture(const fw::FolderItem &file, fw::PictureRef into)
{
    if (BeforeOpening())
        BeforeOpening()(file);
    return fw::Picture::Open(file, std::move(into));
}

DecodeAhead::Opened BatchPipeline::OpenWithPreview(const fw::FolderItem &file, fw::PictureRef into, QSize preview,
                                                   bool whiteTransparent)
{
    DecodeAhead::Opened opened;
    opened.picture = OpenPicture(file, std::move(into));
    const fw::PictureRef fit = PicBoxModule::PicBoxResizeToFit(opened.picture, preview.width(), preview.height(),
                                                               PicBoxModule::ThinSides::KeepOnePixel, whiteTransparent);
    opened.fit = QSize(fit->Width(), fit->Height());
    // The fit is centred on a picture of the preview's full size: a fit of 800 x 600 in an 800 x
    // 800 preview is drawn at 0, 100. Compose works out the same margins again to place the text
    // and the logo.
    opened.shown = std::make_shared<fw::Picture>(preview.width(), preview.height());
    opened.shown->Graphics().DrawPicture(*fit, (double(preview.width()) - double(fit->Width())) / 2.0,
                                         (double(preview.height()) - double(fit->Height())) / 2.0);
    return opened;
}

DecodeAhead::Opener BatchPipeline::OpenerFor(const fw::FolderItemRef &file)
{
    const fw::Canvas &canvas = *window_.CvsPreview();
    // The window and the settings are read here, on the calling thread, and the opener carries
    // copies, because it may run on the decoding thread. It also takes the spare picture's memory
    // with it, so the batch has no spare until Recycle supplies another.
    return [file = *file, into = std::move(Batch().spare), preview = QSize(canvas.Width(), canvas.Height()),
            white = PicBoxModule::WhiteTransparentMode()]() mutable {
        return OpenWithPreview(file, std::move(into), preview, white);
    };
}

void BatchPipeline::StartOpening(const fw::FolderItemRef &file) { Batch().ahead.Start(file, OpenerFor(file)); }

void BatchPipeline::Seams::SetBeforeOpening(std::function<void(const fw::FolderItem &)> hook)
{
    BeforeOpening() = std::move(hook);
}

void BatchPipeline::Enqueue(const std::vector<fw::FolderItemRef> &files)
{
    Running &running = Batch();
    // An empty drop uses up a number but adds no file, so WriteQueue never begins it.
    const int drop = running.drops++;
    for (const fw::FolderItemRef &file : files)
        running.files.push_back({file, drop});
    if (WillStamp(files))
        Module1::PrepareStamping();
}

bool BatchPipeline::WillStamp(const std::vector<fw::FolderItemRef> &files) const
{
    for (const fw::FolderItemRef &file : files) {
        if (PassesExtensionFilter(file->Name()) &&
            OutputWriting::IsStamped(OutputWriting::ChosenFormat(window_, file->Name()).key))
            return true;
    }
    return false;
}

bool BatchPipeline::BeginDrop(int drop)
{
    BatchContext &batch = Batch().batch;
    if (!EnsureSaveFolder())
        return false;
    const fw::FolderItemRef saveFolder = fw::GetFolderItem(Module1::Diko->Value(SavePathKey), fw::PathType::Shell);
    if (saveFolder) {
        // Temporary files of a run that was killed half-way.
        if (const int removed = fw::AtomicFile::RemoveStale(saveFolder->NativePath()))
            fw::System::DebugLog(QStringLiteral("Removed %1 stale temporary files").arg(removed));
    }
    // The whole drop is gathered before its first picture is written. Were sources added one at a
    // time, an early output could land on a source that is still further back in the queue.
    std::vector<fw::FolderItemRef> files;
    for (const Queued &queued : Batch().files) {
        if (queued.drop == drop)
            files.push_back(queued.file);
    }
    batch.sources.Add(files, saveFolder);
    batch.names = OutputNames();
    return true;
}

bool BatchPipeline::EnsureSaveFolder()
{
    fw::Dictionary &diko = *Module1::Diko;
    if (!diko.HasKey(SavePathKey))
        window_.PbSelect()->Push();
    // Pushing the button can let events run, so the window may be closed by now; that is asked
    // before its controls are used again.
    if (!window_.IsOpen())
        return false;
    if (diko.HasKey(SavePathKey)) {
        fw::FolderItemRef folder = fw::GetFolderItem(diko.Value(SavePathKey), fw::PathType::Shell);
        if (!folder || !folder->Exists())
            window_.PbSelect()->Push();
    }
    return window_.IsOpen() && diko.HasKey(SavePathKey);
}

// Without a stored folder or a parent the answer is no. Letter case is ignored even where the disk
// tells it apart, so "/Pics" and "/pics" count as one folder and the drop is stopped.
bool BatchPipeline::IsInSaveFolder(const fw::FolderItem &file) const
{
    const fw::Dictionary &diko = *Module1::Diko;
    if (!diko.HasKey(SavePathKey))
        return false;
    const QString stored = diko.Value(SavePathKey);
    const fw::FolderItemRef parent = file.Parent();
    if (!parent)
        return false;
    if (parent->ShellPath().compare(stored, Qt::CaseInsensitive) == 0)
        return true;
    // The same folder reached another way (links, "..", doubled slashes, another mount) is the
    // same folder.
    const fw::FolderItemRef saveFolder = fw::GetFolderItem(stored, fw::PathType::Shell);
    return saveFolder && (parent->CanonicalPath().compare(saveFolder->CanonicalPath(), Qt::CaseInsensitive) == 0 ||
                          parent->IsSameFile(*saveFolder));
}

BatchPipeline::Outcome BatchPipeline::HandlePicture(size_t index)
{
    BatchContext &batch = Batch().batch;
    const fw::FolderItemRef file = Batch().files[index].file;
    // Asked before the extension, so a file of any kind lying in the save folder ends the drop.
    if (IsInSaveFolder(*file)) {
        batch.report.Stopped(SameFolderMessage());
        return Outcome::EndDrop;
    }
    if (!PassesExtensionFilter(file->Name()))
        return Outcome::Next;
    if (!LetEventsRunUntilDecoded(index))
        return Outcome::EndDrop;

    Composed composed;
    QString notRead;
    try {
        // These three kinds of error cost only this picture, and the drop goes on. Their text is
        // kept until the picture before has been collected; any other exception passes through
        // StepAt and ends the drop.
        composed = Compose(index);
    } catch (const fw::IOException &error) {
        notRead = error.Message;
    } catch (const fw::UnsupportedFormatException &error) {
        notRead = error.Message;
    } catch (const fw::OutOfBoundsException &error) {
        notRead = error.Message;
    }
    // The picture before this one appears, stamped, before this one is shown or reported.
    const bool stopped = Collect() == OutputWriting::Result::Stop;
    Recycle(std::exchange(batch.written, nullptr));
    if (stopped || batch.WindowGone())
        return Outcome::EndDrop;
    // Compose also returns nothing when the window closes, but that case has returned just above,
    // so an empty output here means that notRead holds a reason.
    if (!composed.output) {
        batch.report.NotWritten(file->Name(), notRead);
        return Outcome::Next;
    }
    window_.p = composed.preview;
    window_.CvsPreview()->SetBackdrop(window_.p);

    Outcome outcome = Outcome::Next;
    if (window_.CkbxPrepareOnly()->Value()) {
        // Shown as it is composed.
        LetEventsRun();
    } else if (OutputWriting::WriteOutputPicture(window_, composed.output, file, index, batch) ==
               OutputWriting::Result::Stop) {
        outcome = Outcome::EndDrop;
    }
    // Does nothing while a pending write still shares the picture for its encoding; the memory
    // then comes back through batch.written once that write is collected.
    Recycle(std::move(composed.output));
    return outcome;
}

bool BatchPipeline::LetEventsRunUntilDecoded(size_t index)
{
    Running &running = Batch();
    // A reference may be held while events run: a drop made meanwhile adds to the end of a deque,
    // which leaves references to its elements valid.
    const fw::FolderItemRef &file = running.files[index].file;
    if (!running.ahead.Holds(file))
        StartOpening(file);
    return fw::RunEventsUntil([&](auto turn) { return running.ahead.WaitFor(turn); },
                              [&] { return running.batch.WindowGone(); });
}

DecodeAhead::Opened BatchPipeline::OpenSource(size_t index)
{
    Running &running = Batch();
    const fw::FolderItemRef file = running.files[index].file;
    // Usually the wait in HandlePicture has left the picture ready to take; otherwise it is opened
    // here, on this thread.
    DecodeAhead::Opened source = running.ahead.Holds(file) ? running.ahead.Take() : OpenerFor(file)();
    if (!Overlap)
        return source;
    // A GIF's palette and index data come on top of the pictures in hand: the next picture is
    // decoded once this one is written, so that no third full-size picture is alive meanwhile.
    if (!window_.CkbxPrepareOnly()->Value() &&
        OutputWriting::ChosenFormat(window_, file->Name()).key.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0)
        return source;
    // The search does not stop at the end of the drop, so the first picture of the next drop is
    // decoded ahead as well.
    for (size_t next = index + 1; next < running.files.size(); ++next) {
        if (PassesExtensionFilter(running.files[next].file->Name())) {
            StartOpening(running.files[next].file);
            break;
        }
    }
    return source;
}

void BatchPipeline::Recycle(fw::PictureRef picture)
{
    // A count of one means that nobody else holds the picture. Memory that is still shared must
    // not become the spare, as a later decoding would draw over it.
    if (!underWay_ || !picture || picture.use_count() != 1)
        return;
    fw::PictureRef &spare = Batch().spare;
    // The larger picture is kept: a spare of 4000 x 3000 stays when one of 1920 x 1080 is offered.
    // The areas are multiplied in 64 bits because 50000 x 50000 does not fit in int.
    if (!spare || int64_t(spare->Width()) * spare->Height() < int64_t(picture->Width()) * picture->Height())
        spare = std::move(picture);
}

BatchPipeline::Composed BatchPipeline::Compose(size_t index)
{
    const fw::Canvas &preview = *window_.CvsPreview();
    // Fitted into the preview on the decoding thread.
    DecodeAhead::Opened source = OpenSource(index);
    const QSize fit = source.fit;
    const float offX = float((double(preview.Width()) - double(fit.width())) / 2.0);
    const float offY = float((double(preview.Height()) - double(fit.height())) / 2.0);
    if (!LetEventsRun())
        return {};

    const fw::PictureRef output = MakeOutputPicture(source.picture);
    Recycle(std::move(source.picture));
    // Output pixels for each preview pixel, taken over both sides together: an output of 4000 x
    // 3000 shown at 800 x 600 gives 7000 / 1400 = 5, so a box 40 pixels inside the shown picture
    // lands at 200.
    const double scale = double(output->Width() + output->Height()) / double(fit.width() + fit.height());

    if (!DrawText(*output, scale, offX, offY))
        return {};
    // Drawn after the text, so the logo covers it where the two overlap.
    DrawLogo(*output, scale, offX, offY);
    return {output, source.shown};
}

bool BatchPipeline::LetEventsRun()
{
    // Anything the user does can run inside this call, including a drop or the closing of the
    // window; a caller that gets false must stop.
    fw::Application::Instance().DoEvents();
    return !Batch().batch.WindowGone();
}

fw::PictureRef BatchPipeline::MakeOutputPicture(fw::PictureRef &source) const
{
    const QSize sourceSize(source->Width(), source->Height());
    QSize size = sourceSize;
    const bool fitted = !window_.CkbxSize()->Value();
    if (fitted) {
        // A size field that reads below 1 keeps the source's size on that side.
        int64_t width = fw::ToInt64(fw::Val(window_.TfWidth()->Text()));
        int64_t height = fw::ToInt64(fw::Val(window_.TfHeight()->Text()));
        // For a source of 4000 x 3000, a width of 1000 with a height that reads 0 makes a box of
        // 1000 x 3000.
        if (width < 1)
            width = sourceSize.width();
        if (height < 1)
            height = sourceSize.height();
        // The size of an empty source-sized picture fitted into the typed box; the picture
        // limits apply to that size, not to the box.
        try {
            size = PicBoxModule::FitSize(sourceSize.width(), sourceSize.height(), width, height,
                                         PicBoxModule::ThinSides::KeepOnePixel);
        } catch (const fw::OutOfBoundsException &) {
            // Thrown again as the same type, so that HandlePicture still counts it against this
            // picture alone, now with a message that names the size.
            throw fw::OutOfBoundsException(
                QStringLiteral("at the size typed (%1 x %2) it would be larger than %3 pixels on a side")
                    .arg(width)
                    .arg(height)
                    .arg(fw::Picture::MaxSide));
        }
    }
    const bool withAlpha = !fitted || !PicBoxModule::WhiteTransparentMode();
    // With no change of size the source's own memory becomes the output and no second full-size
    // picture is made. The source reference is given up here, so Compose may have nothing left to
    // recycle.
    if (withAlpha && size == sourceSize)
        return fw::Picture::TakeAsAlphaPicture(std::move(source));
    const fw::PictureRef output =
        fitted ? PicBoxModule::NewFitPicture(size) : std::make_shared<fw::Picture>(size.width(), size.height());
    output->Graphics().DrawPicture(*source, 0, 0, output->Width(), output->Height(), 0, 0, sourceSize.width(),
                                   sourceSize.height());
    return output;
}
