#pragma once

#include "actionlists/Action.h"

#include <string>

namespace Samples {

// Writes its text to the log.
class SampleLog : public Kel::Action {
public:
    SampleLog();
    std::string_view TypeName() const override { return "Kel.SampleLog"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleLog>(*this); }
    float Run() override;

    std::string text;
};

// Waits a number of seconds of game time.
class SampleWait : public Kel::Action {
public:
    SampleWait();
    std::string_view TypeName() const override { return "Kel.SampleWait"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleWait>(*this); }
    float Run() override;

    float seconds = 1.0f;
};

// Follows all of its outputs at once.
class SampleSplit : public Kel::ActionCheckMultiple {
public:
    SampleSplit();
    std::string_view TypeName() const override { return "Kel.SampleSplit"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<SampleSplit>(*this); }
    bool RunAllOutputs() const override { return true; }
};

} // namespace Samples
