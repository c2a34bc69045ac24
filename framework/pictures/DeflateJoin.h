#pragma once
// Raw deflate streams made to follow one another. A stream compressed on its own ends with a
// block marked final, anywhere within its last byte; with that mark cleared and an empty stored
// block after it (what zlib's sync flush writes), it ends on a byte boundary without ending the
// data, and the next stream's bytes can follow it as they are.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

// Makes the complete raw deflate stream in bytes[start..] continuable, in place. False, with
// the bytes unchanged, when they are not one whole stream of `uncompressedSize` bytes.
bool MakeContinuable(std::vector<uint8_t> &bytes, size_t start, size_t uncompressedSize);

} // namespace fw
