#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "tests/support/kel/KelFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {

using Trace = std::shared_ptr<std::vector<std::string>>;

// Adds its label to the trace when it runs or is skipped.
class LogAction : public Kel::Action {
public:
    LogAction() = default;
    LogAction(Trace sink, std::string text) : trace(std::move(sink)), label(std::move(text)) {}
    std::string_view TypeName() const override { return "Kel.LogAction"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<LogAction>(*this); }
    float Run() override;
    void Skip() override;

    Trace trace;
    std::string label;
};

// Waits `seconds` (negative: until the end of the frame), then adds its label.
class WaitAction : public LogAction {
public:
    WaitAction() = default;
    WaitAction(Trace sink, std::string text, float wait)
        : LogAction(std::move(sink), std::move(text)), seconds(wait) {}
    std::string_view TypeName() const override { return "Kel.WaitAction"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<WaitAction>(*this); }
    float Run() override;

    float seconds = 1.0f;
    int runs = 0;
};

// Takes the pass output while the condition holds.
class CheckAction : public Kel::ActionCheck {
public:
    explicit CheckAction(std::function<bool()> test) : condition(std::move(test)) {}
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<CheckAction>(*this); }
    bool CheckCondition() override {
        ++checks;
        return condition();
    }

    std::function<bool()> condition;
    int checks = 0;
};

// Follows every output at once.
class ParallelAction : public Kel::ActionCheckMultiple {
public:
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<ParallelAction>(*this); }
    bool RunAllOutputs() const override { return true; }
};

// Runs a function.
class CallAction : public Kel::Action {
public:
    explicit CallAction(std::function<void()> function) : call(std::move(function)) {}
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<CallAction>(*this); }
    float Run() override {
        call();
        return 0.0f;
    }

    std::function<void()> call;
};

Kel::ActionEnd JumpTo(int index);

// A fresh game scene with a trace for the test actions.
class ListTest : public KelTest {
protected:
    void SetUp() override;

    // A blocking cutscene of the given actions on a new object of the scene.
    Kel::Cutscene* MakeList(const std::string& objectName, std::vector<std::shared_ptr<Kel::Action>> actions);
    std::shared_ptr<LogAction> Log(const std::string& text) {
        return std::make_shared<LogAction>(trace, text);
    }
    std::shared_ptr<WaitAction> Wait(const std::string& text, float seconds) {
        return std::make_shared<WaitAction>(trace, text, seconds);
    }
    std::vector<std::string> Events() const { return *events; }

    Trace trace = std::make_shared<std::vector<std::string>>();
    Trace events = std::make_shared<std::vector<std::string>>();
};

} // namespace KelTest
