// The scripted game that the front ends' pixel programs play (hc-pixel-reference on Qt, pixel-play on
// Windows), so that their pictures can be compared byte for byte: the program's own start without its event
// loop, with a fixed seed; a miss that differs from the code in every slot, then the code; the victory
// effect tick by tick to its end. And the script as the comparisons read it.
#pragma once

#include "Sel_Level.h"
#include "Seams.h"
#include "Win.h"
#include "main.h"
#include "Platform.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace pixel_script {

struct Played {
    rules::Code secret{}, miss{};
    int effect = 0;
};

// `started` runs once the windows are made, before the first guess.
inline Played Play(std::uint32_t seed, const std::function<void()>& started = {}) {
    using namespace vcl;
    // The same draws from the generator on every front end.
    StartPlatform();
    seams::SetSeedSource([seed] { return seed; });
    Application->Initialize();
    Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    Application->CreateForm(Form1);
    Application->CreateForm(LevelSelect);
    Application->CreateForm(Form2);
    if (started) started();
    Played p;
    p.secret = Form1->SecretCode;
    for (std::size_t i = 0; i < 4; ++i) p.miss[i] = std::uint8_t((p.secret[i] + 1) % 4);
    for (const rules::Code& guess : {p.miss, p.secret}) {
        for (auto c : guess) Form1->ColourButtons()[c]->Click();
        Form1->BitBtn1->Click();
    }
    p.effect = Win::EffectState;
    for (int tick = 0; tick < 1000 && Win::EffectState != 0; ++tick) Form2->Timer1->Fire();
    return p;
}

inline std::string Json(const rules::Code& code) {
    std::string s = "[";
    for (std::size_t i = 0; i < code.size(); ++i) s += (i ? ", " : "") + std::to_string(code[i]);
    return s + "]";
}

struct Size {
    const char* name;
    int width, height;
};

// OUT_DIR/script.json: the code, the guesses and the pictures' sizes.
inline void WriteScript(std::ostream& json, std::uint32_t seed, const Played& p, const std::vector<Size>& pictures) {
    json << "{\n  \"seed\": " << seed << ",\n  \"secret\": " << Json(p.secret) << ",\n  \"guesses\": ["
         << Json(p.miss) << ", " << Json(p.secret) << "],\n  \"effect\": " << p.effect << ",\n  \"pictures\": {\n";
    for (std::size_t i = 0; i < pictures.size(); ++i)
        json << "    \"" << pictures[i].name << "\": {\"width\": " << pictures[i].width << ", \"height\": "
             << pictures[i].height << "}" << (i + 1 == pictures.size() ? "\n" : ",\n");
    json << "  }\n}\n";
}

} // namespace pixel_script
