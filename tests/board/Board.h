// The game started headless the way the program starts it, with its boxes recorded and its reseeds counted.
#pragma once

#include "Judge.h"
#include "Sel_Level.h"
#include "Splash.h"
#include "Seams.h"
#include "Win.h"
#include "main.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace board_test {

using vcl::Application;
using vcl::Rect;
using vcl::String;
using vcl::TCanvas;
using vcl::TBoxKind;
using vcl::seams::MessageRecord;

inline const String kTitle = "ＨｕｅＣｒａｃｋｅｒ";
inline const String kTurnLimit =
    "規定ターン数は終わっています。同じ問題で行うときは『やり直す』を押して下さい。";
inline const String kDecideOver = "１ゲームは終了してます。『もう一回』を押してゲームを再開して下さい。";
inline const String kRetryOver =
    "１ゲームは終了しました。もう１ゲームする場合『もう一回』ボタンを押して下さい。";
inline const String kChooseFour = "チップを４つ選択して下さい。";
inline const String kLost = "あなたの負け！";
inline const std::vector<std::string> kNoBoxes;

MessageRecord PlainBox(const String& text);
MessageRecord InfoBox(const String& text);
// One line per box, so that a wrong, missing or extra box reads plainly in a failure.
std::vector<std::string> Describe(const std::vector<MessageRecord>& boxes);

using Pixels = std::vector<std::uint32_t>;
Pixels Grab(vcl::TCanvas* canvas, vcl::TRect area);
// Images of Form1's chip image list drawn 32 pixels apart on a white strip; -1 leaves its place white.
Pixels Strip(const std::vector<int>& images);
Pixels White(int width, int height);
// How many pixels differ; a size mismatch counts every pixel.
int Differences(const Pixels& a, const Pixels& b);

// History areas of row r, and the slot of the guess strip.
vcl::TRect LabelArea(int row);
vcl::TRect GuessArea(int row);
vcl::TRect VerdictArea(int row);
vcl::TRect Slot(int slot);

// The chips of a code as images of the chip image list, colour index c being image c + 1.
std::vector<int> Chips(const rules::Code& code);
// A verdict as it is drawn: black chips (image 8), then white chips (image 7), the rest white.
std::vector<int> Markers(int exact, int misplaced);

// What a refused command must leave alone.
struct Snapshot {
    rules::Code secret{}, guess{};
    int turn = 0, over = 0, celebrate = 0, cursor = 0;
    bool shiftLeft = false, shiftRight = false;
    Pixels hidden, history, entry, offscreen;
};
Snapshot Take();
void ExpectSame(const Snapshot& before, const Snapshot& after);

// The main window's controls where its creation puts them, with their captions.
void ExpectLayout();

// The colour buttons of Form1, colour index 0 first.
std::array<vcl::TSpeedButton*, 8> ColourButtons();
// A digit clicks that colour's button, '<' and '>' the shift buttons.
void Enter(const std::string& script);
// Four chips from slot 0, then Decide.
void Commit(const rules::Code& guess);
// Slots whose whole cursor frame is blue on Image8.
std::vector<int> FramedSlots();

class Game : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The program's start: title, splash, then the main, level and victory windows in that order. A scale
    // other than 0 makes the windows' pictures that many device pixels to a logical one, whatever the screen.
    void Start(int scale = 0);

    vcl::seams::MessageRecorder boxes;
    int reseeds = 0;
    QPointer<QWidget> splashWindow;
    TSplashScreen* splashAfterMainWindow = nullptr;
};

} // namespace board_test
