/*
 * Gives menu elements their common slot layout, scrolling, translation and click reporting, and
 * ties them to engine UI objects. RecalculateSize derives the whole rectangle from the slot size,
 * which AutoSize sets first when sizing is automatic; GetSlotRectRelative then places single slots
 * for drawing and hit areas. Engine UI buttons enter through ProcessClickUI or the slot click
 * components, and the base ProcessClick ends in a sound and an event. UISlot wraps one engine
 * button with its text and image, and must be linked to a canvas before it can show anything.
 */
#include "menus/MenuElement.h"

#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "interaction/PlayerInput.h"
#include "menus/DrawStraightLine.h"
#include "menus/Menu.h"
#include "menus/MenuScreen.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/GUI.h"
#include "platform/Mathf.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Kel {

namespace {

// Sizes are given in percent of the playable area, or in pixels.
Ostra::Vector2 SizeFactor(Kel_SizeType sizeType, bool safeAreaFallback) {
    if (sizeType == Kel_SizeType::AbsolutePixels) return {1.0f, 1.0f};
    // The factor turns percent into pixels: an area of 1000 by 500 gives (10, 5), so a slot 20
    // wide becomes 200 pixels.
    const Ostra::Rect area = MenuScreen::PlayableArea(safeAreaFallback);
    return {area.width / 100.0f, area.height / 100.0f};
}

// A grid of no columns would place every slot in one column.
int Columns(int gridWidth) {
    // The result is at least 1, so callers can divide and take remainders by it.
    return std::max(gridWidth, 1);
}

void PlayDefaultSound(const std::shared_ptr<Ostra::AudioClip>& clip) {
    if (!clip) return;
    if (SceneSettings* scene = KickStarter::sceneSettings()) scene->PlayDefaultSound(clip, false, false);
}

GameState CurrentState() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

std::shared_ptr<Ostra::Sprite> SpriteOf(const std::shared_ptr<Ostra::Texture2D>& texture) {
    // The sprite covers the whole texture with its pivot in the centre. The texture is read at
    // once, so callers must pass one that exists.
    return Ostra::Sprite::Create(
        texture,
        Ostra::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        Ostra::Vector2(0.5f, 0.5f), 100.0f);
}

} // namespace

// Virtual operations

void MenuElement::Declare() {
    // The visibility, slot size and slot count are not touched here, so a derived Declare may set
    // them before calling this one, as MenuDrag does with its size.
    fontScaleFactor = 2.0f;
    linkedUiID = 0;
    fontColor = Ostra::Color::white();
    fontHighlightColor = Ostra::Color::white();
    sizeType = Kel_SizeType::Automatic;
    positionType = Kel_PositionType2::Aligned;
    orientation = ElementOrientation::Vertical;
    gridWidth = 3;
    lineID = -1;
    highlightTexture = nullptr;
    hoverSound = nullptr;
    clickSound = nullptr;
    dragOffset = Ostra::Vector2();
    changeCursor = false;
    cursorID = 0;
    maxAutoWidthFactor = 0.5f;
    alternativeInputButton.clear();
}

std::shared_ptr<MenuElement> MenuElement::DuplicateSelf(bool, bool) {
    // The base cannot copy itself. A derived type makes a new instance of its own class and copies
    // into it.
    return nullptr;
}

// The ID is copied too, so a duplicate shares it with its source until UpdateID gives it another.
// The parent menu, the scroll offset and the cached speech line are left out; the copy finds its
// own translation through lineID.
void MenuElement::Copy(const MenuElement& element) {
    linkedUiID = element.linkedUiID;
    ID = element.ID;
    title = element.title;
    slotSize = element.slotSize;
    sizeType = element.sizeType;
    positionType = element.positionType;
    relativeRect = element.relativeRect;
    numSlots = element.numSlots;
    lineID = element.lineID;
    slotSpacing = element.slotSpacing;
    font = element.font;
    fontScaleFactor = element.fontScaleFactor;
    fontColor = element.fontColor;
    fontHighlightColor = element.fontHighlightColor;
    highlightTexture = element.highlightTexture;
    isVisible = element.isVisible;
    isClickable = element.isClickable;
    orientation = element.orientation;
    gridWidth = element.gridWidth;
    backgroundTexture = element.backgroundTexture;
    singleSlotBackgrounds = element.singleSlotBackgrounds;
    hoverSound = element.hoverSound;
    clickSound = element.clickSound;
    relativePosition = element.relativePosition;
    changeCursor = element.changeCursor;
    cursorID = element.cursorID;
    alternativeInputButton = element.alternativeInputButton;
    maxAutoWidthFactor = element.maxAutoWidthFactor;
    dragOffset = Ostra::Vector2();
}

