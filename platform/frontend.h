// What each front end of the layer provides beneath the shared code: decoding pictures, built-in resources
// and the message box. The window classes' own members are defined by the front end's sources as well.
#pragma once

#include "Forms.h"
#include "Raster.h"
#include "Testing.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vcl::detail {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // Row-major, top row first.
    std::vector<raster::Pixel> pixels;
};

// Decodes a BMP file held in memory whose layout has been checked; false when it holds no valid picture.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedPicture& into);

// The bytes of a picture built into the program, named like ":/splash.bmp"; false when there is none.
bool ReadResource(const String& name, std::vector<std::uint8_t>& into);

// Shows one message box and returns the index of the button chosen.
int ShowNativeBox(testing::BoxKind kind, const String& caption, const String& text,
                  const std::vector<String>& buttons);

// Starts the help viewer on the file with the command, without waiting for it; a viewer already open on
// the file comes to the front at the contents instead.
bool StartHelpViewer(const String& file, int command, int data);
// Ends the help viewers the program started: they go when the program ends.
void EndHelpViewers();

// Makes the version record known to the system, as the application's metadata.
void PublishVersion(const TVersionInfo& info);

// The screen's size in pixels.
std::pair<int, int> NativeScreenSize();

} // namespace vcl::detail
