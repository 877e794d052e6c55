/*
 * Connects a menu to the engine UI canvas it drives. LoadOstraUI finds or instantiates the canvas,
 * switches it on, caches its boundary and components, lets the elements bind to their own objects,
 * then switches it off again unless the menu is a duplicate. EnableUI and DisableUI later toggle
 * that same canvas through runtimeCanvas, which can be null and is tested before use.
 */
#include "menus/Menu.h"

#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInteraction.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/Animator.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

// Engine UI binding

bool Menu::IsAuthoredPerLineMenu() const {
    // Picks out the authored menu of a one-per-speech set, as opposed to its duplicates. EnableUI
    // and ClearParent skip it, so its scene canvas is not switched on; a duplicate fails the last
    // test and is handled normally.
    return menuSource != MenuSource::OstraUiInScene && oneMenuPerSpeech &&
           appearType == AppearType::WhenSpeechPlays && !isDuplicate;
}

void Menu::LocateLocalCanvas() {
    switch (menuSource) {
    case MenuSource::OstraUiInScene:
        if (auto* found = ConstantID::GetComponent<Ostra::UI::Canvas>(
                canvasID, Ostra::SceneManager::GetActiveScene(), true))
            runtimeCanvas = found;
        break;
    case MenuSource::OstraUiTemplate: {
        if (!canvas) {
            runtimeCanvas = nullptr;
            break;
        }
        Ostra::SceneObject* instance = canvas->Instantiate();
        runtimeCanvas = nullptr;
        if (instance == nullptr) break;
        instance->SetName(canvas->name());
        // The instance outlives scene loads, which is why AfterSceneChange renews its camera but
        // does not load it again.
        Ostra::DontDestroyOnLoad(instance);
        runtimeCanvas = instance->GetComponent<Ostra::UI::Canvas>();
        break;
    }
    case MenuSource::Kel:
        runtimeCanvas = nullptr;
        break;
    }
}

void Menu::LoadOstraUI(bool addEventListeners) {
    if (!IsOstraUI()) return;
    LocateLocalCanvas();
    EnableUI();
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (ui == nullptr) {
        KelDebug::LogWarning(
            "The Menu '" + title + "' has its Source set to " +
            (menuSource == MenuSource::OstraUiTemplate ? "OstraUiTemplate" : "OstraUiInScene") +
            ", but no Linked Canvas can be found!");
    } else {
        Ostra::SceneObject* boundary = MenuElement::FindLinkedObject(ui, rectTransformID);
        rectTransform = boundary != nullptr ? boundary->GetComponent<Ostra::UI::RectTransform>() : nullptr;
        if (ui->worldCamera() == nullptr) ui->SetWorldCamera(KickStarter::CameraMain());
        if (boundary == &ui->sceneObject())
            KelDebug::LogWarning("The Menu '" + title +
                                     "' uses its Canvas as its boundary RectTransform - the boundary "
                                     "should be a child object of the Canvas.",
                                 ui);
        canvasGroup = ui->GetComponent<Ostra::UI::CanvasGroup>();
        canvasScaler = ui->GetComponent<Ostra::UI::CanvasScaler>();
        canvasAnimator = ui->GetComponent<Ostra::Animator>();
        // A menu that is locked, off or in transition starts out transparent, so a canvas-group
        // fade begins from nothing. With fadeSpeed 0 there is no fade to prepare and the alpha is
        // left alone.
        if (uiTransitionType == UITransition::CanvasGroupFade && canvasGroup && fadeSpeed > 0.0f &&
            (_isLocked || !isEnabled || isFading))
            canvasGroup->alpha = 0.0f;
    }
    // This also runs when no canvas was found, so an element's LoadOstraUI has to accept a null
    // canvas.
    for (const auto& element : elements)
        if (element) element->LoadOstraUI(this, ui, addEventListeners);
    if (!isDuplicate) DisableUI();
}

void Menu::EnableUI() {
    if (!IsOstraUI() || IsAuthoredPerLineMenu()) return;
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (ui == nullptr) return;
    ui->sceneObject().SetActive(true);
    ui->SetEnabled(true);
    if (isDuplicate && uiTransitionType == UITransition::CanvasGroupFade && canvasGroup && fadeSpeed > 0.0f)
        canvasGroup->alpha = 0.0f;
}

void Menu::DisableUI() {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (IsOstraUI() && ui != nullptr) {
        // The flags are cleared first, so SetAnimState and the selection change below run against
        // a menu that already counts as off. SetAnimState is called while the canvas object is
        // still active.
        isFading = false;
        isEnabled = false;
        if (ui->sceneObject().activeSelf()) {
            SetAnimState();
            ui->sceneObject().SetActive(false);
        }
        PlayerMenus* menus = KickStarter::playerMenus();
        if (menus != nullptr && menus->DeselectEventSystemMenu(*this)) menus->FindFirstSelectedElement(this);
    }
    // Outside the engine UI check, so a menu without a canvas is unregistered here as well.
    if (deleteUIWhenTurnOff) {
        if (ui != nullptr) Ostra::Destroy(&ui->sceneObject());
        if (PlayerMenus* menus = KickStarter::playerMenus()) menus->UnregisterCustomMenu(*this);
    }
}

