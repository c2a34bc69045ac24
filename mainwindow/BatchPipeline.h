#pragma once
// The batch that runs when pictures are dropped on the preview: each picture is shown in the
// preview, composed at the output size with the watermark text and the logo, and handed to the
// writing step.
#include "framework/controls/Control.h"
#include "framework/core/FolderItem.h"
#include "framework/pictures/Picture.h"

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

private:
    enum class Outcome { Next, EndBatch };

    // The composed picture of one file, and what it shows in the preview.
    struct Composed {
        fw::PictureRef output;
        fw::PictureRef preview;
    };

    // False when there is still no save folder to write into (the chooser has told the user).
    bool EnsureSaveFolder();
    bool IsInSaveFolder(const fw::FolderItem &file) const;
    Outcome HandlePicture(const fw::FolderItemRef &file, BatchContext &batch);
    // Opens the file and composes its output picture. The framework's exceptions for a file
    // that cannot be read or a picture that cannot be made are passed on.
    Composed Compose(const fw::FolderItem &file) const;
    // The output picture with the source drawn into all of it; takes the source's pixels when
    // the sizes are equal.
    fw::PictureRef MakeOutputPicture(fw::PictureRef source) const;
    void DrawText(fw::Picture &output, double scale, float offX, float offY) const;
    void DrawLogo(fw::Picture &output, double scale, float offX, float offY) const;

    Window1 &window_;
};
