// Plays the scripted game of hc-pixel-reference on the Windows front end, its windows on screen, and writes
// what the board's images and the victory window show as read back from the windows, in the reference's
// format, so that the two can be compared byte for byte.
// Usage: pixel-play RUNTIME_DIR OUT_DIR SEED
//   OUT_DIR/script.json: the code, the guesses and the pictures; OUT_DIR/NAME.rgb: 0x00RRGGBB words.
#include "scripted_game.h"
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

pixel_script::Size Write(const std::filesystem::path& dir, const char* name, HWND hwnd) {
    int width = 0, height = 0;
    const auto pixels = ReadBack(hwnd, width, height);
    std::ofstream out(dir / (std::string(name) + ".rgb"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size() * 4));
    return {name, width, height};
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

    // The windows on screen from the start, as the player sees them.
    const pixel_script::Played played = pixel_script::Play(seed, [] {
        Form1->Show();
        Settle();
    });
    Form1->Update();
    Form2->Update();
    Settle();
    const std::vector<pixel_script::Size> pictures = {Write(out, "hidden", win32::HwndOf(Form1->Image1)),
                                                      Write(out, "history", win32::HwndOf(Form1->Image2)),
                                                      Write(out, "entry", win32::HwndOf(Form1->Image8)),
                                                      Write(out, "victory", win32::HwndOf(Form2))};
    std::ofstream json(out / "script.json", std::ios::binary);
    pixel_script::WriteScript(json, seed, played, pictures);
    StopPlatform();
    return json ? 0 : 1;
}
