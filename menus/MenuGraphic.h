#pragma once

#include "gamedata/CursorIcon.h"
#include "menus/MenuElement.h"

#include <memory>

namespace Kel {

class Char;

// What picture a graphic shows.
enum class Kel_GraphicType { Normal = 0, DialoguePortrait = 1, DocumentTexture = 2, ObjectiveTexture = 3 };

// A one-slot element that shows a picture: a fixed icon, the speaker's portrait, or the picture of
// the open document or the selected objective.
class MenuGraphic : public MenuElement {
public:
    enum class UIImageType { Image = 0, RawImage = 1 };

    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    // A subtitle menu copied for one line shows that line's speaker.
    void SetSpeech(Speech* newSpeech) override;
    void ClearSpeech() override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;
    void OnMenuTurnOn(Menu* menu) override;

    void CopyGraphic(const MenuGraphic& menuGraphic, bool ignoreOstraUI);
    // A Normal graphic takes the texture; other types ignore it.
    void SetNormalGraphicTexture(const std::shared_ptr<Ostra::Texture2D>& texture);
    void UpdateSpeechLink();
    void SetUIGraphic();
    void SetPortraitCharacterOverride(Char* character);

    Ostra::Ref<Ostra::UI::Image> uiImage;
    Kel_GraphicType graphicType = Kel_GraphicType::Normal;
    CursorIconBase graphic;
    Ostra::Ref<Ostra::UI::RawImage> uiRawImage;
    UIImageType uiImageType = UIImageType::Image;
    std::shared_ptr<Ostra::Texture2D> localTexture;
    Ostra::Ref<Char> portraitCharacterOverride;
    Ostra::Rect speechRect;
    std::shared_ptr<Ostra::Sprite> sprite;
    // Held weakly: the speech runtime owns its lines and drops them when they end.
    std::weak_ptr<Speech> speech;
    // Whether the shown portrait is animated; its icon is read from the character when drawn.
    bool portraitIsAnimated = false;
    bool isDuppingSpeech = false;

private:
    // The picture of a document or objective, made into a sprite when it changes.
    void TakeTexture(const std::shared_ptr<Ostra::Texture2D>& texture);
    Char* ShownCharacter() const;
};

} // namespace Kel
