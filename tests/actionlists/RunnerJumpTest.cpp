#include "tests/actionlists/TestActions.h"

#include "actionlists/ActionEnd.h"
#include "actionlists/ActionList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Strings = std::vector<std::string>;

class RunnerJump : public ListTest {};

TEST_F(RunnerJump, AnOutputThatNamesAnActionJumpsToIt) {
    auto first = Log("a");
    auto skipped = Log("b");
    auto target = Log("c");
    first->SetOutput(Kel::ActionEnd(std::shared_ptr<Kel::Action>(target)));
    Kel::Cutscene* list = MakeList("Jumps", {first, skipped, target});
    list->Interact();
    RunFrames(1);
    EXPECT_EQ(*trace, (Strings{"a", "c"}));

    // The target is found where it stands now, not where it stood.
    trace->clear();
    list->actions = {first, target, skipped};
    list->Interact();
    RunFrames(1);
    EXPECT_EQ(*trace, (Strings{"a", "c", "b"}));
}

} // namespace
} // namespace KelTest
