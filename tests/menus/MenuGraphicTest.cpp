/*
 * Covers where a MenuGraphic gets its picture: from the open document, from a texture set by hand,
 * and from frames cut out of its own texture. The document test links the graphic to an Image on a
 * canvas and calls PreDisplay after each change, as that call carries the picture into the image's
 * sprite. Where a menu is used, the graphic is read back from the runtime menu after Start, and
 * the checks are made on that element.
 */
#include "tests/menus/MenusFixture.h"

#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/RuntimeDocuments.h"
#include "menus/Menu.h"
#include "menus/MenuGraphic.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "platform/UIControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace MenusTest {
namespace {

using Kel::MenuGraphic;

class MenuGraphicTest : public MenusTest {};

TEST_F(MenuGraphicTest, ADocumentGraphicShowsTheOpenDocumentsPictureAndEmptiesWithoutOne) {
    auto graphic = std::make_shared<MenuGraphic>();
    graphic->Declare();
    graphic->title = "Picture";
    graphic->graphicType = Kel::Kel_GraphicType::DocumentTexture;
    auto menu = MakeMenu(0, "Reader", Kel::AppearType::Manual, 300.0f);
    menu->elements = {graphic};
    Start({menu});
    auto& shown = static_cast<MenuGraphic&>(*RuntimeMenu(0).elements.at(0));
    Ostra::SceneObject* canvas = Ostra::SceneObject::Create("Canvas");
    canvas->AddComponent<Ostra::UI::Canvas>();
    auto* image =
        UIChild(*canvas, "Image", 91, Ostra::Vector2(100.0f, 100.0f))->AddComponent<Ostra::UI::Image>();
    // The number ties the graphic to the Image created above with the same 91. It has to be set
    // before LoadOstraUI, which makes the link.
    shown.linkedUiID = 91;
    shown.LoadOstraUI(&RuntimeMenu(0), canvas->GetComponent<Ostra::UI::Canvas>(), false);

    auto letter = std::make_shared<Kel::Document>(1);
    letter->texture = std::make_shared<Ostra::Texture2D>(4, 2);
    auto note = std::make_shared<Kel::Document>(2);
    Kel::RuntimeDocuments* documents = Kel::KickStarter::runtimeDocuments();

    shown.PreDisplay(0, 0, false);
    EXPECT_EQ(image->sprite, nullptr) << "no open document leaves the image as it was";
    documents->OpenDocument(letter);
    shown.PreDisplay(0, 0, false);
    EXPECT_EQ(shown.localTexture, letter->texture);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->texture(), letter->texture);
    // Kept for comparison: a second PreDisplay with an unchanged texture must reuse this sprite
    // instead of making a new one at each display.
    const auto first = image->sprite;
    shown.PreDisplay(0, 0, false);
    EXPECT_EQ(image->sprite, first) << "the same picture keeps its sprite";
    // Opened without closing the letter first, so the image is emptied because the note has no
    // texture, not because no document is open.
    documents->OpenDocument(note);
    shown.PreDisplay(0, 0, false);
    EXPECT_EQ(image->sprite, nullptr) << "a document without a picture empties the image";
    documents->CloseDocument();
    shown.PreDisplay(0, 0, false);
    EXPECT_EQ(image->sprite, nullptr);
}

TEST_F(MenuGraphicTest, ANewTextureForANormalGraphicOnly) {
    auto graphic = std::make_shared<MenuGraphic>();
    graphic->Declare();
    EXPECT_FALSE(graphic->isClickable);
    EXPECT_EQ(graphic->slotSize, Ostra::Vector2(10.0f, 5.0f));
    auto texture = std::make_shared<Ostra::Texture2D>(8, 8);
    graphic->SetNormalGraphicTexture(texture);
    EXPECT_EQ(graphic->graphic.texture, texture);
    graphic->graphicType = Kel::Kel_GraphicType::DialoguePortrait;
    // Passing null makes the check meaningful: had the call taken effect, the texture set above
    // would be gone.
    graphic->SetNormalGraphicTexture(nullptr);
    EXPECT_EQ(graphic->graphic.texture, texture) << "other types ignore it";
}

TEST_F(MenuGraphicTest, QuittingDropsTheFramesAGraphicCutFromItsTexture) {
    auto graphic = std::make_shared<MenuGraphic>();
    graphic->Declare();
    graphic->graphic.texture = std::make_shared<Ostra::Texture2D>(8, 8);
    auto menu = MakeMenu(0, "Frame", Kel::AppearType::Manual);
    menu->elements = {graphic};
    Start({menu});
    auto& shown = static_cast<MenuGraphic&>(*RuntimeMenu(0).elements.at(0));
    const auto cached = shown.graphic.GetFrameSprite(0);
    ASSERT_NE(cached, nullptr);
    // Shows that the frame is cached in the first place; without this, a different sprite after
    // quitting would prove nothing.
    ASSERT_EQ(shown.graphic.GetFrameSprite(0), cached) << "a frame is cut once";
    Ostra::Engine::Instance().Quit();
    EXPECT_NE(shown.graphic.GetFrameSprite(0), cached);
}

} // namespace
} // namespace MenusTest