void MenuElement::Initialise(Menu* menu) {
    // The menu is held weakly, so an element does not keep it alive.
    parentMenu = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
}

void MenuElement::LoadOstraUI(Menu*, Ostra::UI::Canvas*, bool) {}

void MenuElement::ProcessClickUI(Menu* menu, int slot, MouseState mouseState) {
    if (PlayerInput* input = KickStarter::playerInput()) input->ResetClick();
    ProcessClick(menu, slot, mouseState);
}

// The mouse state is passed on but not judged. Overrides that accept only some clicks must filter
// first and call this afterwards, as MenuDrag does.
bool MenuElement::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    ReportClick(menu, slot, mouseState, true);
    return true;
}

void MenuElement::ReportClick(Menu* menu, int slot, MouseState mouseState, bool playSound) {
    // The sound starts before listeners are told, and passing playSound as false still raises the
    // event.
    if (playSound) PlayDefaultSound(clickSound);
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnMenuElementClick(menu, this, slot, static_cast<int>(mouseState));
}

bool MenuElement::ProcessContinuousClick(Menu*, MouseState) {
    return false;
}

Ostra::SceneObject* MenuElement::GetObjectToSelect(int) {
    return nullptr;
}

Ostra::UI::RectTransform* MenuElement::GetRectTransform(int) {
    return nullptr;
}

void MenuElement::SetSpeech(Speech*) {}
void MenuElement::ClearSpeech() {}

std::string MenuElement::GetLabel(int, int) {
    return "";
}

bool MenuElement::IsSelectedByEventSystem(int) {
    return false;
}

void MenuElement::SetIsVisible(bool value) {
    // Setting the same value again raises no event, so listeners hear of real changes only. The
    // field is written before the call, so they already read the new value.
    if (value == isVisible) return;
    isVisible = value;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuElementChangeVisibility(this);
}

bool MenuElement::ReferencesObjectOrID(const Ostra::SceneObject*, int) {
    return false;
}

void MenuElement::HideAllUISlots() {}

std::string MenuElement::GetHotspotLabelOverride(int, int) {
    return "";
}

void MenuElement::PreDisplay(int, int, bool) {}

void MenuElement::Display(Ostra::GUIStyle&, int slot, float zoom, bool) {
    if (!backgroundTexture) return;
    if (!singleSlotBackgrounds) {
        // One background spans the whole element, so it is drawn with slot 0 alone; repeating it
        // for later slots would paint over what earlier ones had drawn.
        if (slot == 0) Ostra::GUI::DrawTexture(ZoomRect(relativeRect, zoom), backgroundTexture);
        return;
    }
    Ostra::GUI::DrawTexture(ZoomRect(GetSlotRectRelative(slot), zoom), backgroundTexture);
}

void MenuElement::DrawOutline(bool isSelected, Menu* menu) {
    if (menu == nullptr) return;
    for (int slot = 0; slot < numSlots; ++slot) {
        const Ostra::Color colour =
            slot > 0 ? Ostra::Color::blue() : (isSelected ? Ostra::Color::red() : Ostra::Color::yellow());
        DrawStraightLine::DrawBox(menu->GetRectAbsolute(GetSlotRectRelative(slot)), colour, 1.0f, false,
                                  0.0f);
    }
}

void MenuElement::Shift(Kel_ShiftInventory, int) {
    // Types that scroll override this version and can leave the arithmetic to the four-argument
    // Shift below.
    KelDebug::LogWarning("The MenuElement " + title + " cannot be 'Shifted'");
}

bool MenuElement::CanBeShifted(Kel_ShiftInventory) {
    return true;
}

