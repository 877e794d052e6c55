// Language tables: "key = text" lines.

#include "pathpuzzle/Localization.h"
#include "platform/Resources.h"
#include "platform/UIControls.h"
#include "tests/support/EngineTest.h"

namespace Zarnet_Varrows {
namespace {

// Checks how language text becomes a table and how labels use it. ParseTable cuts each line at its
// first equals sign, trims both sides and turns a written \n into a line break; a line without an
// equals sign is skipped. The fixture test then loads two such tables and switches between them
// while a label is showing.
TEST(LanguageTable, ParsesKeysAndTexts) {
    const struct {
        const char* text;
        LanguageTable table;
    } cases[] = {
        {"a=b", {{"a", "b"}}},
        {"  key  =  some text  \n", {{"key", "some text"}}},
        {"two=line\\none", {{"two", "line\none"}}},
        {"x=a=b", {{"x", "a=b"}}},
        {"no equals here\n\nk=v\r\n", {{"k", "v"}}},
        {"empty=", {{"empty", ""}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        LanguageTable table;
        std::string error;
        EXPECT_TRUE(Localization::ParseTable(c.text, table, error)) << c.text;
        EXPECT_EQ(table, c.table) << c.text;
    }
}

TEST(LanguageTable, ARepeatedKeyCannotBeLoaded) {
    LanguageTable table;
    std::string error;
    // Keys are compared after trimming, so " a " repeats "a". The entries read before the repeat
    // are not handed out either: the table stays empty.
    EXPECT_FALSE(Localization::ParseTable("a=1\nb=2\n a =3", table, error));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(error, "the key 'a' appears twice");
}

class LocalizationTest : public KelTest::EngineTest {};

TEST_F(LocalizationTest, MissingKeysShowTheKeyAndTextsFollowALanguageChange) {
    Ostra::SceneObject* holder = Ostra::SceneObject::Create("lang");
    Localization* localization = holder->AddComponent<Localization>();
    // The tables are set before the label is made, so its text can be looked up at once.
    localization->languages = {std::make_shared<Ostra::TextAsset>("en", "hello = Hello"),
                               std::make_shared<Ostra::TextAsset>("fr", "hello = Bonjour")};
    Ostra::SceneObject* label = Ostra::SceneObject::Create("label");
    label->AddComponent<Ostra::UI::Text>();
    // Added after the Text whose content it sets.
    label->AddComponent<TextLocalizer>("hello");
    EXPECT_EQ(label->GetComponent<Ostra::UI::Text>()->text, "Hello");
    EXPECT_EQ(Localization::Get("missing"), "missing");
    localization->SetLanguage(1);
    EXPECT_EQ(label->GetComponent<Ostra::UI::Text>()->text, "Bonjour");
    // Two files have the ids 0 and 1, so 2 is the first id out of range and French stays.
    localization->SetLanguage(2);
    EXPECT_EQ(Localization::Get("hello"), "Bonjour") << "an id beyond the files is ignored";
}

} // namespace
} // namespace Zarnet_Varrows
