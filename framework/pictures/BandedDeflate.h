#pragma once
// One zlib stream of data that comes in bands, compressed by libdeflate on several threads: each
// band is a deflate stream of its own made continuable (DeflateJoin.h), so the bands join byte
// for byte. The bytes depend on the bands alone, never on the number of threads, and only a few
// bands are in memory at once, whatever the size of the whole.
#include <cstdint>
#include <functional>
#include <vector>

namespace fw {

struct DeflateBands {
    int bands = 1;
    int level = 1; // libdeflate's scale: 0 stores, 1 is the fastest, 12 the smallest
    int threads = 1;
    // Fills `into` with the band's data (one call a band, any thread, a band a thread at a time).
    std::function<void(int band, std::vector<uint8_t> &into)> produce;
    // Receives the stream in order, a band a call, on the calling thread: the first band's
    // bytes begin with the zlib header, the last band's end with the checksum.
    std::function<void(const std::vector<uint8_t> &bytes)> consume;

    // Every thread has ended when it returns or throws. A failure of `produce` or `consume` is
    // passed on; the compressor's own failure is an IOException.
    void Run() const;
};

} // namespace fw