void MenuElement::RecalculateSize(MenuSource source) {
    // For any other source the rectangle and the drag offset stay as they are.
    if (source != MenuSource::Kel) return;
    dragOffset = Ostra::Vector2();
    // This has to come before the slot size is read below, because AutoSize rewrites it.
    if (sizeType == Kel_SizeType::Automatic) AutoSize();

    const Ostra::Vector2 factor = SizeFactor(sizeType, false);
    const float n = static_cast<float>(numSlots);
    const float sx = slotSize.x;
    const float sy = slotSize.y;
    const float sp = slotSpacing;
    switch (orientation) {
    case ElementOrientation::Horizontal:
        relativeRect.width = sx * factor.x * n;
        relativeRect.height = sy * factor.y;
        // Gaps lie only between slots. Three slots 10 wide with spacing 2 and a factor of 8 take
        // 240 for the slots and 32 for two gaps, 272 in all.
        if (numSlots >= 2) relativeRect.width += sp * factor.x * (n - 1.0f);
        break;
    case ElementOrientation::Vertical:
        relativeRect.width = sx * factor.x;
        relativeRect.height = sy * factor.y * n;
        if (numSlots >= 2) relativeRect.height += sp * factor.y * (n - 1.0f);
        break;
    case ElementOrientation::Grid: {
        const int columns = Columns(gridWidth);
        if (numSlots < columns) {
            // A gap follows every slot, the last included.
            relativeRect.width = (sx + sp) * factor.x * n;
            relativeRect.height = sy * factor.y;
            break;
        }
        // A part-filled last row still takes full height: 7 slots in 3 columns make 3 rows, so
        // three slot heights and two gaps.
        const float rows = std::ceil(n / static_cast<float>(columns));
        relativeRect.width = factor.x * sx * static_cast<float>(columns);
        relativeRect.height = factor.y * sy * rows;
        if (numSlots >= 2) {
            relativeRect.width += factor.x * sp * static_cast<float>(columns - 1);
            relativeRect.height += factor.y * sp * (rows - 1.0f);
        }
        break;
    }
    }
}

void MenuElement::AutoSize() {
    // With no text of its own, the base element takes its size from its background.
    AutoSize(Ostra::GUIContent(backgroundTexture));
}

void MenuElement::SetUIInteractableState(bool) {}

std::shared_ptr<Ostra::AudioClip> MenuElement::GetHoverSound(int) {
    return hoverSound;
}

void MenuElement::OnMenuTurnOn(Menu* menu) {
    parentMenu = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
}

bool MenuElement::KeyboardControl(Ostra::Vector2) {
    return false;
}

// Geometry

Ostra::Rect MenuElement::GetSlotRectRelative(int slot) const {
    const Ostra::Vector2 factor = SizeFactor(sizeType, true);
    // Only the corner of the element's rectangle is kept; the size becomes that of one slot, and
    // the cases below move the corner by whole steps of slot plus spacing.
    Ostra::Rect rect = relativeRect;
    rect.width = factor.x * slotSize.x;
    rect.height = factor.y * slotSize.y;
    // Any higher slot number lands on the same place, one step past the last slot.
    const int i = std::min(slot, numSlots);
    switch (orientation) {
    case ElementOrientation::Horizontal:
        rect.x += factor.x * (slotSize.x + slotSpacing) * static_cast<float>(i);
        break;
    case ElementOrientation::Vertical:
        rect.y += factor.y * (slotSize.y + slotSpacing) * static_cast<float>(i);
        break;
    case ElementOrientation::Grid: {
        const int columns = Columns(gridWidth);
        // The grid fills row by row: with 3 columns, slot 4 is in column 1 of row 1, both counted
        // from 0.
        const int column = i % columns;
        const int row = i / columns;
        rect.x += factor.x * (slotSize.x + slotSpacing) * static_cast<float>(column);
        rect.y += factor.y * (slotSize.y + slotSpacing) * static_cast<float>(row);
        break;
    }
    }
    return rect;
}

Ostra::Rect MenuElement::ZoomRect(const Ostra::Rect& rect, float zoom) const {
    // The drag offset counts only at full size. At any other zoom the position scales along with
    // the size: (100, 50, 40, 20) at 0.5 becomes (50, 25, 20, 10).
    if (Ostra::Mathf::Approximately(zoom, 1.0f)) {
        if (dragOffset.x == 0.0f && dragOffset.y == 0.0f) return rect;
        return {rect.x + dragOffset.x, rect.y + dragOffset.y, rect.width, rect.height};
    }
    return {rect.x * zoom, rect.y * zoom, rect.width * zoom, rect.height * zoom};
}

