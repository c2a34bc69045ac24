#pragma once
// The batch that runs when pictures are dropped on the preview: each picture is shown in the
// preview, composed at the output size with the watermark text and the logo, and handed to the
// writing step.
#include "framework/controls/Control.h"
#include "framework/controls/KeptFailures.h"
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"
#include "mainwindow/BatchReport.h"
#include "mainwindow/DecodeAhead.h"
#include "mainwindow/OutputWriting.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Window1;
struct BatchContext;

class BatchPipeline {
public:
    explicit BatchPipeline(Window1 &window) : window_(window) {}

    // A drag of these files came over the preview: when they would be stamped, ExifTool starts
    // and warms up now, so that it is ready by the time the first of them is.
    void Expect(const fw::DragItem &item) const;

    // The files of each drop, in the order dropped.
    using Drops = std::vector<std::vector<fw::FolderItemRef>>;

    // Runs a batch for the drop. While a batch runs for this window (the drop came while it ran
    // events), the drop's files join that batch's queue instead: they are written after
    // everything dropped before them, and its end message covers them. Failures other than
    // those the writing step absorbs leave it (the application's recovery takes them), and so do
    // failures of whatever else runs while it runs events (a timer, a key, a deferred task): the
    // batch takes those at its next picture. The pictures they leave unwritten are named in one
    // message after the recovery, and the drops that came after the failing one are then run as
    // a batch of their own; so is any drop made before that message is dismissed.
    void Run(const fw::DragItem &item);
    void Run(const Drops &drops);
    // A drop taken on a main window that closed before its batch began (the recovery replaced the
    // window under it): it is written for the main window open now, after the recovery's message
    // if one is due; with none open it is named in that message, or else in the debug log.
    static void RunForOpenWindow(const Drops &drops);

    // The extension filter: the last "."-piece of the name must occur in the list text.
    static bool PassesExtensionFilter(const QString &fileName);
    // The message shown, and the drop's files ended, when a source would be overwritten.
    static QString SameFolderMessage();

    // On: the next picture is decoded while this one is composed and written, and its stamping
    // runs while the next one is composed. Off: one picture at a time (comparisons, memory).
    static inline bool Overlap = true;

    struct Seams {
        // Runs before each source is opened, on the thread that opens it: a test counts the
        // openings, or makes them slow, there.
        static void SetBeforeOpening(std::function<void(const fw::FolderItem &)> hook);
    };

private:
    enum class Outcome { Next, EndDrop };

    // The composed picture of one file, and what it shows in the preview; no output when the
    // window went away between the steps.
    struct Composed {
        fw::PictureRef output;
        fw::PictureRef preview;
    };

    // One dropped file in the batch's queue, with the drop it came in.
    struct Queued {
        fw::FolderItemRef file;
        int drop;
    };
    // A failure that leaves the batch, with what it leaves unwritten: the picture it struck (none
    // for a failure of something else the batch ran), and the pictures of the drop under way not
    // yet reached, [restFrom, restTo) of the queue. The drops from restTo on are still to run.
    struct Failure {
        std::exception_ptr error;
        std::optional<size_t> at;
        size_t restFrom = 0;
        size_t restTo = 0;
    };
    // What a batch holds besides its context: its queue of files, in the order dropped (a deque,
    // so that drops joining it leave the files already taken where they are), where it stands in
    // it, the picture decoded ahead and pixels kept for the next decode.
    struct Running {
        explicit Running(BatchContext &context) : batch(context) {}
        BatchContext &batch;
        std::deque<Queued> files;
        int drops = 0;
        // The file under way and the drop under way; a drop that ends early is passed over at once.
        size_t next = 0;
        int drop = -1;
        DecodeAhead ahead;
        fw::PictureRef spare;
        // The logo as fitted for the last picture: the next one of the same scale draws it again.
        struct {
            fw::PictureRef logo;
            QSize box;
            bool whiteTransparent = false;
            fw::PictureRef fitted;
        } fittedLogo;
        // Failures of what the batch's events run, until the batch raises them.
        fw::KeptFailures kept;
    };

