#pragma once
// The batch that runs when pictures are dropped on the preview: each picture is shown in the
// preview, composed at the output size with the watermark text and the logo, and handed to the
// writing step.
#include "framework/controls/Control.h"
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"
#include "mainwindow/DecodeAhead.h"

#include <vector>

class Window1;
struct BatchContext;

class BatchPipeline {
public:
    explicit BatchPipeline(Window1 &window) : window_(window) {}

    // Runs the whole batch for one drop. Failures other than those the writing step absorbs
    // leave it (the application's recovery takes them).
    void Run(const fw::DragItem &item);

    // The extension filter: the last "."-piece of the name must occur in the list text.
    static bool PassesExtensionFilter(const QString &fileName);
    // The message shown, and the batch ended, when a source would be overwritten.
    static QString SameFolderMessage();

    // On: the next picture is decoded while this one is composed and written, and its stamping
    // runs while the next one is composed. Off: one picture at a time (comparisons, memory).
    static inline bool Overlap = true;

private:
    enum class Outcome { Next, EndBatch };

    // The composed picture of one file, and what it shows in the preview.
    struct Composed {
        fw::PictureRef output;
        fw::PictureRef preview;
        bool windowGone = false; // the window went away while events ran between the steps
    };

    // False when there is still no save folder to write into (the chooser has told the user).
    bool EnsureSaveFolder();
    bool IsInSaveFolder(const fw::FolderItem &file) const;
    Outcome HandlePicture(size_t index, BatchContext &batch);
    // Opens the file and composes its output picture. The framework's exceptions for a file
    // that cannot be read or a picture that cannot be made are passed on.
    Composed Compose(size_t index);
    // Lets events run between two steps of composing, where the batch lets them run at all, so
    // that no step holds the window long. False when the window went away meanwhile.
    bool LetEventsRunBetweenSteps();
    // Lets events run at least once, and until the file's picture decoded ahead is ready: the
    // window answers between one picture's writing and the next one's composing. False when the
    // window went away meanwhile.
    bool LetEventsRunUntilDecoded(size_t index);
    // The file's picture: the one decoded ahead when it is this file's, else opened now. Then
    // the next file that passes the extension filter starts decoding.
    fw::PictureRef OpenSource(size_t index);
    // Keeps a full-size picture that nothing uses any more for the next decode.
    void Recycle(fw::PictureRef picture);
    // The output picture with the source drawn into all of it; takes the source's pixels when
    // the sizes are equal (the source is then used up).
    fw::PictureRef MakeOutputPicture(fw::PictureRef &source) const;
    void DrawText(fw::Picture &output, double scale, float offX, float offY) const;
    void DrawLogo(fw::Picture &output, double scale, float offX, float offY) const;

    // What the batch that runs holds besides its context (a drop during a batch's event pump
    // runs a batch of its own to its end).
    struct Running {
        const std::vector<fw::FolderItemRef> &files;
        DecodeAhead ahead;
        fw::PictureRef spare;
    };

    Window1 &window_;
    Running *running_ = nullptr;
};
