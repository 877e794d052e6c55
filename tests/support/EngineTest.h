#pragma once

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace KelTest {

// A fresh engine world per test, its log captured, and a temporary persistent-data folder.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void RunFrames(int count, float deltaTime = 0.02f);

    LogCapture log;
    std::filesystem::path dataFolder;
};

} // namespace KelTest