std::vector<Ostra::Vector2> MenuElement::GetSlotCentres(const Menu& menu) const {
    std::vector<Ostra::Vector2> centres;
    // An element that cannot be clicked offers no centres, whatever its slot count.
    if (!isClickable) return centres;
    for (int i = 0; i < numSlots; ++i)
        centres.push_back(menu.GetRectAbsolute(GetSlotRectRelative(i)).center());
    return centres;
}

void MenuElement::AutoSize(const Ostra::GUIContent& content) {
    Ostra::GUIStyle style;
    style.font = font;
    style.fontSize = GetFontSize();
    Ostra::Vector2 size;
    if (!content.text.empty()) {
        // This is measured before word wrap is turned on, so it is the size of the unwrapped text;
        // the height below is the wrapped one.
        const Ostra::Vector2 natural = style.CalcSize(content);
        style.wordWrap = true;
        const float maxWidth = MenuScreen::SafeArea().width * maxAutoWidthFactor;
        const float height = style.CalcHeight(content, maxWidth);
        // The natural width is kept only if the text is narrower than the limit and wrapping adds
        // no height; otherwise the full limit is used. With a limit of 500, text of 300 by 20
        // gives 302 by 20 after the margin below, while text 700 wide that wraps to a height of 40
        // gives 502 by 40.
        const float width =
            natural.x < maxWidth && Ostra::Mathf::Approximately(height, natural.y) ? natural.x : maxWidth;
        size = Ostra::Vector2(width + 2.0f, height);
    } else {
        size = style.CalcSize(content);
    }
    SetAbsoluteSize(size);
}

void MenuElement::PrepareTextStyle(Ostra::GUIStyle& style, float zoom) {
    style.wordWrap = true;
    // A zoom above 1 leaves the font as it is; below 1, a size of 20 at 0.75 becomes 15.
    if (zoom < 1.0f) style.fontSize = static_cast<int>(static_cast<float>(style.fontSize) * zoom);
}

void MenuElement::DrawText(const Ostra::Rect& rect, const std::string& text, Ostra::GUIStyle& style,
                           TextEffects textEffects, float outlineSize) {
    if (textEffects == TextEffects::None) {
        Ostra::GUI::Label(rect, Ostra::GUIContent(text), style);
        return;
    }
    // With an effect, the outline colour is black and the text takes the style's normal colour.
    KelGame::DrawTextEffect(rect, text, style, Ostra::Color::black(), style.normal.textColor, outlineSize,
                            textEffects);
}

void MenuElement::SetAbsoluteSize(Ostra::Vector2 size) {
    const Ostra::Rect area = MenuScreen::PlayableArea();
    // An area without size leaves the slot size as it was.
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    // This reverses SizeFactor for percent sizes: 200 pixels on an area 1000 wide are stored as
    // 20.
    slotSize = Ostra::Vector2(size.x * 100.0f / area.width, size.y * 100.0f / area.height);
}

int MenuElement::GetFontSize() const {
    // A scale of 2 gives size 20 here; in percent mode it gives 20 on an area 1000 wide. Only the
    // width counts, and fractions are cut off.
    if (sizeType == Kel_SizeType::AbsolutePixels) return static_cast<int>(fontScaleFactor * 10.0f);
    return static_cast<int>(MenuScreen::PlayableArea().width * fontScaleFactor / 100.0f);
}

void MenuElement::SetPosition(Ostra::Vector2 position) {
    relativeRect.x = position.x;
    relativeRect.y = position.y;
}

void MenuElement::SetRelativePosition(Ostra::Vector2 size) {
    // The stored position is a fraction of the given size: (0.5, 0.25) within 800 by 600 gives
    // (400, 150).
    relativeRect.x = relativePosition.x * size.x;
    relativeRect.y = relativePosition.y * size.y;
}

void MenuElement::SetDragOffset(Ostra::Vector2 position, const Ostra::Rect& dragRect) {
    // The element's own rectangle does not move. The offset is kept apart and added in ZoomRect,
    // so clearing it returns the element to its place.
    dragOffset = dragRect.KeepBoxInside(position, relativeRect.size());
}

// Scrolling

