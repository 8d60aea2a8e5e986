// Colours written out for test failure messages.
#pragma once

#include "Types.h"

#include <cstdio>
#include <string>

inline std::string Hex(vcl::TColor c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", unsigned(c.rgb));
    return buf;
}
