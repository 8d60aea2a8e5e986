// Fuzzes loading the game's pictures as the game loads its chip sheet: any bytes either load as a whole
// picture, cut into the sheet's 64 cells, or raise the layer's error.
// HC_FUZZ_SCALE=2 loads at twice the pixel density, each input twice: as IMAGE@2x.BMP beside the game's own
// IMAGE.BMP, then as IMAGE.BMP alone (enlarged).
#include "ChipSheet.h"
#include "Components.h"
#include "Graphics.h"

#include <unistd.h>


#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

int gScale = 1;
std::vector<char> gGameSheet; // the game's own IMAGE.BMP

// The loader reads files, so each input is written to a scratch folder first: one of this process's own
// making, since a name made from the process id alone may be taken by a folder another user's run left.
const std::string& ScratchFolder() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/hc-fuzz-bmp-XXXXXX";
        if (!::mkdtemp(folder.data())) std::abort();
        return folder;
    }();
    return path;
}

void Write(const std::string& name, const void* data, std::size_t size) {
    std::FILE* f = std::fopen((ScratchFolder() + "/" + name).c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void Load() {
    vcl::detail::SetPixelScale(gScale);
    std::unique_ptr<vcl::TBitmap> sheet;
    vcl::TImageList cells(nullptr);
    try {
        LoadChipSheet(sheet, ScratchFolder() + "/IMAGE.BMP", cells);
    } catch (const vcl::EInvalidGraphic&) {
        // Refused, and the sheet left empty.
        if (!sheet || !sheet->Empty()) std::abort();
        return;
    }
    // A loaded sheet is whole, within the caps, held at the scale asked for, and cut into every cell.
    const int w = sheet->Width, h = sheet->Height;
    if (w < 256 || h < 256 || w > vcl::kMaxBitmapSide || h > vcl::kMaxBitmapSide ||
        std::int64_t(w) * h > vcl::kMaxBitmapPixels)
        std::abort();
    const vcl::raster::PixelView v = sheet->Canvas->View();
    if (sheet->SurfaceRef().Scale() != gScale || v.width != w * gScale || v.height != h * gScale) std::abort();
    if (cells.Count() != 64) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* scale = std::getenv("HC_FUZZ_SCALE");
    gScale = scale && std::string(scale) == "2" ? 2 : 1;
    if (gScale == 2) {
        std::ifstream in(HC_GAME_SHEET, std::ios::binary);
        gGameSheet.assign(std::istreambuf_iterator<char>(in), {});
        if (gGameSheet.empty()) std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (gScale == 2) {
        Write("IMAGE.BMP", gGameSheet.data(), gGameSheet.size());
        Write("IMAGE@2x.BMP", data, size);
        Load();
        ::unlink((ScratchFolder() + "/IMAGE@2x.BMP").c_str());
    }
    Write("IMAGE.BMP", data, size);
    Load();
    return 0;
}