void Menu::ClearParent() {
    if (IsAuthoredPerLineMenu()) return;
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    Ostra::SceneObject* root = Ostra::SceneObject::Find("_UI");
    if (ui == nullptr || root == nullptr) return;
    // Only a canvas directly under the root is detached; one nested deeper keeps its parent.
    if (ui->transform().parent() == &root->transform()) ui->transform().SetParent(nullptr, true);
}

void Menu::AfterSceneChange() {
    if (menuSource == MenuSource::OstraUiTemplate) {
        if (Ostra::UI::Canvas* ui = runtimeCanvas.Get(); ui != nullptr && ui->worldCamera() == nullptr)
            ui->SetWorldCamera(KickStarter::CameraMain());
    } else if (menuSource == MenuSource::OstraUiInScene) {
        // A scene canvas belongs to its scene, so it is bound afresh. EnableOnStart comes last
        // because LoadOstraUI ends by turning a menu that is not a duplicate off.
        LoadOstraUI(true);
        Initalise();
        EnableOnStart();
    }
    if (!_isLocked && IsOn() && IsBlocking() && appearType != AppearType::OnInteraction) {
        if (PlayerInteraction* interaction = KickStarter::playerInteraction())
            interaction->DeselectHotspot(true);
    }
}

void Menu::InitUIElements() {
    if (!IsOstraUI()) return;
    const int language = Options::GetLanguage();
    for (const auto& element : elements) {
        if (!element) continue;
        // An element with no slots never enters the loop below, so its UI objects have to be
        // hidden here.
        if (element->GetNumSlots() == 0 || !element->IsVisible()) element->HideAllUISlots();
        for (int slot = 0; slot < element->GetNumSlots(); ++slot)
            element->PreDisplay(slot, language, false);
    }
}

void Menu::MakeUINonInteractive() {
    if (!IsClickable()) SetUIInteractableState(false);
}

void Menu::SetUIInteractableState(bool state) {
    if (!IsOstraUI()) return;
    for (const auto& element : elements)
        if (element) element->SetUIInteractableState(state);
}

void Menu::PreScreenshotBackup() {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (!IsOstraUI() || ui == nullptr) return;
    if (!hideDuringSaveScreenshots) {
        isDisabledForScreenshot = false;
        return;
    }
    // Remembers whether the canvas was active, so that PostScreenshotBackup does not switch on a
    // menu that was off.
    isDisabledForScreenshot = ui->sceneObject().activeSelf();
    ui->sceneObject().SetActive(false);
}

void Menu::PostScreenshotBackup() {
    Ostra::UI::Canvas* ui = runtimeCanvas.Get();
    if (isDisabledForScreenshot && ui != nullptr) ui->sceneObject().SetActive(true);
}

void Menu::UpdateDefaultRectTransformLocalPosition() {
    // The default position is captured once, and (0, 0) counts as not captured. A boundary at (0,
    // 0) is read again on the next call, while one at (120, -40) is stored and sets hasMoved,
    // which stops later calls.
    if (!IsOstraUI() || hasMoved || defaultRectTransformLocalPosition.x != 0.0f ||
        defaultRectTransformLocalPosition.y != 0.0f)
        return;
    Ostra::UI::RectTransform* boundary = rectTransform.Get();
    if (boundary == nullptr) return;
    const Ostra::Vector3 local = boundary->transform().localPosition();
    defaultRectTransformLocalPosition = Ostra::Vector2(local.x, local.y);
    if (local.x != 0.0f || local.y != 0.0f) hasMoved = true;
}

MenuElement* Menu::GetElementWithSceneObject(const Ostra::SceneObject* sceneObject) const {
    if (!IsOstraUI()) return nullptr;
    for (const auto& element : elements)
        if (element && element->ReferencesObjectOrID(sceneObject, 0)) return element.get();
    return nullptr;
}

bool Menu::IsElementSelectedByEventSystem(int elementIndex, int slotIndex) const {
    // The sign is tested before the cast to size_t, where a negative index would become a huge
    // one.
    if (!IsOstraUI() || elementIndex < 0 || elementIndex >= static_cast<int>(elements.size())) return false;
    const auto& element = elements[static_cast<std::size_t>(elementIndex)];
    return element && element->IsSelectedByEventSystem(slotIndex);
}

} // namespace Kel
