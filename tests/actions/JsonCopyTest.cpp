/*
 * Checks that an action copied through Kel::JsonAction::CreateCopy matches the one it was made
 * from. The first test flattens an action into path and text pairs with Recorder, moves its
 * settings off their defaults with Changer, copies it and compares the two flattenings, so a
 * setting lost on the way shows up as a differing pair. The other tests look at curves, at event
 * listeners that must still reach their scene object, and at a list-running action with its
 * parameters and starting point. The last two also run the copy in an action list, because
 * matching fields alone do not show that it works.
 */
#include "tests/actions/CoreActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionBlendShape.h"
#include "actions/ActionCamera.h"
#include "actions/ActionCameraCrossfade.h"
#include "actions/ActionCameraShake.h"
#include "actions/ActionCharHold.h"
#include "actions/ActionEvent.h"
#include "actions/ActionFade.h"
#include "actions/ActionRunActionList.h"
#include "actions/ActionTimescale.h"
#include "actions/ActionTransform.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

#include <any>
#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace KelTest {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A null string gives null without quotes, while an empty one gives a pair of quotes, so a copy
// that turns one into the other is caught.
template <class T> std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, Ostra::NullableString>) {
        return value ? "'" + *value + "'" : "null";
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        // The shortest text that reads back as the same number.
        char text[64];
        // to_chars writes no terminator, so the string runs from the start of the buffer to the
        // end pointer it returns. The shortest form of a double needs at most 24 characters, well
        // within 64.
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    }
}

// Every setting as a path and its text, records and lists walked into.
class Recorder : public Ostra::FieldVisitor {
public:
    Recorder(Fields& out, std::string prefix) : fields(out), path(std::move(prefix)) {}

    void Visit(std::string_view name, const Ostra::FieldRef& field) override {
        // The name is appended as it is, so the prefix has to bring its own separator: empty at
        // the root, ending in a dot for nested records.
        const std::string at = path + std::string(name);
        // The alternative held by the field picks the Note overload: plain pointers go to the
        // template, while enums, records and lists have overloads of their own.
        std::visit([&](const auto& f) { Note(at, f); }, field);
    }

private:
    template <class T> void Note(const std::string& at, T* value) { fields.emplace_back(at, Text(*value)); }
    void Note(const std::string& at, const Ostra::EnumRef& e) { fields.emplace_back(at, Text(*e.value)); }
    void Note(const std::string& at, const Ostra::ValueRecord& v) { Walk(at, v.record); }
    void Note(const std::string& at, const Ostra::RecordSlot& s) { Walk(at, s.Get().get()); }
    // The size gets an entry of its own, so a null list ("null") differs from an empty one ("0").
    // The loop has no null check and relies on a null list having size 0.
    void Note(const std::string& at, const Ostra::RecordListRef& l) {
        fields.emplace_back(at + ".size", l.IsNull() ? "null" : std::to_string(l.Size()));
        for (std::size_t i = 0; i < l.Size(); ++i)
            Walk(at + "[" + std::to_string(i) + "]", l.At(i));
    }
    // Puts a whole list in one entry with a comma after each item: 1 and 2 give "1,2,", an empty
    // list gives an empty text and a null one gives "null".
    template <class T> void Items(const std::string& at, const Ostra::NullableList<T>& items) {
        std::string text = items ? "" : "null";
        if (items)
            for (const T& item : *items)
                text += Text(item) + ",";
        fields.emplace_back(at, text);
    }
    template <class T> void Note(const std::string& at, const Ostra::PlainList<T>& l) { Items(at, *l.items); }
    template <class T> void Note(const std::string& at, const Ostra::PlainArray<T>& a) {
        Items(at, *a.items);
    }
    // A missing record still leaves one entry, "none", so a copy that creates a record where the
    // original had none does not compare equal.
    void Walk(const std::string& at, Ostra::Record* record) {
        if (record == nullptr) {
            fields.emplace_back(at, "none");
            return;
        }
        // The nested recorder appends to the same vector, so the entries of a record stand in
        // visiting order, between those of its neighbours.
        Recorder inner(fields, at + ".");
        record->VisitFields(inner);
    }

