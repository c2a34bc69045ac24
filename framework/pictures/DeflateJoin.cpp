#include "framework/pictures/DeflateJoin.h"

#include <limits>
#include <zlib.h>

namespace fw {
namespace {

// Where a stream's last block begins and where its data ends, in bits from its start.
struct Bounds {
    uint64_t lastHeader = 0;
    uint64_t end = 0;
};

// zlib's inflate stops at every block boundary when asked (Z_BLOCK) and tells how many bits of
// the last byte it took are still unused: the exact place of each block's end.
bool FindBounds(const uint8_t *stream, size_t size, size_t uncompressedSize, Bounds &bounds)
{
    if (size > std::numeric_limits<uInt>::max())
        return false;
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    std::vector<uint8_t> scratch(size_t(1) << 16);
    z.next_in = const_cast<Bytef *>(stream);
    z.avail_in = uInt(size);
    bool found = false;
    for (;;) {
        z.next_out = scratch.data();
        z.avail_out = uInt(scratch.size());
        const int result = inflate(&z, Z_BLOCK);
        if ((result != Z_OK && result != Z_STREAM_END) || (z.data_type & 63) > 7)
            break;
        if (z.data_type & 128) { // at a block boundary
            const uint64_t bit = uint64_t(z.total_in) * 8 - uint64_t(z.data_type & 7);
            if (z.data_type & 64) { // the block that ended was marked final
                bounds.end = bit;
                found = true;
                break;
            }
            bounds.lastHeader = bit;
        }
        if (result == Z_STREAM_END)
            break;
    }
    const bool whole = found && z.total_out == uncompressedSize && (bounds.end + 7) / 8 == size;
    inflateEnd(&z);
    return whole;
}

} // namespace

bool MakeContinuable(std::vector<uint8_t> &bytes, size_t start, size_t uncompressedSize)
{
    if (start >= bytes.size())
        return false;
    Bounds bounds;
    if (!FindBounds(bytes.data() + start, bytes.size() - start, uncompressedSize, bounds))
        return false;
    uint8_t &header = bytes[start + bounds.lastHeader / 8];
    const uint8_t finalMark = uint8_t(1u << (bounds.lastHeader % 8));
    if (!(header & finalMark))
        return false;
    header &= uint8_t(~finalMark);

    // The empty stored block: three header bits of 0 (not final, stored), zeros up to the byte
    // boundary, then its length 0 and the length's complement.
    const unsigned usedBits = unsigned(bounds.end % 8); // of the last byte; 0: all of it
    if (usedBits != 0)
        bytes.back() &= uint8_t((1u << usedBits) - 1);
    if (usedBits == 0 || usedBits > 5) // no room for the header bits in the last byte
        bytes.push_back(0);
    bytes.insert(bytes.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
}

} // namespace fw
