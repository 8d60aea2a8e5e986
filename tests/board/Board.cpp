// The start-up, guess entry and pixel helpers shared by the window tests.
#include "Board.h"

#include "Platform.h"
#include "QtNative.h"

#include <unistd.h>

#include <sstream>

namespace board_test {

using namespace vcl;

MessageRecord PlainBox(const String& text) {
    return {TBoxKind::Plain, kTitle, text, {"OK"}};
}
MessageRecord InfoBox(const String& text) {
    return {TBoxKind::Information, "情報", text, {"はい(&Y)"}};
}

std::vector<std::string> Describe(const std::vector<MessageRecord>& boxes) {
    static const char* const kinds[] = {"plain", "information", "warning", "confirmation", "error"};
    std::vector<std::string> lines;
    for (const MessageRecord& r : boxes) {
        std::ostringstream line;
        line << kinds[int(r.kind)] << " [" << r.caption << "] " << r.text << " {";
        for (const String& b : r.buttons)
            line << ' ' << b;
        line << " }";
        lines.push_back(line.str());
    }
    return lines;
}

Pixels Grab(TCanvas* canvas, TRect area) {
    Pixels out;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            out.push_back(canvas->Pixel(x, y).rgb);
    return out;
}

Pixels Strip(const std::vector<int>& images) {
    TBitmap strip;
    strip.Width = 32 * int(images.size());
    strip.Height = 32;
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i] >= 0) Form1->ImageList1->Draw(strip.Canvas, 32 * int(i), 0, images[i]);
    return Grab(strip.Canvas, Rect(0, 0, strip.Width, 32));
}

Pixels White(int width, int height) {
    return Pixels(std::size_t(width * height), clWhite.rgb);
}

int Differences(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

TRect LabelArea(int row) {
    return Rect(0, 35 * row, 32, 35 * row + 32);
}
TRect GuessArea(int row) {
    return Rect(32, 35 * row, 160, 35 * row + 32);
}
TRect VerdictArea(int row) {
    return Rect(192, 35 * row, 320, 35 * row + 32);
}
TRect Slot(int slot) {
    return Rect(32 * slot, 0, 32 * slot + 32, 32);
}

std::vector<int> Chips(const rules::Code& code) {
    std::vector<int> images;
    for (auto c : code)
        images.push_back(c == rules::kEmptySlot ? -1 : c + 1);
    return images;
}

std::vector<int> Markers(int exact, int misplaced) {
    std::vector<int> images(std::size_t(exact), 8);
    images.insert(images.end(), std::size_t(misplaced), 7);
    images.resize(4, -1);
    return images;
}

Snapshot Take() {
    Snapshot s;
    s.secret = Form1->SecretCode;
    s.guess = Form1->GuessSlots;
    s.turn = Form1->TurnCount;
    s.over = Form1->GameOver;
    s.celebrate = Form1->CelebrateWin;
    s.cursor = Form1->CursorSlot;
    s.shiftLeft = Form1->ShiftLeft->Enabled;
    s.shiftRight = Form1->ShiftRight->Enabled;
    s.hidden = Grab(Form1->Image1->Canvas, Rect(0, 0, 202, 32));
    s.history = Grab(Form1->Image2->Canvas, Rect(0, 0, 320, 350));
    s.entry = Grab(Form1->Image8->Canvas, Rect(0, 0, 128, 32));
    if (Form1->GuessStrip) s.offscreen = Grab(Form1->GuessStrip->Canvas, Rect(0, 0, 192, 32));
    return s;
}

void ExpectSame(const Snapshot& before, const Snapshot& after) {
    EXPECT_EQ(after.secret, before.secret);
    EXPECT_EQ(after.guess, before.guess);
    EXPECT_EQ(after.turn, before.turn);
    EXPECT_EQ(after.over, before.over);
    EXPECT_EQ(after.celebrate, before.celebrate);
    EXPECT_EQ(after.cursor, before.cursor);
    EXPECT_EQ(after.shiftLeft, before.shiftLeft);
    EXPECT_EQ(after.shiftRight, before.shiftRight);
    EXPECT_EQ(Differences(after.hidden, before.hidden), 0) << "hidden code strip";
    EXPECT_EQ(Differences(after.history, before.history), 0) << "history";
    EXPECT_EQ(Differences(after.entry, before.entry), 0) << "guess strip on screen";
    EXPECT_EQ(Differences(after.offscreen, before.offscreen), 0) << "off-screen guess strip";
}

void Game::SetUp() {
    ASSERT_EQ(chdir(HC_RUNTIME_DIR), 0) << HC_RUNTIME_DIR;
    Start();
}

void Game::TearDown() {
    StopPlatform();
    Form1 = nullptr;
    LevelSelect = nullptr;
    Form2 = nullptr;
    SplashScreen = nullptr;
    vcl::seams::SetSeedSource(nullptr);
    vcl::seams::SetScreenSize(0, 0);
}

void Game::Start(int scale) {
    StartPlatform();
    if (scale != 0) vcl::detail::SetPixelScale(scale);
    // A different seed at each reseed, so that the level choices draw different codes.
    vcl::seams::SetSeedSource([this] { return std::uint32_t(++reseeds) * 2654435761u; });
    Application->Initialize();
    Application->Title = kTitle;
    SplashScreen = new TSplashScreen(Application);
    SplashScreen->Show();
    splashWindow = vcl::qt::WindowOf(SplashScreen);
    Application->CreateForm(Form1);
    splashAfterMainWindow = SplashScreen;
    Application->CreateForm(LevelSelect);
    Application->CreateForm(Form2);
}

std::array<TSpeedButton*, 8> ColourButtons() {
    return {Form1->SpeedButton3, Form1->SpeedButton4, Form1->SpeedButton5, Form1->SpeedButton6,
            Form1->SpeedButton7, Form1->SpeedButton8, Form1->SpeedButton9, Form1->SpeedButton10};
}

void Enter(const std::string& script) {
    for (char c : script) {
        if (c >= '0' && c <= '7')
            ColourButtons()[std::size_t(c - '0')]->Click();
        else if (c == '<')
            Form1->ShiftLeft->Click();
        else if (c == '>')
            Form1->ShiftRight->Click();
        else
            ADD_FAILURE() << "unknown step " << c;
    }
}

void Commit(const rules::Code& guess) {
    std::string script;
    for (auto c : guess)
        script += char('0' + c);
    Enter(script);
    Form1->BitBtn1->Click();
}

std::vector<int> FramedSlots() {
    std::vector<int> framed;
    TCanvas* canvas = Form1->Image8->Canvas;
    for (int slot = 0; slot < 4; ++slot) {
        bool blue = true;
        for (int k = 0; k <= 30; ++k) {
            const int x0 = 32 * slot;
            for (TColor c : {canvas->Pixel(x0 + k, 0), canvas->Pixel(x0 + k, 30), canvas->Pixel(x0, k),
                             canvas->Pixel(x0 + 30, k)})
                blue = blue && c == clBlue;
        }
        if (blue) framed.push_back(slot);
    }
    return framed;
}

} // namespace board_test
