/*
 * Resets the engine before and after each test, around a data folder that lasts only as long as
 * the test.
 */
#include "tests/support/EngineTest.h"

#include "platform/Application.h"
#include "platform/Engine.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace KelTest {

void EngineTest::SetUp() {
    static std::atomic<int> counter = 0;
    // The process ID separates test programs that run in parallel, the counter the tests within
    // one.
    dataFolder = std::filesystem::temp_directory_path() /
                 ("kel-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dataFolder);
    Ostra::Application::SetPersistentDataPath(dataFolder.string());
    Ostra::Engine::Reset();
    log.Clear();
}

void EngineTest::TearDown() {
    Ostra::Engine::Reset();
    Ostra::Application::SetPersistentDataPath("");
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataFolder, ec);
}

void EngineTest::RunFrames(int count, float deltaTime) {
    Ostra::Engine::Instance().RunFrames(count, deltaTime);
}

} // namespace KelTest
