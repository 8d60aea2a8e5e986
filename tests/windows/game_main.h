// The entry of a Windows test program that plays the real game: its windows made as the program makes them,
// in the test data's folder, after what the test must set up first (a seed, the older density calls).
#pragma once
#include "Platform.h"
#include "Sel_Level.h"
#include "Win.h"
#include "main.h"

#include <gtest/gtest.h>

#include <filesystem>

inline int RunTestsWithTheGame(int argc, wchar_t** argv, void (*before)()) {
    ::testing::InitGoogleTest(&argc, argv);
    std::filesystem::current_path(HC_RUNTIME_DIR);
    before();
    vcl::StartPlatform();
    vcl::Application->Initialize();
    vcl::Application->Title = "ＨｕｅＣｒａｃｋｅｒ";
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(LevelSelect);
    vcl::Application->CreateForm(Form2);
    const int result = RUN_ALL_TESTS();
    vcl::StopPlatform();
    return result;
}
