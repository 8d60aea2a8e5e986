// Decoding pictures with Qt's image reader, and the pictures built into the program as Qt resources.
#include "qtfrontend.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace vcl::qt {

bool DecodeBmp(const std::uint8_t* data, std::size_t size, native::DecodedPicture& into) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    // Qt reports a top-down picture (stored top row first) with a negative height and reads it upright.
    const QSize header = reader.size();
    const QSize expected(header.width(), std::abs(header.height()));
    if (!reader.canRead() || expected.isEmpty() || expected.width() > kMaxBitmapSide ||
        expected.height() > kMaxBitmapSide)
        return false;
    into.width = expected.width();
    into.height = expected.height();
    // For 16, 24 and 32 bits a pixel Qt decodes straight into the picture it is given when size and format
    // match, and leaves any row it gets no data for as it was: white then, never stray memory. A reader that
    // decodes to another format makes an image of its own, which is converted and copied.
    into.pixels.assign(std::size_t(into.width) * std::size_t(into.height), raster::ToPixel(clWhite));
    QImage image(reinterpret_cast<uchar*>(into.pixels.data()), into.width, into.height, into.width * 4,
                 QImage::Format_RGB32);
    if (!reader.read(&image) || image.isNull() || image.size() != expected) return false;
    if (image.constBits() == reinterpret_cast<const uchar*>(into.pixels.data())) return true;
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < into.height; ++y) {
        const auto* line = reinterpret_cast<const raster::Pixel*>(image.constScanLine(y));
        std::copy_n(line, into.width, into.pixels.begin() + std::ptrdiff_t(y) * into.width);
    }
    return true;
}

bool ReadResource(const String& name, std::vector<std::uint8_t>& into) {
    QFile file(QString::fromStdString(name));
    if (!name.starts_with(":/") || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    into.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace vcl::qt
