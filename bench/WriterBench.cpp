// Megapixels per second of each picture writer, and of the GIF palette and dithering, on a
// photo-like 6000 x 4000 picture. Run it on one core: taskset -c 0 writer_bench
#include "framework/pictures/GifDocument.h"
#include "framework/pictures/PaletteCalculatorMBS.h"
#include "framework/pictures/Picture.h"
#include "framework/pictures/TiffPictureMBS.h"
#include "tests/support/SamplePictures.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {
constexpr int Width = 6000, Height = 4000;
// 6000 x 4000 gives 24 megapixels.
constexpr double Megapixels = Width * double(Height) / 1e6;

// Made on the first call and then shared, so the benchmarks work on the same picture.
const fw::PictureRef &Photo()
{
    static const fw::PictureRef photo = PhotoLikePicture(Width, Height);
    return photo;
}

// The same photo in the pixel format the batch composes into (with an alpha channel).
const fw::PictureRef &ComposedPhoto()
{
    static const fw::PictureRef photo =
        std::make_shared<fw::Picture>(Photo()->Image().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return photo;
}

// The benchmark's argument picks the picture: 0 is the opaque photo, 1 the composed one with
// alpha.
const fw::PictureRef &Source(const benchmark::State &state) { return state.range(0) ? ComposedPhoto() : Photo(); }

// The folder is made on the first call and removed with its contents when the program's statics
// are destroyed. Passes that ask for the same name write to the same path.
fw::FolderItemRef Target(const QString &name)
{
    static QTemporaryDir folder;
    return std::make_shared<fw::FolderItem>(folder.filePath(name));
}

void Report(benchmark::State &state)
{
    // The value is per iteration: the library multiplies it by the iteration count and divides by
    // the time. Ten iterations in 2 seconds report 24 * 10 / 2 = 120 MP/s.
    state.counters["MP/s"] = benchmark::Counter(Megapixels, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(state.range(0) ? "composed (alpha)" : "opaque");
}

void PaletteAndDithering(benchmark::State &state)
{
    for (auto _ : state) {
        // A new calculator for each pass, so no palette is carried over from the pass before.
        fw::PaletteCalculatorMBS calculator;
        calculator.CreatePicturePalette(*Source(state));
        benchmark::DoNotOptimize(calculator.TransformBetterDithering(*Source(state)));
    }
    Report(state);
}

void PaletteOnly(benchmark::State &state)
{
    for (auto _ : state) {
        fw::PaletteCalculatorMBS calculator;
        // DoNotOptimize makes the result count as used, so the compiler cannot drop the work being
        // timed.
        benchmark::DoNotOptimize(calculator.CreatePicturePalette(*Source(state)));
    }
    Report(state);
}

void DitheringOnly(benchmark::State &state)
{
    // The palette is made before the loop, which leaves only the dithering in the measured time.
    fw::PaletteCalculatorMBS calculator;
    calculator.CreatePicturePalette(*Source(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.TransformBetterDithering(*Source(state)));
    Report(state);
}

void GifWrite(benchmark::State &state)
{
    // The document is built once, outside the timing; GifWhole builds it in every pass instead.
    const fw::GIFMBS gif = fw::GifDocumentFor(*Source(state));
    for (auto _ : state)
        if (!fw::SaveAsGIFMBS(Target("bench.gif"), gif))
            state.SkipWithError("GIF write failed");
    Report(state);
}

void GifWhole(benchmark::State &state)
{
    for (auto _ : state)
        if (!fw::SaveAsGIFMBS(Target("bench.gif"), fw::GifDocumentFor(*Source(state))))
            state.SkipWithError("GIF write failed");
    Report(state);
}

void Tiff(benchmark::State &state)
{
    for (auto _ : state) {
        fw::TiffPictureMBS writer;
        writer.Pict = Source(state);
        if (!writer.Create(Target("bench.tiff")) || !writer.WriteRGB())
            state.SkipWithError("TIFF write failed");
        // Closing is inside the loop, so its cost counts as part of the write.
        writer.Close();
    }
    Report(state);
}

// Format serves both as the argument to Save and as the number that ends the file name, so each
// format has its own file.
template <int Format> void Save(benchmark::State &state)
{
    for (auto _ : state)
        Source(state)->Save(Target(QStringLiteral("bench.%1").arg(Format)), Format);
    Report(state);
}

// Runs each benchmark on both pictures. Real time is wall-clock time, so waiting for the disk
// counts too.
#define WRITER_BENCHMARK(fn) BENCHMARK(fn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()
WRITER_BENCHMARK(PaletteAndDithering);
WRITER_BENCHMARK(PaletteOnly);
WRITER_BENCHMARK(DitheringOnly);
WRITER_BENCHMARK(GifWrite);
WRITER_BENCHMARK(GifWhole);
WRITER_BENCHMARK(Tiff);
WRITER_BENCHMARK(Save<fw::Picture::SaveAsPNG>);
WRITER_BENCHMARK(Save<fw::Picture::SaveAsJPEG>);
WRITER_BENCHMARK(Save<fw::Picture::SaveAsWindowsBMP>);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Both pictures are built before the run; otherwise the first benchmark to ask for one would
    // pay for making it.
    Photo();
    ComposedPhoto();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
