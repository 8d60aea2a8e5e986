// Decoding pictures with Qt's image reader, and the pictures built into the program as Qt resources.
#include "frontend.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace vcl::detail {

bool DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedPicture& into) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    const QSize expected = reader.size();
    if (!reader.canRead() || !expected.isValid() || expected.isEmpty() || expected.width() > kMaxBitmapSide ||
        expected.height() > kMaxBitmapSide)
        return false;
    into.width = expected.width();
    into.height = expected.height();
    into.pixels.resize(std::size_t(into.width) * std::size_t(into.height));
    // A reader that decodes to 32-bit RGB writes straight into the pixels; one that decodes to another format
    // makes an image of its own, which is converted and copied.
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

} // namespace vcl::detail
