/*
 * Checks the order, removal and return value of a multicast event. Handlers append to a shared
 * string or return one, so the expected text shows which ran and in what order. Add returns a
 * token for Remove, and an optional owner address serves RemoveOwner.
 */
#include "platform/MulticastEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Ostra::MulticastEvent;

TEST(MulticastEvent, RunsInOrderAddedAndTwiceWhenAddedTwice) {
    MulticastEvent<void(int)> event;
    std::string trace;
    auto a = event.Add([&](int v) { trace += "a" + std::to_string(v); });
    event.Add([&](int v) { trace += "b" + std::to_string(v); });
    auto a2 = event.Add([&](int v) { trace += "a" + std::to_string(v); });
    (void)a2;
    event.Invoke(1);
    EXPECT_EQ(trace, "a1b1a1");
    (void)a;
}

TEST(MulticastEvent, RemoveTakesLastOccurrenceOfOwnerAndIgnoresAbsent) {
    MulticastEvent<void()> event;
    std::string trace;
    int owner = 0;
    event.Add([&] { trace += "1"; }, &owner);
    event.Add([&] { trace += "2"; });
    event.Add([&] { trace += "3"; }, &owner);
    // Only the newest handler of this owner goes, so "3" is removed and "1" stays.
    event.RemoveOwner(&owner);
    event.Remove(999);
    int stranger = 0;
    event.RemoveOwner(&stranger);
    event.Invoke();
    EXPECT_EQ(trace, "12");
}

TEST(MulticastEvent, RaiseUsesSnapshotOfHandlers) {
    MulticastEvent<void()> event;
    std::string trace;
    // Declared before the handlers because the first one captures it by reference and reads it
    // when the event runs, after the real token is stored.
    MulticastEvent<void()>::Token second = 0;
    event.Add([&] {
        trace += "a";
        event.Remove(second);
        event.Add([&] { trace += "late"; });
    });
    second = event.Add([&] { trace += "b"; });
    event.Invoke();
    // Changes made during a raise take effect at the next one: the removed "b" still runs, the
    // added "late" does not.
    EXPECT_EQ(trace, "ab");
    trace.clear();
    event.Invoke();
    // The first handler adds another "late" in this raise too, which again does not run yet.
    EXPECT_EQ(trace, "alate");
}

TEST(MulticastEvent, ReturningEventGivesLastHandlersResult) {
    MulticastEvent<std::string(const std::string&)> event;
    EXPECT_EQ(event.Invoke("x"), "");
    event.Add([](const std::string& s) { return s + "1"; });
    event.Add([](const std::string& s) { return s + "2"; });
    // Both handlers receive the original "x"; results are not chained, or this would be "x12".
    // With no handlers, a default-constructed value came back.
    EXPECT_EQ(event.Invoke("x"), "x2");
}

} // namespace
