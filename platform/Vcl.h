// Everything a window of the program needs from the layer.
#pragma once

#include "Classes.h"
#include "Components.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Graphics.h"
#include "Menus.h"
#include "SysUtils.h"
#include "Types.h"

// The program's entry sequence, called by the layer after it has started and run the start-up hooks.
void ProgramMain();

namespace vcl {

// Registers code that runs after the layer has started and before the program's main sequence.
bool RegisterStartup(void (*hook)());

} // namespace vcl