    // The batch under way; only while one runs.
    static Running &Batch() { return *underWay_; }
    // Adds a drop's files to the queue of the batch under way.
    void Enqueue(const std::vector<fw::FolderItemRef> &files);
    // Writes the queue, as long as it grows, and tells the user what went wrong.
    void WriteQueue();
    // Runs one step of the picture at `at`: a failure that leaves it is that picture's, unless it
    // already names its own.
    template <class Step> static void StepAt(size_t at, Step step);
    // The failure that leaves the batch now, struck at the picture `at` (none: elsewhere).
    static Failure Struck(std::optional<size_t> at, std::exception_ptr error);
    // The end of the drop under way in the queue, from `from` on (`from` itself when that is not
    // the drop under way's).
    static size_t EndOfDropUnderWay(size_t from);
    // Collects the picture waiting to be written, if any. Stop: its write failed, which ends its
    // own drop. A failure that leaves the batch is that picture's.
    static OutputWriting::Result Collect();
    // Raises a failure of something else the batch ran, as a failure at the next picture.
    static void RaiseKept();
    // After a failure that leaves the batch (the recovery takes it): the pending picture before it
    // is written, the pictures the failure leaves unwritten are named, with the failure's text,
    // in a message shown once the recovery has shown its window, and the drops after it run once
    // that message is dismissed.
    static void AfterFailure(const Failure &failure);
    // Names the pictures the failure leaves unwritten.
    static void NameUnwritten(const Failure &failure);
    // The drops of the queue from `from` on, each as it was dropped.
    static Drops DropsFrom(size_t from);
    // While the recovery's message is due, the drops wait for it with those after the failure
    // (true); else false.
    static bool JoinWaiting(const Drops &drops);
    // Tells what the recovery's batch had to tell, then runs the drops that waited for it.
    static void TellThenRunWaiting(BatchReport report, Drops &waiting);
    // Names the pictures of drops that no window is left to write (in the report, or logged).
    static void NameForNoWindow(const Drops &drops, BatchReport *report);
    // Opens a source, as the batch does for every file.
    static fw::PictureRef OpenPicture(const fw::FolderItem &file, fw::PictureRef into);
    // Opens a source and fits it into a preview of that size. Runs on any thread: the setting
    // "MakePicturesWhiteTransparent" comes read.
    static DecodeAhead::Opened OpenWithPreview(const fw::FolderItem &file, fw::PictureRef into, QSize preview,
                                               bool whiteTransparent);
    // What opens the file as the batch does, into the pixels kept for the next decode (taken
    // now), fitting it into the preview as it is now.
    DecodeAhead::Opener OpenerFor(const fw::FolderItemRef &file);
    // Starts opening the file on the decoding thread.
    void StartOpening(const fw::FolderItemRef &file);
    // At a drop's turn: the save folder is made sure of, its stale temporary files removed, the
    // drop's sources guarded and its output names begun. False when the drop cannot be written.
    bool BeginDrop(int drop);
    // False when there is still no save folder to write into (the chooser has told the user).
    bool EnsureSaveFolder();
    bool IsInSaveFolder(const fw::FolderItem &file) const;
    Outcome HandlePicture(size_t index);
    // Opens the file and composes its output picture. The framework's exceptions for a file
    // that cannot be read or a picture that cannot be made are passed on.
    Composed Compose(size_t index);
    // Lets events run once between two steps of a picture, so that no step holds the window
    // long. False when the window went away meanwhile.
    bool LetEventsRun();
    // Lets events run until the file's picture decoded ahead is ready: the window answers
    // between one picture's writing and the next one's composing. False when the window went
    // away meanwhile.
    bool LetEventsRunUntilDecoded(size_t index);
    // The file's picture: the one decoded ahead when it is this file's, else opened now. Then
    // the next file that passes the extension filter starts decoding.
    DecodeAhead::Opened OpenSource(size_t index);
    // Keeps a full-size picture that nothing uses any more for the next decode.
    void Recycle(fw::PictureRef picture);
    // The output picture with the source drawn into all of it; takes the source's pixels when
    // the sizes are equal (the source is then used up).
    fw::PictureRef MakeOutputPicture(fw::PictureRef &source) const;
    // Draws the text while events run; false when the window went away meanwhile.
    bool DrawText(fw::Picture &output, double scale, float offX, float offY);
    void DrawLogo(fw::Picture &output, double scale, float offX, float offY) const;
    // Whether a picture of this drop will be stamped (ExifTool is then started at once).
    bool WillStamp(const std::vector<fw::FolderItemRef> &files) const;

    Window1 &window_;
    // The batch under way, the one that takes drops made while it runs; none runs inside another.
    static inline Running *underWay_ = nullptr;
    // While the recovery's message is due: the drops that run once it is dismissed.
    static inline std::weak_ptr<Drops> waiting_;
};
