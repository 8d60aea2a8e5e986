// Fuzzes loading a BMP file: any bytes either load as a whole picture or raise the layer's error.
#include "Graphics.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The loader reads files, so each input is written to one scratch file first.
const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/hc-fuzz-bmp-" + std::to_string(::getpid()) +
               ".bmp";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(ScratchPath().c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    vcl::TBitmap b;
    try {
        b.LoadFromFile(ScratchPath());
    } catch (const vcl::EInvalidGraphic&) {
        return 0;
    }
    // A loaded picture is whole and within the caps.
    const int w = b.Width, h = b.Height;
    if (w <= 0 || h <= 0 || w > vcl::kMaxBitmapSide || h > vcl::kMaxBitmapSide ||
        std::int64_t(w) * h > vcl::kMaxBitmapPixels)
        std::abort();
    return 0;
}