void MenuElement::Shift(Kel_ShiftInventory shiftType, int maxSlots, int arraySize, int amount) {
    int newOffset = offset;
    if (shiftType == Kel_ShiftInventory::ShiftPrevious) {
        // Already at the top, so no event is raised. Below that, an offset of 2 shifted back by 5
        // stops at 0.
        if (offset < 1) return;
        newOffset = std::max(offset - amount, 0);
    } else if (shiftType == Kel_ShiftInventory::ShiftNext) {
        // Near the end the offset is pulled back so the last page is full: with 12 entries and a
        // page of 5, going from 5 by 5 reaches 10, which is reduced to 7.
        newOffset = offset + amount;
        // A page larger than the list starts at its top.
        if (newOffset + maxSlots >= arraySize) newOffset = std::max(arraySize - maxSlots, 0);
    } else {
        return;
    }
    // A shift that changes nothing tells nobody. Otherwise the offset is stored before the event,
    // so listeners see the new one.
    if (newOffset == offset) return;
    offset = newOffset;
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnMenuElementShift(this, shiftType);
    if (Menu* menu = ParentMenu()) menu->ResetVisibleElements();
}

void MenuElement::LimitOffset() {
    // With 5 slots and a limit of 10, an offset of 8 becomes 5. If the limit is 3 the result is
    // -2, which the next line raises to 0, so the two checks must stay in this order.
    if (offset > 0 && offset + numSlots > MaxSlotsForOffset()) offset = MaxSlotsForOffset() - numSlots;
    if (offset < 0) offset = 0;
}

void MenuElement::SetOffset(int value) {
    // Unlike Shift, this raises no event and does not reset the menu's visible elements. The slot
    // count must be up to date, since the limit depends on it.
    offset = value;
    LimitOffset();
}

// Saved state, labels and identity

std::string MenuElement::GetVisibilitySaveData() const {
    // An ID of 7 that is visible gives "7=True+". The closing plus lets records be joined end to
    // end.
    return std::to_string(ID) + "=" + (isVisible ? "True" : "False") + "+";
}

std::string MenuElement::TranslateLabel(const std::string& label, int languageNumber) {
    // Language 0 is the untranslated label; translations start at language 1, so language 2 reads
    // index 1 of the list.
    if (languageNumber == 0) return label;
    // The line is looked up once and then kept, so changing lineID after a successful lookup has
    // no effect. A failed lookup is tried again on the next call.
    if (speechLine == nullptr) {
        const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        speechLine = languages != nullptr ? languages->GetSpeechLine(lineID) : nullptr;
        if (speechLine == nullptr) return label;
    }
    // A negative language would wrap to a huge index here, which is why the test below also asks
    // for a number above zero.
    const auto index = static_cast<std::size_t>(languageNumber - 1);
    if (languageNumber > 0 && index < speechLine->translationText.size())
        return speechLine->translationText[index];
    KelDebug::LogWarning("A translation is being requested that does not exist!");
    return label;
}

void MenuElement::UpdateID(const std::vector<int>& idArray) {
    // The IDs may come in any order, so every one is looked at before a candidate is taken.
    const std::set<int> taken(idArray.begin(), idArray.end());
    // With 3, 4 and 6 taken, an ID of 3 moves to 5; a free ID is kept.
    while (taken.count(ID) > 0)
        ++ID;
}

Menu* MenuElement::ParentMenu() const {
    // The temporary lock ends with this call, so the pointer does not keep the menu alive. Use it
    // at once and do not store it.
    return parentMenu.lock().get();
}

// Engine UI helpers

Ostra::SceneObject* MenuElement::FindLinkedObject(Ostra::UI::Canvas* canvas, int constantID) {
    if (canvas == nullptr) return nullptr;
    // The first object with a matching ID wins, so IDs must be unique within a canvas for the link
    // to be predictable.
    for (ConstantID* id : canvas->sceneObject().GetComponentsInChildren<ConstantID>(true))
        if (id->constantID == constantID) return &id->sceneObject();
    return nullptr;
}

Ostra::SceneObject* MenuElement::ControlObject(Ostra::Component* control) {
    return control != nullptr ? &control->sceneObject() : nullptr;
}