    Fields& fields;
    std::string path;
};

// The pairs keep the order in which VisitFields reports the settings; the comparison by index in
// the first test depends on that.
Fields Record(Ostra::Record& record) {
    Fields fields;
    Recorder recorder(fields, "");
    record.VisitFields(recorder);
    return fields;
}

// Moves every setting off its default: flags flip, numbers grow, texts and lists get one more.
class Changer : public Ostra::FieldVisitor {
public:
    void Visit(std::string_view, const Ostra::FieldRef& field) override {
        std::visit([](const auto& f) { Change(f); }, field);
    }

private:
    static void Change(bool* value) { *value = !*value; }
    static void Change(int32_t* value) { *value += 1; }
    static void Change(int64_t* value) { *value += 1; }
    // One half is exact in binary, so a value of 1.0 becomes exactly 1.5 and the comparison does
    // not hinge on rounding.
    static void Change(float* value) { *value += 0.5f; }
    static void Change(double* value) { *value += 0.5; }
    // Null and empty both become "x", and "a" becomes "ax".
    static void Change(Ostra::NullableString* value) { *value = value->value_or("") + "x"; }
    // Steps the underlying number without asking whether an enumerator has the new value, so the
    // copy may have to keep a number past the last one.
    static void Change(const Ostra::EnumRef& e) { *e.value += 1; }
    static void Change(const Ostra::ValueRecord& v) { Into(*v.record); }
    // An empty slot is given a record first, so that the nested settings take part in the
    // comparison and not just a "none" entry.
    static void Change(const Ostra::RecordSlot& s) {
        std::shared_ptr<Ostra::Record> record = s.Get();
        if (!record) {
            record = s.Create();
            s.Set(record);
        }
        Into(*record);
    }
    // A list that holds records by value changes the appended one in place; otherwise the new
    // record is changed first and appended afterwards.
    static void Change(const Ostra::RecordListRef& l) {
        if (l.IsNull()) l.Reset();
        if (l.HoldsValues()) {
            Into(l.AppendValue());
            return;
        }
        std::shared_ptr<Ostra::Record> item = l.Create();
        Into(*item);
        l.AppendShared(item);
    }
    // A null list becomes an empty one before it grows. The item starts value-initialised and is
    // then changed, so a null list of integers ends up holding a 1, and a list of flags gains a
    // true.
    template <class T> static void Grow(Ostra::NullableList<T>& items) {
        if (!items) items.emplace();
        T item{};
        Change(&item);
        items->push_back(item);
    }
    template <class T> static void Change(const Ostra::PlainList<T>& l) { Grow(*l.items); }
    template <class T> static void Change(const Ostra::PlainArray<T>& a) { Grow(*a.items); }
    static void Into(Ostra::Record& record) {
        Changer changer;
        record.VisitFields(changer);
    }
};

class JsonCopies : public CoreActionsTest {};

// Takes the types from the library's own list, so a type that is added there is tested without a
// change here. A setting that VisitFields does not report is missing from both recordings and goes
// unnoticed.
TEST_F(JsonCopies, EveryActionTypeIsCopiedSettingBySetting) {
    // With no class names the loop would check nothing and the test would pass.
    ASSERT_FALSE(Kel::ActionLibrary::ClassNames().empty());
    for (const std::string& className : Kel::ActionLibrary::ClassNames()) {
        SCOPED_TRACE(className);
        const std::shared_ptr<Kel::Action> original = Kel::Action::CreateNew(className);
        ASSERT_NE(original, nullptr);
        const Fields defaults = Record(*original);
        Changer changer;
        original->VisitFields(changer);
        const Fields changed = Record(*original);
        // Without this check, a Changer that had no effect would let a fresh default action pass
        // for a copy.
        EXPECT_NE(changed, defaults);

        const std::shared_ptr<Kel::Action> copy = Kel::JsonAction::CreateCopy(original.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), original.get());
        EXPECT_EQ(copy->TypeName(), original->TypeName());
        const Fields copied = Record(*copy);
        // The loop indexes both vectors by the size of one, so unequal sizes must stop the test
        // here. Comparing pair by pair names the setting that differs.
        ASSERT_EQ(copied.size(), changed.size());
        for (std::size_t i = 0; i < changed.size(); ++i)
            EXPECT_EQ(copied[i], changed[i]);
    }
}

