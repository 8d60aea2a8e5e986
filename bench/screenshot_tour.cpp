// A guided tour for looking at the game: on a real X display it shows the splash, plays a lost and a won game
// with clicks, opens the level window, every victory effect, the About box and the help viewer, and saves a
// screenshot of each moment.
// Usage: screenshot-tour OUTDIR   (run inside the game's picture folder, with DISPLAY set)
#include "Platform.h"
#include "Sel_Level.h"
#include "Seams.h"
#include "Win.h"
#include "AboutBox.h"
#include "Splash.h"
#include "main.h"
#include "QtNative.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

using namespace vcl;

namespace {

QString gOut;

void Wait(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void Shot(const char* name) {
    Wait(150);
    QGuiApplication::primaryScreen()->grabWindow(0).save(gOut + "/" + name + ".png");
    std::printf("saved %s.png\n", name);
}

void Click(TControl* control) { QTest::mouseClick(vcl::qt::WidgetOf(control), Qt::LeftButton); }

void Enter(const rules::Code& code) {
    for (rules::Byte colour : code) Click(Form1->ColourButtons()[colour]);
    Click(Form1->BitBtn1);
}

// A guess that is never the code: the code's own colours shifted by one.
rules::Code Miss(const rules::Code& code, int turn) {
    rules::Code g;
    for (int i = 0; i < 4; ++i) g[std::size_t(i)] = rules::Byte((code[std::size_t((i + turn) % 4)] + 1) % 4);
    if (g == code) g[0] = rules::Byte((g[0] + 2) % 4);
    return g;
}

// Leaves the generator where its next draw with bound 4 chooses the given effect (1..4).
void ForceEffect(int effect) {
    for (std::uint32_t seed = 1;; ++seed) {
        SetRandSeed(seed);
        if (Random(4) + 1 == effect) {
            SetRandSeed(seed);
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    StartPlatform();
    // The same codes at each run, so that the screenshots of two builds compare pixel for pixel.
    seams::SetSeedSource([] { return 12345u; });
    std::optional<seams::MessageRecorder> boxes;
    Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    // The splash as the program shows it before the main sequence.
    auto* splash = new TSplashScreen(Application);
    splash->Show();
    Shot("splash");
    delete splash;
    Application->CreateForm(Form1);
    Application->CreateForm(LevelSelect);
    Application->CreateForm(Form2);
    Form1->Show();
    Shot("board-start");

    // A guess with empty slots, refused by a real box: looked at and answered with Enter from inside its
    // own loop. Later boxes are only recorded.
    QTimer::singleShot(300, [] {
        Shot("box-refused");
        QTest::keyClick(QApplication::activeWindow(), Qt::Key_Return);
    });
    Click(Form1->BitBtn1);
    Shot("board-refused");
    boxes.emplace();

    // A lost game: ten guesses that miss.
    for (int turn = 0; turn < 10; ++turn) {
        Enter(Miss(Form1->SecretCode, turn));
        if (turn == 2) Shot("board-three-guesses");
    }
    Shot("board-lost");

    // The level window over the board's corner.
    Form1->S2->Click();
    Shot("level-window");
    LevelSelect->Close();

    // A won game for every effect, with a look in the middle and at the end of it.
    const char* names[] = {"ring", "sweep", "dissolve", "slide"};
    const int middle[] = {12, 12, 7, 30};
    const int length[] = {29, 29, 19, 76};
    for (int effect = 1; effect <= 4; ++effect) {
        Click(Form1->BitBtn3);
        Enter(Miss(Form1->SecretCode, 0));
        ForceEffect(effect);
        Enter(Form1->SecretCode);
        Wait(50 * middle[effect - 1]);
        Shot((QByteArray("victory-") + names[effect - 1] + "-middle").constData());
        Wait(50 * (length[effect - 1] - middle[effect - 1]) + 300);
        Shot((QByteArray("victory-") + names[effect - 1] + "-end").constData());
        QTest::mouseClick(vcl::qt::ClientOf(Form2), Qt::LeftButton, {}, QPoint(100, 100));
    }
    Shot("board-won");

    // The About box, modal: looked at and closed from inside its own loop.
    QTimer::singleShot(300, [] {
        Shot("about");
        Form3->Close();
    });
    Form1->V1->Click();

    // The help viewer, a program of its own beside this one.
    Form1->H1->Click();
    Wait(1500);
    Shot("help");

    for (const auto& box : boxes->Records()) std::printf("box: [%s] %s\n", box.caption.c_str(), box.text.c_str());
    StopPlatform();
    return 0;
}