Ostra::UI::RectTransform* MenuElement::ControlRect(Ostra::Component* control) {
    return control != nullptr ? control->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

bool MenuElement::ControlIsSelected(Ostra::Component* control) {
    const PlayerMenus* menus = KickStarter::playerMenus();
    return menus != nullptr && control != nullptr &&
           menus->IsEventSystemSelectingObject(&control->sceneObject());
}

bool MenuElement::ReferencesControl(const Ostra::Component* control, const Ostra::SceneObject* sceneObject,
                                    int id) const {
    if (control != nullptr && &control->sceneObject() == sceneObject) return true;
    // Zero is the value Declare gives an element with no link. Without this test, two unset IDs
    // would count as a match.
    return id != 0 && id == linkedUiID;
}

void MenuElement::DeselectIfSelected(Ostra::SceneObject& object) {
    Ostra::UI::EventSystem* eventSystem = Ostra::UI::EventSystem::current();
    // A selection held by another object is left alone.
    if (eventSystem != nullptr && eventSystem->currentSelectedSceneObject() == &object)
        eventSystem->SetSelectedSceneObject(nullptr);
}

void MenuElement::CreateUIEvent(Ostra::UI::Button* button, Menu* menu, UIPointerState pointerState,
                                int slotIndex) {
    if (button == nullptr) return;
    std::weak_ptr<Menu> menuRef = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
    // The button may outlive both menu and element, so the handler holds them weakly. With the
    // element gone it does nothing; with only the menu gone it passes null. The element must
    // already be owned by a shared pointer here, or the handler would never act.
    std::weak_ptr<MenuElement> self = weak_from_this();
    auto click = [menuRef, self, slotIndex] {
        if (const auto element = self.lock())
            element->ProcessClickUI(menuRef.lock().get(), slotIndex, MouseState::SingleClick);
    };
    if (pointerState == UIPointerState::PointerClick) {
        button->onClick.Add(click);
        return;
    }
    Ostra::SceneObject& object = button->sceneObject();
    Ostra::UI::EventTrigger* trigger = object.GetComponent<Ostra::UI::EventTrigger>();
    // A trigger is added only if the button has none, so handlers for several pointer states share
    // one.
    if (trigger == nullptr) trigger = object.AddComponent<Ostra::UI::EventTrigger>();
    // Every state other than a click or a press is treated as the pointer entering.
    const Ostra::UI::EventTriggerType kind = pointerState == UIPointerState::PointerDown
                                                 ? Ostra::UI::EventTriggerType::PointerDown
                                                 : Ostra::UI::EventTriggerType::PointerEnter;
    trigger->EntryFor(kind).callback.Add([click](Ostra::UI::BaseEventData&) { click(); });
}

void MenuElement::CreateSlotClickEvent(Ostra::UI::Button* button, Menu* menu, int slotIndex) {
    if (button == nullptr) return;
    std::weak_ptr<Menu> menuRef = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
    std::weak_ptr<MenuElement> self = weak_from_this();
    button->onClick.Add([menuRef, self, slotIndex] {
        const auto element = self.lock();
        if (!element) return;
        const PlayerInput* input = KickStarter::playerInput();
        // The state is read as an argument, so before ProcessClickUI resets the click.
        // CreateUIEvent, by contrast, reports a single click whatever the input holds.
        element->ProcessClickUI(menuRef.lock().get(), slotIndex,
                                input != nullptr ? input->GetMouseState() : MouseState::Normal);
    });
}

void MenuElement::CreateHoverSoundHandler(Ostra::UI::Selectable* selectable, Menu* menu, int slotIndex) {
    if (selectable == nullptr) return;
    Ostra::SceneObject& object = selectable->sceneObject();
    // An object that already has this component keeps it with its first slot, so repeated loading
    // does not stack up sounds.
    if (object.GetComponent<UISlotClick>() != nullptr) return;
    object.AddComponent<UISlotClick>()->Setup(menu, this, slotIndex);
}

// UISlot

UISlot::UISlot(const UISlot& other)
    : uiButton(other.uiButton), uiButtonID(other.uiButtonID), sprite(other.sprite) {}

// Only the button, its ID and the sprite are taken, the same three as in the copy constructor.
// Component links and caches are cleared, so the slot must go through LinkUIElements again before
// it can show text or images.
UISlot& UISlot::operator=(const UISlot& other) {
    if (this == &other) return *this;
    uiButton = other.uiButton;
    uiButtonID = other.uiButtonID;
    sprite = other.sprite;
    uiText = nullptr;
    uiImage = nullptr;
    uiRawImage = nullptr;
    emptySprite = nullptr;
    cacheTexture = nullptr;
    return *this;
}

void UISlot::LinkUIElements(Ostra::UI::Canvas* canvas, LinkUIGraphic linkUIGraphic,
                            const std::shared_ptr<Ostra::Texture2D>& emptySlotTexture) {
    Ostra::SceneObject* object = MenuElement::FindLinkedObject(canvas, uiButtonID);
    // The button is found anew by its ID on each link. With no match it becomes null, and the
    // methods that need it then do nothing.
    uiButton = object != nullptr ? object->GetComponent<Ostra::UI::Button>() : nullptr;
    if (Ostra::UI::Button* button = uiButton.Get()) {
        Ostra::SceneObject& buttonObject = button->sceneObject();
        uiText = buttonObject.GetComponentInChildren<Ostra::UI::Text>();
        uiRawImage = buttonObject.GetComponentInChildren<Ostra::UI::RawImage>();
        if (linkUIGraphic == LinkUIGraphic::ButtonTargetGraphic) {
            Ostra::UI::Graphic* target = button->targetGraphic.Get();
            // The cast gives null both for a missing graphic and for one of another type; the two
            // cases are told apart only for the warning.
            uiImage = dynamic_cast<Ostra::UI::Image*>(target);
            if (target == nullptr)
                KelDebug::LogWarning("Cannot assign UI Image for " + buttonObject.name() +
                                     "'s target graphic because it has none.");
            else if (uiImage == nullptr)
                KelDebug::LogWarning("Cannot assign UI Image for " + buttonObject.name() +
                                     "'s target graphic as " + target->name() +
                                     " is not an Image component.");
        } else {
            uiImage = buttonObject.GetComponentInChildren<Ostra::UI::Image>();
        }
        // These are the colours RestoreColour returns to, so linking must come before SetColours.
        // Linking again while other colours are applied would record those as the originals.
        originalNormalColour = button->colors.normalColor;
        originalHighlightedColour = button->colors.highlightedColor;
    }
    // Without a texture here, EmptySprite loads its stock sprite on first need.
    if (emptySlotTexture) emptySprite = SpriteOf(emptySlotTexture);
}

Ostra::UI::RectTransform* UISlot::GetRectTransform() const {
    const Ostra::UI::Button* button = uiButton.Get();
    return button != nullptr ? button->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

void UISlot::SetText(const std::string& text) {
    if (Ostra::UI::Text* textComponent = uiText.Get()) textComponent->text = text;
}

void UISlot::SetImage(const std::shared_ptr<Ostra::Texture>& texture) {
    // A raw image takes any kind of texture and goes first; the sprite path below serves slots
    // without one.
    if (Ostra::UI::RawImage* rawImage = uiRawImage.Get()) {
        if (rawImage->texture != texture) rawImage->texture = texture;
        return;
    }
    Ostra::UI::Image* image = uiImage.Get();
    if (image == nullptr) return;
    if (!texture) {
        image->sprite = EmptySprite();
        return;
    }
    // A sprite is built only if there is none, if the empty one is held, or if the texture has
    // changed, so showing the same texture again reuses it.
    if (!sprite || sprite == emptySprite || cacheTexture != texture) {
        const auto texture2D = std::dynamic_pointer_cast<Ostra::Texture2D>(texture);
        // An Image needs a sprite and that needs a 2D texture, so for any other kind the old
        // picture stays.
        if (!texture2D) {
            KelDebug::LogWarning("Cannot show texture '" + texture->name() + "' in the UI Image '" +
                                     image->name() +
                                     "' because it is not a 2D texture - use a RawImage component instead.",
                                 image);
            return;
        }
        sprite = SpriteOf(texture2D);
    }
    cacheTexture = texture;
    image->sprite = sprite;
}

void UISlot::SetImageAsSprite(const std::shared_ptr<Ostra::Sprite>& newSprite) {
    Ostra::UI::Image* image = uiImage.Get();
    // A raw image cannot take a sprite, so a slot that has no Image is left unchanged.
    if (image == nullptr) return;
    if (!newSprite) {
        image->sprite = EmptySprite();
        return;
    }
    sprite = newSprite;
    image->sprite = sprite;
}

void UISlot::ShowUIElement(UIHideStyle hideStyle) {
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr) return;
    Ostra::SceneObject& object = button->sceneObject();
    // The other hiding style never switched the object off. It cleared the image and text, which
    // the caller must fill in again.
    if (hideStyle == UIHideStyle::DisableObject && !object.activeSelf()) object.SetActive(true);
}

void UISlot::HideUIElement(UIHideStyle hideStyle) {
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr || !button->sceneObject().activeSelf()) return;
    if (hideStyle == UIHideStyle::DisableObject) {
        button->sceneObject().SetActive(false);
    } else {
        // The object stays active and keeps its place, but shows the empty sprite and no text.
        SetImage(nullptr);
        SetText("");
    }
}

