// Decoding pictures with Qt's image reader, and the pictures built into the program as Qt resources.
#include "frontend.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

namespace vcl::detail {

bool DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedPicture& into) {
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
    // For 16, 24 and 32 bits a pixel Qt decodes into the picture it is given when size and format match, and
    // leaves any row it gets no data for as it was: white then, never stray memory.
    QImage image(expected, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!reader.read(&image) || image.isNull() || image.size() != expected) return false;
    image = image.convertToFormat(QImage::Format_RGB32);
    into.width = image.width();
    into.height = image.height();
    into.pixels.resize(std::size_t(into.width) * std::size_t(into.height));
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

} // namespace vcl::detail
