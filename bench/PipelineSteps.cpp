/*
 * Times the work on one picture step by step: decoding, preview fit, drawing of text and logo,
 * then encoding and stamping. RunSteps() repeats the chain for each pass, and its lap() hands the
 * time since the previous lap to StepTimes, which prints a median and a fastest time per step. The
 * steps feed each other: the decoded source becomes the output picture, and the files written from
 * it are the ones stamped or decoded again. Work that belongs to no step is kept out by restarting
 * the clock after it.
 */
#include "bench/PipelineSteps.h"

#include "app/ExifToolSession.h"
#include "app/Module1Output.h"
#include "app/PicBoxModule.h"
#include "app/startup/Startup.h"
#include "bench/BenchScene.h"
#include "bench/BenchWindow.h"
#include "framework/core/AtomicFile.h"
#include "framework/pictures/Graphics.h"
#include "mainwindow/Window1.h"
#include "overlays/TextBox.h"
#include "overlays/TextCanvas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace BenchScene;

namespace {

// Each step's seconds over the passes, in the order first taken.
class StepTimes {
public:
    void Add(const char *name, double seconds)
    {
        // The map sorts by name, so the order of first use is kept apart in order_ for printing.
        if (std::find(order_.begin(), order_.end(), name) == order_.end())
            order_.push_back(name);
        times_[name].push_back(seconds);
    }
    void Print() const
    {
        std::printf("  %-44s %10s %10s\n", "step", "median", "fastest");
        for (const QString &name : order_) {
            std::vector<double> t = times_.at(name);
            std::sort(t.begin(), t.end());
            // With 5 passes the median is index 2; with 4 it is also index 2, the slower of the
            // middle two.
            std::printf("  %-44s %8.4f s %8.4f s\n", qPrintable(name), t[t.size() / 2], t.front());
        }
    }

private:
    std::vector<QString> order_;
    std::map<QString, std::vector<double>> times_;
};

// Returns after the commit, so a lap taken after it covers both encoding and putting the file in
// place.
void Write(const QString &path, const std::function<void(fw::AtomicFile &)> &encode)
{
    fw::AtomicFile out(path);
    encode(out);
    out.Commit();
}

// A failure is only reported on stderr; the pass goes on and its lap is still recorded.
void Stamp(ExifToolSession &session, const QString &path)
{
    const auto order = Module1::CopyrightOrderFor(std::make_shared<fw::FolderItem>(path));
    if (!order || Module1::Stamp(*order, session).outcome != Module1::Stamping::Outcome::Stamped)
        std::fprintf(stderr, "stamping failed for %s\n", qPrintable(path));
}

} // namespace

// `inputs` needs at least two entries, since each pass reads both.
void RunSteps(const QString &work, const QStringList &inputs, int passes, int megapixels)
{
    const QString out = work + "/out";
    QDir().mkpath(out);
    std::shared_ptr<Window1> window = OpenBenchWindow(work, out, 0, true);
    TextCanvas &canvas = *window->CvsWatermark();
    fw::TextArea &text = *window->TextBox1()->TextArea1();
    const fw::PictureRef logo = window->CvsPicBoxOrgPic();
    const QString jpeg = out + "/steps.jpg", tiff = out + "/steps.tiff", png = out + "/steps.png";
    std::unique_ptr<ExifToolSession> session;

    StepTimes times;
    QElapsedTimer clock;
    // The time is read before Add() and the clock restarts after it, so the bookkeeping counts in
    // no step.
    auto lap = [&](const char *name) {
        times.Add(name, clock.nsecsElapsed() / 1e9);
        clock.restart();
    };
    for (int pass = 0; pass < passes; ++pass) {
        // What the batch keeps for the next decode: an output picture, here of a larger source.
        fw::PictureRef larger = fw::Picture::TakeAsAlphaPicture(fw::Picture::Open(fw::FolderItem(inputs[1])));
        const fw::FolderItem file(inputs[0]);
        clock.start();
        fw::PictureRef fresh = fw::Picture::Open(file);
        lap("decode into new memory");
        // `fresh` is given up here: its memory is what this decode gets to reuse, and the
        // conversion counts in the lap.
        fw::PictureRef same = fw::Picture::Open(file, fw::Picture::TakeAsAlphaPicture(std::move(fresh)));
        lap("decode into a kept picture of its size");
        // Freed before the restart, so that releasing this picture is not charged to the next
        // decode.
        same.reset();
        clock.restart();
        fw::PictureRef source = fw::Picture::Open(file, std::move(larger));
        lap("decode into a kept larger picture");

        const fw::PictureRef fit = PicBoxModule::PicBoxResizeToFit(source, Preview.width(), Preview.height(),
                                                                   PicBoxModule::ThinSides::KeepOnePixel);
        fw::Picture shown(Preview.width(), Preview.height());
        // Centres the fitted picture: 300 wide in a preview 400 wide, it starts at x = 50.
        shown.Graphics().DrawPicture(*fit, (Preview.width() - fit->Width()) / 2.0,
                                     (Preview.height() - fit->Height()) / 2.0);
        lap("preview fit");
        // The size must be read now, because the next statement moves `source` away.
        const Placement at = PlacementFor(QSize(source->Width(), source->Height()));
        const fw::PictureRef output = fw::Picture::TakeAsAlphaPicture(std::move(source));
        lap("output picture (the source's pixels taken)");
        canvas.DrawOutputText(output->Graphics(), text, at.textWidth, at.text.x(), at.text.y());
        lap("text drawn into the output");
        const fw::PictureRef fitted = PicBoxModule::PicBoxResizeToFit(logo, int(LogoBoxRect.width() * at.scale),
                                                                      int(LogoBoxRect.height() * at.scale));
        output->Graphics().DrawPicture(*fitted, at.logo.x(), at.logo.y());
        lap("logo fitted, drawn into the output");

        Write(jpeg, [&](fw::AtomicFile &file) { output->Save(file, fw::Picture::SaveAsJPEG); });
        lap("JPEG encode");
        if (!session) {
            // The batch's session is started by its first stamp, then kept: not a step of a picture.
            session = std::make_unique<ExifToolSession>(
                Module1::CopyrightOrderFor(std::make_shared<fw::FolderItem>(jpeg))->tool);
            // Makes the tool answer once, so its start-up is over before the clock restarts for
            // the first stamp.
            session->Run({"-ver"});
            clock.restart();
        }
        Stamp(*session, jpeg);
        lap("JPEG stamp (ExifTool kept running)");
        Write(tiff, [&](fw::AtomicFile &file) { Module1::SaveRGB(output, file); });
        lap("TIFF encode");
        Stamp(*session, tiff);
        lap("TIFF stamp (ExifTool kept running)");
        Write(png, [&](fw::AtomicFile &file) { output->Save(file, fw::Picture::SaveAsPNG); });
        lap("PNG encode");
        // The decoded picture is dropped at the end of this statement, so its release counts in
        // the lap.
        fw::Picture::Open(fw::FolderItem(png));
        lap("PNG decode into new memory");
    }
    std::printf("Steps of one %d MP JPEG picture (%s), medians of %d passes:\n", megapixels, qPrintable(inputs[0]),
                passes);
    times.Print();
    // `canvas` and `text` were reached through the window, so nothing may draw with them from here
    // on.
    session.reset();
    window.reset();
    ReleaseAppInstance();
}
