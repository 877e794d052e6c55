#include "core/References.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "platform/Resources.h"
#include "samples/SampleGame.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using SampleMenus = KelTest::EngineTest;

// Menus are told apart by their IDs in saves, lists and actions, so no two of the sample's share one.
TEST_F(SampleMenus, HaveIDsOfTheirOwn) {
    Samples::RegisterSampleGame();
    const auto references = Ostra::Resources::Load<Kel::References>("References");
    ASSERT_TRUE(references && references->menuManager);
    std::set<int> ids;
    for (const auto& menu : references->menuManager->menus)
        EXPECT_TRUE(ids.insert(menu->id).second) << menu->title << " shares ID " << menu->id;
    EXPECT_GE(ids.size(), 8u);
}

} // namespace
