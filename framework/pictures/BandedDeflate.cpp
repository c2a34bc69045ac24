/*
 * Compresses bands of data into one zlib stream, on worker threads or on the calling one. Workers
 * take band numbers in order, produce and compress outside the lock, and leave each result in the
 * band's own slot. The calling thread takes the slots in order, updates the checksum and consumes
 * the bytes, which lets the workers go further ahead. A failure on either side stops the pipeline,
 * and Run joins the threads before it throws the failure on.
 */
#include "framework/pictures/BandedDeflate.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Threads.h"
#include "framework/pictures/DeflateJoin.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <libdeflate.h>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <zlib.h>

namespace fw {
namespace {

// A band compressed, waiting for its turn to be consumed.
struct Band {
    std::vector<uint8_t> bytes;
    uint32_t adler = 1; // of the band's data
    size_t size = 0;    // of the band's data
    bool ready = false;
};

IOException CompressionFailed() { return IOException(QStringLiteral("the picture's data could not be compressed")); }

// The zlib header: deflate with a 32 KB window, and the level's class, as zlib writes them.
std::vector<uint8_t> ZlibHeader(int level)
{
    const uint8_t method = 0x78;
    const uint8_t levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    uint8_t flags = uint8_t(levelClass << 6);
    // The low five bits make the two header bytes, read as one big-endian number, a multiple of
    // 31, as the zlib format demands. Level 6: flags are 0x80, 0x7880 % 31 is 3, and 128 + 31 - 3
    // gives 0x9C.
    flags = uint8_t(flags + 31 - (method * 256 + flags) % 31);
    return {method, flags};
}

// One thread's compressor and scratch buffer, reused from band to band. Each worker makes its own,
// so neither needs a lock.
class Compressor {
public:
    Compressor(int level, int bands) : compressor_(libdeflate_alloc_compressor(level)), level_(level), bands_(bands)
    {
        if (!compressor_)
            throw std::bad_alloc();
    }
    ~Compressor() { libdeflate_free_compressor(compressor_); }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;

    Band Compress(int index, const std::vector<uint8_t> &data)
    {
        Band band;
        band.size = data.size();
        band.adler = libdeflate_adler32(1, data.data(), data.size());
        // Room for the worst case, since libdeflate returns 0 when the output does not fit.
        scratch_.resize(libdeflate_deflate_compress_bound(compressor_, data.size()));
        const size_t size =
            libdeflate_deflate_compress(compressor_, data.data(), data.size(), scratch_.data(), scratch_.size());
        if (size == 0)
            throw CompressionFailed();
        const bool first = index == 0, last = index == bands_ - 1;
        const std::vector<uint8_t> header = first ? ZlibHeader(level_) : std::vector<uint8_t>();
        band.bytes.reserve(header.size() + size + (last ? 4 : 6)); // the checksum, or the join
        band.bytes.assign(header.begin(), header.end());
        band.bytes.insert(band.bytes.end(), scratch_.begin(), scratch_.begin() + ptrdiff_t(size));
        // The last band keeps its final mark, which ends the whole stream. The offset passes over
        // the zlib header, which is no part of the raw deflate data.
        if (!last && !MakeContinuable(band.bytes, header.size(), data.size()))
            throw CompressionFailed();
        return band;
    }

private:
    libdeflate_compressor *compressor_;
    const int level_, bands_;
    std::vector<uint8_t> scratch_;
};

// What the bands share while threads compress them and the calling thread consumes them.
class Pipeline {
public:
    Pipeline(const DeflateBands &job, int ahead) : job_(job), slots_(size_t(job.bands)), ahead_(ahead) {}

