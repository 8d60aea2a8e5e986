// The program's main sequence: the title, then the windows in the order they depend on each other.
#include "Sel_Level.h"
#include "Win.h"
#include "main.h"

using namespace vcl;

void ProgramMain() {
    Application->Initialize();
    Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    // The level window reads the main window's place and draws its first code, so it comes second.
    Application->CreateForm(Form1);
    Application->CreateForm(LevelSelect);
    Application->CreateForm(Form2);
    Application->Run();
}
