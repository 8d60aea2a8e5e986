// Starting and stopping the layer: the program entry does it, and so do tests that open windows.
#pragma once

namespace vcl {

// Needs the front end running (its program entry starts it). Lets the front end set the classic look, the
// window icon and the pixel scale, and makes Application and Screen.
void StartPlatform();
// Runs the code that modules registered with RegisterStartup, in the order they registered.
void RunStartupHooks();
// Destroys the application object and with it every window it owns.
void StopPlatform();

} // namespace vcl
