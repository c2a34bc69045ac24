/*
 * Compresses bands held in memory through a job with two callbacks, one handing over a band's
 * bytes and one collecting the compressed bytes, and has zlib read the result back. The same job
 * then fails in either callback, to show that the exception reaches the caller with no thread left
 * behind. The last test gives the joining step damaged streams, made with libdeflate, which it
 * must refuse unchanged.
 */
#include "framework/pictures/BandedDeflate.h"
#include "framework/core/Exceptions.h"
#include "framework/pictures/DeflateJoin.h"
#include "tests/support/ThreadCount.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

namespace {
// Bands of many sizes and kinds: runs of one byte, text-like repeats, noise that no compressor
// shrinks (stored blocks). Their deflate streams end at every bit of a byte.
std::vector<std::vector<uint8_t>> MixedBands(int count)
{
    std::vector<std::vector<uint8_t>> bands;
    // A fixed seed gives the same bands on every run, so a failure can be repeated.
    uint32_t seed = 7;
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> band(size_t(1 + (i * 7919) % 90000));
        for (size_t k = 0; k < band.size(); ++k) {
            seed = seed * 1664525u + 1013904223u;
            switch (i % 3) {
            case 0: band[k] = uint8_t(i); break;
            // The top two bits add 0 to 3 to each letter, so the repeats are close but not exact.
            case 1: band[k] = uint8_t("stampella "[k % 10] + (seed >> 30)); break;
            default: band[k] = uint8_t(seed >> 24); break;
            }
        }
        bands.push_back(std::move(band));
    }
    return bands;
}

std::vector<uint8_t> Compressed(const std::vector<std::vector<uint8_t>> &bands, int level, int threads)
{
    std::vector<uint8_t> stream;
    fw::DeflateBands job;
    job.bands = int(bands.size());
    job.level = level;
    job.threads = threads;
    job.produce = [&](int band, std::vector<uint8_t> &into) { into = bands[size_t(band)]; };
    // Appends without a lock: the stream is right only if the calls come one at a time and in band
    // order.
    job.consume = [&](const std::vector<uint8_t> &bytes) { stream.insert(stream.end(), bytes.begin(), bytes.end()); };
    job.Run();
    return stream;
}

} // namespace

TEST(BandedDeflate, BandsReadBackAsOneZlibStreamWhateverTheThreads)
{
    const std::vector<std::vector<uint8_t>> bands = MixedBands(40);
    std::vector<uint8_t> whole;
    for (const auto &band : bands)
        whole.insert(whole.end(), band.begin(), band.end());
    for (int level : {0, 1, 6}) {
        SCOPED_TRACE(level);
        const std::vector<uint8_t> stream = Compressed(bands, level, 1);
        EXPECT_EQ(Compressed(bands, level, 4), stream);
        // zlib's own reader checks the stream and its checksum.
        std::vector<uint8_t> back(whole.size() + 1);
        // Goes in as the room in back, one byte more than expected, and comes out as the length
        // decoded, so a stream one byte too long shows up in the comparison.
        uLongf size = uLongf(back.size());
        ASSERT_EQ(uncompress(back.data(), &size, stream.data(), uLong(stream.size())), Z_OK);
        back.resize(size);
        EXPECT_TRUE(back == whole);
    }
    // One band is a plain zlib stream.
    EXPECT_EQ(Compressed({bands[4]}, 1, 4).size(), Compressed({bands[4]}, 1, 1).size());
}

TEST(BandedDeflate, AFailureComesOutOnceEveryThreadHasEnded)
{
    const std::vector<std::vector<uint8_t>> bands = MixedBands(30);
    // Counted before any job runs, as the number to return to after each failure.
    const int threads = ThreadCount();
    for (bool inProduce : {true, false}) {
        SCOPED_TRACE(inProduce);
        int consumed = 0;
        fw::DeflateBands job;
        job.bands = int(bands.size());
        job.threads = 4;
        job.produce = [&](int band, std::vector<uint8_t> &into) {
            if (inProduce && band == 7)
                throw fw::IOException("cannot read band 7");
            into = bands[size_t(band)];
        };
        job.consume = [&](const std::vector<uint8_t> &) {
            if (!inProduce && consumed == 3)
                throw fw::IOException("disk full");
            ++consumed;
        };
        EXPECT_THROW(job.Run(), fw::IOException);
        // With band 7 failing, only bands 0 to 6 can be consumed, seven at most; when consume
        // fails, it does so on its fourth call and the count stays 3.
        EXPECT_LE(consumed, 7);
        EXPECT_EQ(ThreadCount(), threads);
    }
}

TEST(DeflateJoin, BytesThatAreNotOneWholeStreamAreRefusedAndKept)
{
    const std::vector<uint8_t> data(5000, 42);
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(1);
    std::vector<uint8_t> stream(libdeflate_deflate_compress_bound(compressor, data.size()));
    stream.resize(libdeflate_deflate_compress(compressor, data.data(), data.size(), stream.data(), stream.size()));
    libdeflate_free_compressor(compressor);

    // One stream lacks its last byte, one has a byte after its end. In the third, 1 opens a final
    // stored block, whose length fields need four bytes where two follow.
    std::vector<uint8_t> cut(stream.begin(), stream.end() - 1), longer = stream;
    longer.push_back(0);
    for (std::vector<uint8_t> bytes : {cut, longer, std::vector<uint8_t>{1, 2, 3}}) {
        const std::vector<uint8_t> before = bytes;
        EXPECT_FALSE(fw::MakeContinuable(bytes, 0, data.size()));
        EXPECT_EQ(bytes, before);
    }
    std::vector<uint8_t> whole = stream;
    // The refused call comes first: the next one succeeds only if the bytes were left intact.
    EXPECT_FALSE(fw::MakeContinuable(whole, 0, data.size() + 1)); // not the size it holds
    EXPECT_TRUE(fw::MakeContinuable(whole, 0, data.size()));
}