    // A worker: takes the next band while not too far ahead of the consumer.
    void Work()
    {
        try {
            Compressor compressor(job_.level, job_.bands);
            std::vector<uint8_t> data;
            for (;;) {
                int index;
                {
                    std::unique_lock lock(mutex_);
                    // With 4 workers ahead_ is 8: until band 0 is taken, bands 0 to 7 may be
                    // started and band 8 waits. This bounds the finished bands held in memory when
                    // the consumer is slow.
                    changed_.wait(lock, [&] { return stop_ || next_ >= job_.bands || next_ < consumed_ + ahead_; });
                    if (stop_ || next_ >= job_.bands)
                        return;
                    index = next_++;
                }
                job_.produce(index, data);
                Band band = compressor.Compress(index, data);
                {
                    std::lock_guard lock(mutex_);
                    band.ready = true;
                    slots_[size_t(index)] = std::move(band);
                }
                // Workers and the consumer wait on the same condition, so waking just one thread
                // could wake one that cannot go on.
                changed_.notify_all();
            }
        } catch (...) {
            Fail(std::current_exception());
        }
    }

    // For the consumer: each band in order, once compressed; false when a worker failed.
    bool Take(int index, Band &band)
    {
        {
            std::unique_lock lock(mutex_);
            // Bands may finish out of order, so the wait is for this very slot. A failure also
            // ends it, and wins even over a band that is ready.
            changed_.wait(lock, [&] { return slots_[size_t(index)].ready || failure_; });
            if (failure_)
                return false;
            band = std::move(slots_[size_t(index)]);
            consumed_ = index + 1;
        }
        changed_.notify_all();
        return true;
    }

    void Fail(std::exception_ptr failure)
    {
        {
            std::lock_guard lock(mutex_);
            // The first failure is the one reported; later ones are dropped.
            if (!failure_)
                failure_ = failure;
            stop_ = true;
        }
        changed_.notify_all();
    }

    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
    }

    std::exception_ptr Failure()
    {
        std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    const DeflateBands &job_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Band> slots_;
    const int ahead_;
    int next_ = 0, consumed_ = 0;
    bool stop_ = false;
    std::exception_ptr failure_;
};

// Hands a band to the consumer, the running checksum updated and, after the last band, appended.
void Deliver(const DeflateBands &job, int index, Band &band, uint32_t &adler)
{
    // The checksum of joined data follows from both parts' checksums and the length of the second,
    // so no data is read again. It is stored with the high byte first, as zlib requires.
    adler = index == 0 ? band.adler : uint32_t(adler32_combine(adler, band.adler, z_off_t(band.size)));
    if (index == job.bands - 1)
        band.bytes.insert(band.bytes.end(),
                          {uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8), uint8_t(adler)});
    job.consume(band.bytes);
}

} // namespace

void DeflateBands::Run() const
{
    if (bands < 1)
        throw CompressionFailed();
    // No more threads than bands: 8 threads for 3 bands gives 3, and 0 threads gives 1, which
    // takes the path without workers.
    const int workers = std::clamp(threads, 1, bands);
    if (workers > 1) {
        Pipeline pipeline(*this, 2 * workers);
        std::vector<std::thread> running;
        for (int i = 0; i < workers; ++i) {
            try {
                running.push_back(StartThread([&pipeline] { pipeline.Work(); }));
            } catch (const std::system_error &) {
                break; // fewer threads than asked: those there do the work
            }
        }
        if (!running.empty()) {
            // Nothing may leave this scope before the joins: destroying a joinable thread ends the
            // program, and the workers use the pipeline on this stack.
            try {
                uint32_t adler = 1;
                Band band;
                for (int index = 0; index < bands && pipeline.Take(index, band); ++index) {
                    Deliver(*this, index, band, adler);
                    band = Band(); // its memory goes now
                }
            } catch (...) {
                pipeline.Fail(std::current_exception());
            }
            pipeline.Stop();
            for (std::thread &thread : running)
                thread.join();
            if (const std::exception_ptr failure = pipeline.Failure())
                std::rethrow_exception(failure);
            return;
        }
    }

    // Reached with a single worker or when no thread could be started. Nothing has been consumed
    // by then, so the loop begins at band 0.
    Compressor compressor(level, bands);
    std::vector<uint8_t> data;
    uint32_t adler = 1;
    for (int index = 0; index < bands; ++index) {
        produce(index, data);
        Band band = compressor.Compress(index, data);
        Deliver(*this, index, band, adler);
    }
}

} // namespace fw
