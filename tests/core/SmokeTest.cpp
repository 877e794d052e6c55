/*
 * Checks that registering the managers and running one scene leaves a state handler, else dumping
 * the log.
 */
#include "tests/support/kel/KelFixture.h"

#include "core/KickStarter.h"

namespace KelTest {
namespace {
class Smoke : public KelTest {};
TEST_F(Smoke, Starts) {
    RegisterManagers();
    AddGameScene("Room");
    LoadAndRun("Room");
    EXPECT_NE(Kel::KickStarter::stateHandler(), nullptr) << log.Dump();
}
} // namespace
} // namespace KelTest
