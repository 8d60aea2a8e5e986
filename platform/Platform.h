// Starting and stopping the layer: the program entry does it, and so do tests that open windows.
#pragma once

namespace vcl {

// Needs a running QApplication. Sets the classic look, the window icon, and makes Application and Screen.
void StartPlatform();
// Runs the code that modules registered with RegisterStartup, in the order they registered.
void RunStartupHooks();
// Destroys the application object and with it every window it owns.
void StopPlatform();

} // namespace vcl
