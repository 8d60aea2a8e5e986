// Plays the scripted game of hc-pixel-reference on the Windows front end, its windows on screen, and writes
// what the board's images and the victory window show as read back from the windows, in the reference's
// format, so that the two can be compared byte for byte.
// Usage: pixel-play RUNTIME_DIR OUT_DIR SEED
//   OUT_DIR/script.json: the code, the guesses and the pictures; OUT_DIR/NAME.rgb: 0x00RRGGBB words.
#include "Sel_Level.h"
#include "Seams.h"
#include "Win.h"
#include "main.h"
#include "Platform.h"
#include "winfrontend.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vcl;

namespace {

// The client area of the window as it is on screen, device pixel by device pixel.
std::vector<std::uint32_t> ReadBack(HWND hwnd, int& width, int& height) {
    RECT r{};
    GetClientRect(hwnd, &r);
    width = r.right, height = r.bottom;
    HDC dc = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(dc);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, win32::kRopSrcCopy);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(p, p + std::size_t(width) * std::size_t(height));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, dc);
    for (auto& px : pixels) px &= 0xFFFFFFu;
    return pixels;
}

struct Picture {
    const char* name;
    HWND hwnd;
};

void Write(const std::filesystem::path& dir, const Picture& picture, std::ofstream& json, bool last) {
    int width = 0, height = 0;
    const auto pixels = ReadBack(picture.hwnd, width, height);
    std::ofstream out(dir / (std::string(picture.name) + ".rgb"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size() * 4));
    json << "    \"" << picture.name << "\": {\"width\": " << width << ", \"height\": " << height << "}"
         << (last ? "\n" : ",\n");
}

std::string Json(const rules::Code& code) {
    std::string s = "[";
    for (std::size_t i = 0; i < code.size(); ++i) s += (i ? ", " : "") + std::to_string(code[i]);
    return s + "]";
}

// Lets the windows paint what is queued.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: pixel-play RUNTIME_DIR OUT_DIR SEED\n");
        return 2;
    }
    const std::filesystem::path out = argv[2];
    const auto seed = std::uint32_t(std::wcstoul(argv[3], nullptr, 10));
    std::filesystem::current_path(argv[1]);

    // The program's own start, without its event loop: the same draws from the generator as on Qt.
    StartPlatform();
    seams::SetSeedSource([seed] { return seed; });
    Application->Initialize();
    Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    Application->CreateForm(Form1);
    Application->CreateForm(LevelSelect);
    Application->CreateForm(Form2);
    Form1->Show();
    Settle();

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
    Form1->Update();
    Form2->Update();
    Settle();

    std::ofstream json(out / "script.json", std::ios::binary);
    json << "{\n  \"seed\": " << seed << ",\n  \"secret\": " << Json(secret) << ",\n  \"guesses\": [" << Json(miss)
         << ", " << Json(secret) << "],\n  \"effect\": " << effect << ",\n  \"pictures\": {\n";
    const Picture pictures[] = {{"hidden", win32::HwndOf(Form1->Image1)},
                                {"history", win32::HwndOf(Form1->Image2)},
                                {"entry", win32::HwndOf(Form1->Image8)},
                                {"victory", win32::HwndOf(Form2)}};
    for (const Picture& p : pictures) Write(out, p, json, &p == &pictures[3]);
    json << "  }\n}\n";
    StopPlatform();
    return json ? 0 : 1;
}
