// Plays a scripted game on the Qt front end, headless, and writes what the board and the victory window
// show, so that the browser test can compare the browser front end's pixels with these byte for byte.
// Usage: hc-pixel-reference RUNTIME_DIR OUT_DIR SEED
//   OUT_DIR/script.json: the code, the guesses and the pictures; OUT_DIR/NAME.rgb: 0x00RRGGBB words.
#include "scripted_game.h"

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace vcl;

namespace {

pixel_script::Size Write(const std::string& dir, const char* name, TCanvas* canvas) {
    const raster::PixelView v = canvas->View();
    std::ofstream out(dir + "/" + name + ".rgb", std::ios::binary);
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            const std::uint32_t p = v.at(x, y) & 0xFFFFFFu;
            out.write(reinterpret_cast<const char*>(&p), 4);
        }
    return {name, v.width, v.height};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNTIME_DIR OUT_DIR SEED\n", argv[0]);
        return 2;
    }
    const std::string out = argv[2];
    const auto seed = std::uint32_t(std::strtoul(argv[3], nullptr, 10));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (chdir(argv[1]) != 0) return 1;

    const pixel_script::Played played = pixel_script::Play(seed);
    const std::vector<pixel_script::Size> pictures = {Write(out, "hidden", Form1->Image1->Canvas),
                                                      Write(out, "history", Form1->Image2->Canvas),
                                                      Write(out, "entry", Form1->Image8->Canvas),
                                                      Write(out, "victory", Form2->Canvas)};
    std::ofstream json(out + "/script.json");
    pixel_script::WriteScript(json, seed, played, pictures);
    StopPlatform();
    return json ? 0 : 1;
}