void UISlot::ShowUIElement(UISelectableHideStyle hideStyle) {
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr) return;
    Ostra::SceneObject& object = button->sceneObject();
    if (hideStyle == UISelectableHideStyle::DisableObject) {
        if (!object.activeSelf()) object.SetActive(true);
    } else {
        // This style leaves the button on screen and only switches whether it responds;
        // HideUIElement below is its counterpart.
        button->SetInteractable(true);
    }
}

void UISlot::HideUIElement(UISelectableHideStyle hideStyle) {
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr || !button->sceneObject().activeSelf()) return;
    if (hideStyle == UISelectableHideStyle::DisableObject)
        button->sceneObject().SetActive(false);
    else
        button->SetInteractable(false);
}

void UISlot::AddClickHandler(Menu* menu, MenuElement* element, int slot) {
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr) return;
    Ostra::SceneObject& object = button->sceneObject();
    // An object set up earlier keeps its first menu, element and slot, and calling this again does
    // not rebind it.
    if (object.GetComponent<UISlotClickRight>() != nullptr) return;
    // Plain slot components go before the new one is added, so the object ends up with a single
    // one.
    for (UISlotClick* old : object.GetComponents<UISlotClick>())
        Ostra::DestroyImmediate(old);
    object.AddComponent<UISlotClickRight>()->Setup(menu, element, slot);
}

