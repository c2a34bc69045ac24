#pragma once
// Memory for pictures: new memory asked for in huge pages, and memory kept from one picture
// reused for the next one that fits in it.
//
// A new picture's memory comes from the system a page at a time, as it is first written: a
// 24 MP picture is about 23,000 page faults, which on a virtual machine cost 0.25 to 0.5 s
// (each one leaves the guest). In huge pages the same memory is about 50 faults. Where the
// system gives no huge pages the advice changes nothing.
#include <QImage>
#include <memory>

namespace fw {

// A new image, its pixels not set; null when there is no memory for it.
QImage NewPixels(QSize size, QImage::Format format);

// The bytes a new image of this size and format holds (its rows aligned as Qt aligns them).
qsizetype PixelBytes(QSize size, QImage::Format format);

// The image whose memory is kept for other pictures.
using PixelOwner = std::shared_ptr<QImage>;

// An image of the size and format over the owner's memory, which must hold PixelBytes(size,
// format) and be used by nothing else. The image holds a share of the owner while it lives.
QImage ImageOver(const PixelOwner &owner, QSize size, QImage::Format format);

// Qt converts in place only memory it allocated itself: an image over kept memory is converted
// within that memory, a band of rows at a time. False, and the image unchanged, when the two
// formats' pixels differ in size; OutOfBoundsException when a band finds no memory.
bool ConvertWithin(QImage &image, QImage::Format format);

} // namespace fw
