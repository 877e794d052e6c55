/*
 * Checks that an action stored as JSON can be made again with its class, settings and references,
 * and that a class or object that can't be found gives null. A sample action describes its
 * settings in VisitFields and is registered by name, which is what lets a stored action be created
 * from text. The last test covers filling the action catalogue twice.
 */
#include "actionlists/JsonAction.h"
#include "actionlists/Action.h"
#include "actionlists/ActionFields.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionsManager.h"
#include "platform/JsonUtility.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "tests/support/kel/KelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

enum class Mode { First = 0, Second = 1 };

// Settings of every kind the helpers describe.
class FieldsAction : public Kel::ActionCheckMultiple {
public:
    // This name has the "Kel." prefix while the registration below has not; JsonAction drops the
    // prefix, so the two meet.
    std::string_view TypeName() const override { return "Kel.FieldsAction"; }
    std::shared_ptr<Kel::Action> Clone() const override { return std::make_shared<FieldsAction>(*this); }
    // The base class is visited first, so inherited settings such as the comment and the number of
    // sockets are carried along with those added here.
    void VisitFields(Ostra::FieldVisitor& visitor) override {
        ActionCheckMultiple::VisitFields(visitor);
        Kel::ActionFields::Text(visitor, "text", text);
        Kel::ActionFields::Vector(visitor, "offset", offset);
        Kel::ActionFields::Enum(visitor, "mode", mode);
        Kel::ActionFields::Texts(visitor, "labels", labels);
        Kel::ActionFields::Ints(visitor, "numbers", numbers);
        Kel::ActionFields::Object(visitor, "target", target);
        Kel::ActionFields::Object(visitor, "held", held);
        Kel::ActionFields::Asset(visitor, "asset", asset);
        visitor.Field("amount", amount);
    }

    std::string text;
    Ostra::Vector3 offset;
    Mode mode = Mode::First;
    std::vector<std::string> labels;
    std::vector<int> numbers;
    // A plain pointer and a Ref are both described through Object, so the test covers both ways of
    // holding a scene object.
    Ostra::SceneObject* target = nullptr;
    Ostra::Ref<Ostra::SceneObject> held;
    std::shared_ptr<Kel::ActionListAsset> asset;
    float amount = 0.0f;
};
KEL_REGISTER_ACTION(FieldsAction, "FieldsAction")

class JsonActions : public KelTest {};

TEST_F(JsonActions, CopyKeepsEverySettingAndItsReferences) {
    Ostra::SceneObject& object = *Ostra::SceneObject::Create("Lamp");
    FieldsAction original;
    original.numSockets = 3;
    original.comment = "Turns the lamp";
    original.text = "on";
    original.offset = Ostra::Vector3(1.0f, -2.5f, 3.0f);
    original.mode = Mode::Second;
    // The empty text in the middle shows that empty entries keep their place instead of being
    // dropped.
    original.labels = {"a", "", "c"};
    original.numbers = {4, 5};
    original.target = &object;
    original.held = &object;
    original.asset = std::make_shared<Kel::ActionListAsset>();
    original.amount = 0.25f;
    original.endings.resize(3);

    const std::shared_ptr<Kel::Action> made = Kel::JsonAction::CreateCopy(&original);
    // CreateCopy returns the base type; the cast succeeds only if the original class was made
    // again.
    const auto copy = std::dynamic_pointer_cast<FieldsAction>(made);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &original);
    EXPECT_EQ(copy->numSockets, 3);
    EXPECT_EQ(copy->comment, "Turns the lamp");
    EXPECT_EQ(copy->text, "on");
    EXPECT_EQ(copy->offset, original.offset);
    EXPECT_EQ(copy->mode, Mode::Second);
    EXPECT_EQ(copy->labels, original.labels);
    EXPECT_EQ(copy->numbers, original.numbers);
    // References are compared by identity: the copy must point to the same lamp and share the same
    // asset, not duplicate them.
    EXPECT_EQ(copy->target, &object);
    EXPECT_EQ(copy->held.Get(), &object);
    EXPECT_EQ(copy->asset, original.asset);
    EXPECT_EQ(copy->amount, 0.25f);
    EXPECT_EQ(copy->endings.size(), 3u);
}

TEST_F(JsonActions, ReferencesToDestroyedObjectsComeBackAsNone) {
    Ostra::SceneObject& object = *Ostra::SceneObject::Create("Gone");
    FieldsAction original;
    original.target = &object;
    // The text is taken while the object still exists, so it holds a real reference that later
    // leads nowhere.
    const Kel::JsonAction stored("Kel.FieldsAction", Ostra::JsonUtility::ToJson(original), {});
    EXPECT_EQ(stored.className, "FieldsAction");
    // Destroyed at once, so it is gone before the action is made. The original's pointer dangles
    // from here on, which is why only the stored text is used.
    Ostra::DestroyImmediate(&object);
    const auto copy = std::dynamic_pointer_cast<FieldsAction>(stored.CreateAction());
    ASSERT_TRUE(copy);
    // The lost reference becomes null, but the action itself is still created.
    EXPECT_EQ(copy->target, nullptr);
}

TEST_F(JsonActions, UnknownClassGivesNone) {
    // The JSON is valid, so the null result comes from the unknown class name alone.
    const Kel::JsonAction stored("NoSuchAction", "{}", {});
    EXPECT_EQ(stored.CreateAction(), nullptr);
    EXPECT_EQ(Kel::JsonAction::CreateCopy(nullptr), nullptr);
}

TEST_F(JsonActions, CatalogueAddsEachLibraryClassOnce) {
    Kel::ActionsManager catalogue;
    catalogue.AddLibraryActions();
    const int size = catalogue.GetActionsSize();
    // The second call must find every class already listed and leave the count as it was.
    catalogue.AddLibraryActions();
    EXPECT_EQ(catalogue.GetActionsSize(), size);
    // Starts at 1 because each entry is compared with the one before it. Equal neighbours are
    // allowed, as many actions share a category.
    for (int i = 1; i < size; ++i)
        EXPECT_LE(catalogue.AllActions[static_cast<std::size_t>(i - 1)].category,
                  catalogue.AllActions[static_cast<std::size_t>(i)].category);
}

} // namespace
} // namespace KelTest