// A case pairs a maker with an accessor for that type's curve, and the same accessor reads the
// original and the copy.
TEST_F(JsonCopies, CurvesKeepTheirKeysAndWrapModes) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Kel::Action>()> make;
        std::function<Ostra::AnimationCurve&(Kel::Action&)> curve;
    };
    const std::vector<Case> cases = {
        {"transform", [] { return std::make_shared<Kel::ActionTransform>(); },
         [](Kel::Action& a) -> Ostra::AnimationCurve& {
             // A cast to a reference throws if the copy is of another type, so the test fails
             // instead of reading the wrong object.
             return dynamic_cast<Kel::ActionTransform&>(a).timeCurve;
         }},
        {"fade", [] { return std::make_shared<Kel::ActionFade>(); },
         [](Kel::Action& a) -> Ostra::AnimationCurve& {
             return dynamic_cast<Kel::ActionFade&>(a).fadeCurve;
         }},
        {"camera", [] { return std::make_shared<Kel::ActionCamera>(); },
         [](Kel::Action& a) -> Ostra::AnimationCurve& {
             return dynamic_cast<Kel::ActionCamera&>(a).timeCurve;
         }},
        {"crossfade", [] { return std::make_shared<Kel::ActionCameraCrossfade>(); },
         [](Kel::Action& a) -> Ostra::AnimationCurve& {
             return dynamic_cast<Kel::ActionCameraCrossfade&>(a).fadeCurve;
         }},
        {"shake", [] { return std::make_shared<Kel::ActionCameraShake>(); },
         [](Kel::Action& a) -> Ostra::AnimationCurve& {
             return dynamic_cast<Kel::ActionCameraShake&>(a).intensityCurve;
         }},
        {"blend shape", [] { return std::make_shared<Kel::ActionBlendShape>(); },
         [](Kel::Action& a) -> Ostra::AnimationCurve& {
             return dynamic_cast<Kel::ActionBlendShape&>(a).timeCurve;
         }},
        {"hold", [] { return std::make_shared<Kel::ActionCharHold>(); },
         [](Kel::Action& a) -> Ostra::AnimationCurve& {
             return dynamic_cast<Kel::ActionCharHold&>(a).ikTransitionCurve;
         }},
        {"time scale", [] { return std::make_shared<Kel::ActionTimescale>(); },
         [](Kel::Action& a) -> Ostra::AnimationCurve& {
             return dynamic_cast<Kel::ActionTimescale&>(a).timeCurve;
         }},
    };
    // The first key has four different numbers, so two of them swapped in the copy would show.
    const Ostra::AnimationCurve authored{Ostra::Keyframe(0.0f, 0.25f, 1.0f, 2.0f),
                                         Ostra::Keyframe(0.5f, 1.0f, 3.0f, 0.0f),
                                         Ostra::Keyframe(2.0f, 0.0f, -1.0f, -1.0f)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<Kel::Action> original = c.make();
        Ostra::AnimationCurve& curve = c.curve(*original);
        // The whole curve is assigned before the wrap modes, which an assignment made later would
        // replace. The two modes differ, so swapping them shows too.
        curve = authored;
        curve.preWrapMode = Ostra::WrapMode::PingPong;
        curve.postWrapMode = Ostra::WrapMode::Loop;
        const std::shared_ptr<Kel::Action> copy = Kel::JsonAction::CreateCopy(original.get());
        ASSERT_NE(copy, nullptr);
        const Ostra::AnimationCurve& copied = c.curve(*copy);
        ASSERT_EQ(copied.length(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(copied[i].time, authored[i].time);
            EXPECT_EQ(copied[i].value, authored[i].value);
            EXPECT_EQ(copied[i].inTangent, authored[i].inTangent);
            EXPECT_EQ(copied[i].outTangent, authored[i].outTangent);
        }
        EXPECT_EQ(copied.preWrapMode, Ostra::WrapMode::PingPong);
        EXPECT_EQ(copied.postWrapMode, Ostra::WrapMode::Loop);
    }
}

