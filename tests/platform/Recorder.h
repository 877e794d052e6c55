#pragma once

#include "platform/Component.h"

#include <string>
#include <vector>

namespace KelTest {

// A component that writes its lifecycle callbacks into a shared trace.
class Recorder : public Ostra::ScriptBehaviour {
public:
    static std::vector<std::string>& Trace();

    bool traceUpdates = false;

    void Awake() override { Trace().push_back(name() + ".Awake"); }
    void OnEnable() override { Trace().push_back(name() + ".OnEnable"); }
    void Start() override { Trace().push_back(name() + ".Start"); }
    void FixedUpdate() override {
        if (traceUpdates) Trace().push_back(name() + ".FixedUpdate");
    }
    void Update() override {
        if (traceUpdates) Trace().push_back(name() + ".Update");
    }
    void LateUpdate() override {
        if (traceUpdates) Trace().push_back(name() + ".LateUpdate");
    }
    void OnGUI() override {
        if (traceUpdates) Trace().push_back(name() + ".OnGUI");
    }
    void OnDisable() override { Trace().push_back(name() + ".OnDisable"); }
    void OnDestroy() override { Trace().push_back(name() + ".OnDestroy"); }
    bool OnMessage(std::string_view message, const std::any& arg) override;
};

// A new object of that name with a recorder; the trace names the object.
Recorder* AddRecorder(const std::string& objectName);

} // namespace KelTest
