#pragma once
// A picture over memory the test owns: whether a later picture lies in that memory cannot be
// mistaken for new memory at the same place, and the memory tells when its last user lets it go.
#include "framework/pictures/Picture.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

struct TestMemory {
    std::vector<uchar> bytes;
    bool released = false;

    // Whether the picture's pixels lie in this memory.
    bool Holds(const fw::Picture &picture) const
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(picture.Image().constBits());
        const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
        return bits >= begin && bits + std::uintptr_t(picture.Image().sizeInBytes()) <= begin + bytes.size();
    }
};

// A premultiplied picture of the size over the memory, every byte of it 0x5A (a grey that no
// blank pixel is). The memory must outlive every picture made from it.
inline fw::PictureRef PictureOver(TestMemory &memory, QSize size)
{
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    memory.bytes.assign(size_t(bytesPerLine) * size_t(size.height()), 0x5A);
    memory.released = false;
    QImage image(
        memory.bytes.data(), size.width(), size.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
        [](void *owner) { static_cast<TestMemory *>(owner)->released = true; }, &memory);
    return std::make_shared<fw::Picture>(std::move(image));
}