// Counts the messages it is sent.
class Doorbell : public Ostra::ScriptBehaviour {
public:
    bool OnMessage(std::string_view name, const std::any& arg) override {
        if (name != "Ring" && name != "Muffle") return ScriptBehaviour::OnMessage(name, arg);
        heard.emplace_back(name);
        return true;
    }
    // Names stay in order of arrival with repeats kept, so a message delivered twice fails the
    // comparisons below.
    std::vector<std::string> heard;
};

// The two events send different messages, so what the bell heard tells which of them fired.
TEST_F(JsonCopies, ACopiedEventCallsItsListenersWhenRunAndItsSkipListenersWhenSkipped) {
    auto* bell = Ostra::SceneObject::Create("Doorbell")->AddComponent<Doorbell>();
    auto original = std::make_shared<Kel::ActionEvent>();
    original->ostraEvent.AddPersistentListener(bell, "Ring");
    original->skipEvent.AddPersistentListener(bell, "Muffle");
    original->ignoreWhenSkipping = true;
    const auto copy =
        std::dynamic_pointer_cast<Kel::ActionEvent>(Kel::JsonAction::CreateCopy(original.get()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->ostraEvent.GetPersistentEventCount(), 1u);
    // The copied listener must point at the very component in the scene, not at a duplicate of it.
    EXPECT_EQ(copy->ostraEvent.GetPersistentTarget(0), bell);

    // The half second on the first note keeps the list busy when Skip is called five frames into
    // the second run; 40 frames let the first run finish.
    Kel::Cutscene* list = MakeList("RingTheBell", {Note("before", 0.5f), copy, Note("after")});
    list->Interact();
    RunFrames(40);
    EXPECT_EQ(bell->heard, std::vector<std::string>{"Ring"});
    EXPECT_EQ(*trace, (std::vector<std::string>{"before", "after"}));

    bell->heard.clear();
    list->Interact();
    RunFrames(5);
    list->Skip();
    EXPECT_EQ(bell->heard, std::vector<std::string>{"Muffle"})
        << "the skip replays the list with the skip listeners";
}

TEST_F(JsonCopies, ACopiedRunActionGivesItsParameterValuesAndStartsWhereItWasSet) {
    auto* target = MakeList("Target", {Note("first"), Note("second"), Note("third")});
    target->useParameters = true;
    target->parameters = {Kel::ActionParameter(0, "Count", Kel::ParameterType::Integer)};
    target->actions.push_back(std::make_shared<TraceAction>(trace, "count", 0.0f));
    auto original = Kel::ActionRunActionList::CreateNew(target, 1);
    original->runMode = Kel::ActionRunActionList::RunMode::SetParametersAndRun;
    // Index 2 is the action traced as "third", and "count" was pushed behind it, so a run from
    // here leaves out "first" and "second".
    original->jumpToActionActual = target->actions[2];
    Kel::ActionParameter count(0, "Count", Kel::ParameterType::Integer);
    count.intValue = 9;
    original->localParameters = {count};
    original->parameterIDs = {-1};

    const auto copy =
        std::dynamic_pointer_cast<Kel::ActionRunActionList>(Kel::JsonAction::CreateCopy(original.get()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->localParameters.size(), 1u);
    EXPECT_EQ(copy->localParameters[0].intValue, 9);
    EXPECT_EQ(copy->localParameters[0].label, "Count");
    EXPECT_EQ(copy->localParameters[0].parameterType, Kel::ParameterType::Integer);
    // The pointers are compared, so the copy has to refer to the action in the target list itself.
    // The reference is weak, hence the lock.
    EXPECT_EQ(copy->jumpToActionActual.lock(), target->actions[2]);

    Kel::Cutscene* runner = MakeList("Runner", {copy});
    runner->Interact();
    RunFrames(5);
    EXPECT_EQ(*trace, (std::vector<std::string>{"third", "count"})) << "it starts at the action it was given";
    // The 9 was set on the local parameter alone, so finding it in the target shows that the copy
    // handed it over.
    EXPECT_EQ(target->parameters[0].intValue, 9);
}

} // namespace
} // namespace KelTest
