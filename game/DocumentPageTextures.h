#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

class Menu;
class MenuElement;

// Shows, in a graphic of a book menu, the picture of the page the book's journal is on, while a
// given document is open.
class BookPagePictures : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    int documentID = 0;
    // One per page, page 1 first.
    std::vector<std::shared_ptr<Ostra::Texture2D>> pageTextures;

protected:
    BookPagePictures(std::string graphicName) : graphicName(std::move(graphicName)) {}
    void UpdatePicture();
    virtual std::string BookMenu() const = 0;

private:
    void OnMenuTurnOn(Menu* menu);
    void OnMenuElementShift(MenuElement* element);

    std::string graphicName;
};

// The picture book "LibroDue", or "LibroDueRusso" in a scene started in Russian.
class DocumentPageTextures : public BookPagePictures {
public:
    DocumentPageTextures() : BookPagePictures("Texture") {}
    std::string_view TypeName() const override { return "Kel.DocumentPageTextures"; }
    void Start() override;
    void UpdatePageTexture() { UpdatePicture(); }

    // The language when the scene started.
    int linguaAttuale = 0;

protected:
    std::string BookMenu() const override;
};

// A picture book given by its menu's title.
class TextureChange2 : public BookPagePictures {
public:
    TextureChange2() : BookPagePictures("Graphic") {}
    std::string_view TypeName() const override { return "Kel.TextureChange2"; }
    void UpdatePageTexture() { UpdatePicture(); }

    std::string menuName;

protected:
    std::string BookMenu() const override { return menuName; }
};

} // namespace Kel