void UISlot::SetColours(Ostra::Color normal, Ostra::Color highlighted) {
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr) return;
    button->colors.normalColor = normal;
    button->colors.highlightedColor = highlighted;
}

void UISlot::RestoreColour() {
    // The original colours were stored when the slot was linked, and SetColours never changes
    // them.
    SetColours(originalNormalColour, originalHighlightedColour);
}

bool UISlot::CanOverrideHotspotLabel() const {
    const Ostra::UI::Button* button = uiButton.Get();
    // A slot without an engine button may always override the label; one with a button may do so
    // only while it responds.
    return button == nullptr || button->interactable();
}

std::shared_ptr<Ostra::Sprite> UISlot::EmptySprite() {
    // The sprite is loaded once and kept. One built from a texture at link time takes its place.
    if (!emptySprite) emptySprite = Ostra::Resources::Load<Ostra::Sprite>("EmptySlot");
    return emptySprite;
}

// UISlotClick

void UISlotClick::Setup(Menu* newMenu, MenuElement* element, int newSlot) {
    // Without a menu the component stays unbound, and OnSelect then returns at its first check.
    if (newMenu == nullptr) return;
    menu = newMenu->weak_from_this();
    menuElement = element != nullptr ? element->weak_from_this() : std::weak_ptr<MenuElement>();
    slot = newSlot;
}

void UISlotClick::OnSelect(Ostra::UI::BaseEventData&) {
    const auto element = menuElement.lock();
    const auto owner = menu.lock();
    // Selection counts as hovering only while the menu accepts keyboard control in the current
    // state. The locks taken above keep menu and element alive through the event.
    if (!element || !owner || !owner->CanCurrentlyKeyboardControl(CurrentState())) return;
    PlayDefaultSound(element->hoverSound);
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnMouseOverMenuElement(owner.get(), element.get(), slot);
}

void UISlotClickRight::Update() {
    const auto element = menuElement.lock();
    PlayerInput* input = KickStarter::playerInput();
    if (!element || input == nullptr) return;
    PlayerMenus* menus = KickStarter::playerMenus();
    // This gives players without a pointer a right click: the button press counts only while this
    // object is the selected one, so other slots ignore it. The element's ProcessClick is called
    // directly, without resetting the input's click.
    if (input->InputGetButtonDown("InteractionB") && menus != nullptr &&
        menus->IsEventSystemSelectingObject(&sceneObject()))
        element->ProcessClick(menu.lock().get(), slot, MouseState::RightClick);
}

void UISlotClickRight::OnPointerClick(Ostra::UI::PointerEventData& data) {
    const auto element = menuElement.lock();
    // Other pointer buttons are ignored here; left clicks reach the element through the button's
    // own click event where one was added.
    if (element && data.button == Ostra::UI::PointerButton::Right)
        element->ProcessClick(menu.lock().get(), slot, MouseState::RightClick);
}

} // namespace Kel
