// Plays a scripted game on the Qt front end, headless, and writes what the board and the victory window
// show, so that the browser test can compare the browser front end's pixels with these byte for byte.
// Usage: hc-pixel-reference RUNTIME_DIR OUT_DIR SEED
//   OUT_DIR/script.json: the code, the guesses and the pictures; OUT_DIR/NAME.rgb: 0x00RRGGBB words.
#include "Sel_Level.h"
#include "Seams.h"
#include "Win.h"
#include "main.h"
#include "Platform.h"

#include <QApplication>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace vcl;

namespace {

struct Picture {
    const char* name;
    TCanvas* canvas;
};

void Write(const std::string& dir, const Picture& picture, std::ofstream& json, bool last) {
    const raster::PixelView v = picture.canvas->View();
    std::ofstream out(dir + "/" + picture.name + ".rgb", std::ios::binary);
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            const std::uint32_t p = v.at(x, y) & 0xFFFFFFu;
            out.write(reinterpret_cast<const char*>(&p), 4);
        }
    json << "    \"" << picture.name << "\": {\"width\": " << v.width << ", \"height\": " << v.height << "}"
         << (last ? "\n" : ",\n");
}

std::string Json(const rules::Code& code) {
    std::string s = "[";
    for (std::size_t i = 0; i < code.size(); ++i) s += (i ? ", " : "") + std::to_string(code[i]);
    return s + "]";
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

    // The program's own start, without its event loop: the same draws from the generator as in the page.
    StartPlatform();
    seams::SetSeedSource([seed] { return seed; });
    Application->Initialize();
    Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    Application->CreateForm(Form1);
    Application->CreateForm(LevelSelect);
    Application->CreateForm(Form2);

    // A miss that differs from the code in every slot, then the code.
    const rules::Code secret = Form1->SecretCode;
    rules::Code miss{};
    for (std::size_t i = 0; i < 4; ++i) miss[i] = std::uint8_t((secret[i] + 1) % 4);
    for (const rules::Code& guess : {miss, secret}) {
        for (auto c : guess) Form1->ColourButtons()[c]->Click();
        Form1->BitBtn1->Click();
    }
    // The victory window's effect, tick by tick to its end.
    const int effect = Win::EffectState;
    for (int tick = 0; tick < 1000 && Win::EffectState != 0; ++tick) Form2->Timer1->Fire();

    std::ofstream json(out + "/script.json");
    json << "{\n  \"seed\": " << seed << ",\n  \"secret\": " << Json(secret) << ",\n  \"guesses\": [" << Json(miss)
         << ", " << Json(secret) << "],\n  \"effect\": " << effect << ",\n  \"pictures\": {\n";
    const Picture pictures[] = {{"hidden", Form1->Image1->Canvas},
                                {"history", Form1->Image2->Canvas},
                                {"entry", Form1->Image8->Canvas},
                                {"victory", Form2->Canvas}};
    for (const Picture& p : pictures) Write(out, p, json, &p == &pictures[3]);
    json << "  }\n}\n";
    StopPlatform();
    return json ? 0 : 1;
}
