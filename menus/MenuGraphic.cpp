/*
 * Chooses the picture for one menu slot and shows it, either through a linked engine UI control or
 * by immediate-mode drawing. PreDisplay finds the current source for the graphic type and stores
 * the result in localTexture, with a matching sprite for documents and objectives. It then calls
 * SetUIGraphic, which hands the picture to the linked image control. Display draws from the same
 * stored state, so PreDisplay has to run first for every type but Normal. Portraits also depend on
 * a weakly held speech line, which is either pinned by SetSpeech or refreshed from the latest
 * speech.
 */
#include "menus/MenuGraphic.h"

#include "characters/Char.h"
#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/Objective.h"
#include "gamedata/ObjectiveInstance.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeObjectives.h"
#include "menus/Menu.h"
#include "persistence/Options.h"
#include "platform/GUI.h"
#include "platform/GUIStyle.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"

namespace Kel {

namespace {

// The live line of the speech runtime that is this pointer, if it still plays.
std::weak_ptr<Speech> LiveSpeech(const Speech* line) {
    // A raw pointer cannot give weak ownership by itself, so it is matched by address against the
    // dialog's list to reach the shared owner. A line that is no longer listed gives an empty
    // link.
    const Dialog* dialog = KickStarter::dialog();
    if (dialog == nullptr || line == nullptr) return {};
    for (const auto& live : dialog->speechList)
        if (live.get() == line) return live;
    return {};
}

} // namespace

void MenuGraphic::Declare() {
    uiImage = nullptr;
    graphicType = Kel_GraphicType::Normal;
    graphic = CursorIconBase();
    uiRawImage = nullptr;
    uiImageType = UIImageType::Image;
    isClickable = false;
    numSlots = 1;
    SetSize(Ostra::Vector2(10.0f, 5.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuGraphic::DuplicateSelf(bool, bool ignoreOstraUI) {
    // Speech, portrait override and the cached texture and sprite are not carried over, so a copy
    // starts without them and fills them at its own PreDisplay.
    auto copy = std::make_shared<MenuGraphic>();
    copy->Declare();
    copy->CopyGraphic(*this, ignoreOstraUI);
    return copy;
}

void MenuGraphic::CopyGraphic(const MenuGraphic& menuGraphic, bool ignoreOstraUI) {
    uiImage = ignoreOstraUI ? nullptr : menuGraphic.uiImage;
    uiRawImage = menuGraphic.uiRawImage;
    uiImageType = menuGraphic.uiImageType;
    graphicType = menuGraphic.graphicType;
    graphic = CursorIconBase();
    graphic.Copy(menuGraphic.graphic);
    Copy(menuGraphic);
}

void MenuGraphic::LoadOstraUI(Menu*, Ostra::UI::Canvas* canvas, bool) {
    // Only the control kind in use is looked up. With no canvas, or no matching component, the
    // link becomes null and SetUIGraphic then returns early.
    if (uiImageType == UIImageType::RawImage)
        uiRawImage = LinkUIElement<Ostra::UI::RawImage>(canvas);
    else
        uiImage = LinkUIElement<Ostra::UI::Image>(canvas);
}

Ostra::UI::RectTransform* MenuGraphic::GetRectTransform(int) {
    // The casts give both branches one common base type, which the conditional operator needs.
    Ostra::UI::Graphic* shown = uiImageType == UIImageType::RawImage
                                    ? static_cast<Ostra::UI::Graphic*>(uiRawImage.Get())
                                    : static_cast<Ostra::UI::Graphic*>(uiImage.Get());
    return shown != nullptr ? shown->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

void MenuGraphic::SetSpeech(Speech* newSpeech) {
    speech = LiveSpeech(newSpeech);
    // Pins the element to this line: UpdateSpeechLink returns at once from now on. The flag is set
    // even if the line was not found, in which case there is no speaker rather than the latest
    // one.
    isDuppingSpeech = true;
}

void MenuGraphic::ClearSpeech() {
    // PreDisplay keeps the last portrait when it finds no character, so the texture has to be
    // dropped here for Display to stop drawing it.
    if (graphicType == Kel_GraphicType::DialoguePortrait) localTexture = nullptr;
}

bool MenuGraphic::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    const Ostra::UI::Graphic* shown = uiImageType == UIImageType::RawImage
                                          ? static_cast<const Ostra::UI::Graphic*>(uiRawImage.Get())
                                          : static_cast<const Ostra::UI::Graphic*>(uiImage.Get());
    if (shown != nullptr && &shown->sceneObject() == sceneObject) return true;
    // Zero counts as no ID; without that test, an unlinked element would match a query for 0.
    return id != 0 && id == linkedUiID;
}

void MenuGraphic::SetPortraitCharacterOverride(Char* character) {
    // While set, this character wins over the speaker and PreDisplay leaves the speech link alone.
    // Null goes back to following the speech.
    portraitCharacterOverride = character;
}

void MenuGraphic::SetNormalGraphicTexture(const std::shared_ptr<Ostra::Texture2D>& texture) {
    if (graphicType != Kel_GraphicType::Normal) return;
    // A fresh icon drops the sprites and frames cut from the old texture.
    CursorIconBase replaced;
    replaced.Copy(graphic);
    replaced.texture = texture;
    graphic = replaced;
}

void MenuGraphic::TakeTexture(const std::shared_ptr<Ostra::Texture2D>& texture) {
    // PreDisplay calls this repeatedly, so an unchanged texture must not build a new sprite each
    // time. The test compares pointers, not pixels.
    if (texture == localTexture) return;
    // The rectangle spans the whole texture: 256 by 128 pixels gives (0, 0, 256, 128). A null
    // texture clears the sprite as well.
    sprite = texture ? Ostra::Sprite::Create(texture,
                                             Ostra::Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                                         static_cast<float>(texture->height())),
                                             Ostra::Vector2(0.5f, 0.5f), 100.0f)
                     : nullptr;
    localTexture = texture;
}

void MenuGraphic::UpdateSpeechLink() {
    if (isDuppingSpeech) return;
    const Dialog* dialog = KickStarter::dialog();
    Speech* latest = dialog != nullptr ? dialog->GetLatestSpeech() : nullptr;
    // With no latest speech the existing link stays, so the portrait can outlast the newest line
    // for as long as its own line lives.
    if (latest == nullptr) return;
    speech = LiveSpeech(latest);
    const Menu* menu = ParentMenu();
    // A latest line that this menu may not show empties the link instead of leaving the previous
    // speaker in it.
    if (menu != nullptr && !latest->MenuCanShow(menu)) speech.reset();
}

Char* MenuGraphic::ShownCharacter() const {
    // The result is null once the line has ended and no override is set, so callers must test it.
    if (Char* character = portraitCharacterOverride.Get()) return character;
    const auto line = speech.lock();
    return line ? line->GetSpeakingCharacter() : nullptr;
}

void MenuGraphic::PreDisplay(int, int, bool) {
    // A missing source leaves the previous picture in place, whereas a selected objective or open
    // document with a null texture clears it.
    switch (graphicType) {
    case Kel_GraphicType::ObjectiveTexture: {
        const RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
        const ObjectiveInstance* selected = objectives != nullptr ? objectives->SelectedObjective() : nullptr;
        if (selected != nullptr && selected->GetObjective() != nullptr)
            TakeTexture(selected->GetObjective()->texture);
        break;
    }
    case Kel_GraphicType::DocumentTexture: {
        const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
        const Document* open = documents != nullptr ? documents->ActiveDocument() : nullptr;
        if (open != nullptr) TakeTexture(open->texture);
        break;
    }
    case Kel_GraphicType::DialoguePortrait: {
        if (!portraitCharacterOverride) UpdateSpeechLink();
        Char* character = ShownCharacter();
        if (character == nullptr) break;
        const CursorIconBase* icon = character->GetPortrait();
        // Kept for Display, which uses it to choose between the whole texture and a single frame.
        portraitIsAnimated = icon != nullptr && icon->isAnimated;
        localTexture = icon != nullptr ? icon->texture : nullptr;
        break;
    }
    case Kel_GraphicType::Normal:
        break;
    }
    SetUIGraphic();
}

void MenuGraphic::SetUIGraphic() {
    // Locked once, so the line cannot be destroyed while its speaker or portrait is being read.
    const auto line = speech.lock();
    if (uiImageType == UIImageType::Image) {
        Ostra::UI::Image* image = uiImage.Get();
        if (image == nullptr) return;
        switch (graphicType) {
        case Kel_GraphicType::DocumentTexture:
        case Kel_GraphicType::ObjectiveTexture:
            image->sprite = sprite;
            break;
        case Kel_GraphicType::DialoguePortrait:
            // If there is neither an override nor a speaker, the control keeps the sprite it
            // already has.
            if (Char* character = portraitCharacterOverride.Get())
                image->sprite = character->GetPortraitSprite();
            else if (Char* speaker = line ? line->GetSpeakingCharacter() : nullptr)
                image->sprite = speaker->GetPortraitSprite();
            break;
        case Kel_GraphicType::Normal:
            image->sprite = graphic.GetAnimatedSprite(true);
            break;
        }
        UpdateUIElement(image);
        return;
    }
    Ostra::UI::RawImage* raw = uiRawImage.Get();
    if (raw == nullptr) return;
    switch (graphicType) {
    case Kel_GraphicType::DocumentTexture:
    case Kel_GraphicType::ObjectiveTexture:
        raw->texture = localTexture;
        break;
    case Kel_GraphicType::DialoguePortrait:
        if (line) raw->texture = line->GetPortrait();
        break;
    case Kel_GraphicType::Normal:
        // The rectangle is written each time, so a still picture gets the full (0, 0, 1, 1) and is
        // not cropped by the frame of an earlier sheet.
        raw->texture = graphic.texture;
        // A sheet shows its current frame.
        raw->uvRect = graphic.isAnimated && graphic.texture ? graphic.GetAnimatedRect()
                                                            : Ostra::Rect(0.0f, 0.0f, 1.0f, 1.0f);
        break;
    }
    UpdateUIElement(raw);
}

void MenuGraphic::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    // The base goes first because it draws the background, which would otherwise cover the
    // picture.
    MenuElement::Display(style, slot, zoom, isActive);
    const Ostra::Rect rect = ZoomRect(relativeRect, zoom);
    switch (graphicType) {
    case Kel_GraphicType::Normal:
        graphic.DrawAsInteraction(rect, true);
        break;
    case Kel_GraphicType::DocumentTexture:
    case Kel_GraphicType::ObjectiveTexture:
        if (localTexture) Ostra::GUI::DrawTexture(rect, localTexture);
        break;
    case Kel_GraphicType::DialoguePortrait: {
        if (!localTexture) break;
        if (!portraitIsAnimated) {
            Ostra::GUI::DrawTexture(rect, localTexture);
            break;
        }
        // The character is looked up again because the speech may have ended since PreDisplay
        // stored the texture; without an icon nothing is drawn.
        Char* character = ShownCharacter();
        CursorIconBase* icon = character != nullptr ? character->GetPortrait() : nullptr;
        if (icon == nullptr) break;
        // The frame is set before the rectangle is read from it: lip sync frame 3 gives index 3.0,
        // and a silent character is held at 0. One who talks without lip sync keeps the icon's own
        // index.
        if (character->isLipSyncing) {
            icon->frameIndex = static_cast<float>(character->GetLipSyncFrame());
            speechRect = icon->GetAnimatedRect();
        } else if (character->isTalking()) {
            speechRect = icon->GetAnimatedRect();
        } else {
            icon->frameIndex = 0.0f;
            speechRect = icon->GetAnimatedRect();
        }
        Ostra::GUI::DrawTextureWithTexCoords(rect, localTexture, speechRect);
        break;
    }
    }
}

void MenuGraphic::RecalculateSize(MenuSource source) {
    // The icon is reset before the push, so the linked control receives its state after the reset.
    graphic.Reset();
    SetUIGraphic();
    MenuElement::RecalculateSize(source);
}

void MenuGraphic::AutoSize() {
    if (graphicType == Kel_GraphicType::Normal && graphic.texture) {
        // The base name is spelled out because this class's own AutoSize hides the overload that
        // takes content.
        MenuElement::AutoSize(Ostra::GUIContent(graphic.texture));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent(backgroundTexture));
}

void MenuGraphic::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    // Fetches the picture as the menu turns on, so the control does not wait for the first draw to
    // be filled. PreDisplay ignores all three arguments here.
    PreDisplay(0, Options::GetLanguage(), false);
}

} // namespace Kel
