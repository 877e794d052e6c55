/*
 * Assembles the sample's menus field by field, and the scene objects that log what those menus do.
 * MakeSampleMenus returns five menus; the inventory bar among them is drawn by a canvas template,
 * and the two sides meet through the constant IDs 101 and 110 onward. The reporter hears menus
 * turning on and off and conversation answers through events, but polls the bar and the
 * conversation options in Update and logs a text when it differs from the last one. Another object
 * runs a list that turns the bar off at scene start, and unlocks it when destroyed.
 */
#include "samples/SampleMenus.h"
#include "samples/PlacedElement.h"
#include "samples/SamplePictures.h"

#include "actionlists/ActionList.h"
#include "actions/ActionMenuState.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/MenuDialogList.h"
#include "menus/MenuElement.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuLabel.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/GUI.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <string>

namespace Samples {

namespace {

// A caption drawn by the framework; it says so the first time it is drawn after its menu opens.
class SampleCaption : public Kel::MenuElement {
public:
    // Copy takes care of the base element, while the caption belongs to this class and is carried
    // over by hand; a new field needs the same, or the duplicate goes without it. The duplicate's
    // report flag starts out false.
    std::shared_ptr<Kel::MenuElement> DuplicateSelf(bool, bool) override {
        auto copy = std::make_shared<SampleCaption>();
        copy->Copy(*this);
        copy->caption = caption;
        return copy;
    }
    void OnMenuTurnOn(Kel::Menu* menu) override {
        MenuElement::OnMenuTurnOn(menu);
        reported = false;
    }
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override {
        MenuElement::Display(style, slot, zoom, isActive);
        Ostra::GUI::Label(ZoomRect(GetSlotRectRelative(slot), zoom), Ostra::GUIContent(caption), style);
        // Display can be called for events other than a repaint. Those leave the flag alone, so
        // the line is logged on a pass that really draws.
        if (reported || Ostra::Event::current().type != Ostra::EventType::Repaint) return;
        reported = true;
        Kel::KelDebug::Log("The menu draws '" + caption + "'.");
    }

    std::string caption;

private:
    bool reported = false;
};

// Reports the menus turning on and off.
class MenuReporter : public Ostra::ScriptBehaviour {
public:
    // The handlers are registered with this object as their owner, although the lambdas capture
    // nothing, because the owner is the handle by which OnDisable takes them out again.
    void OnEnable() override {
        Kel::EventManager::OnMenuTurnOn.Add(
            [](Kel::Menu* menu, bool) {
                Kel::KelDebug::Log("Menu '" + menu->title + "' turns on.");
                ReportIcons(*menu);
            },
            this);
        Kel::EventManager::OnMenuTurnOff.Add(
            [](Kel::Menu* menu, bool) { Kel::KelDebug::Log("Menu '" + menu->title + "' turns off."); }, this);
        Kel::EventManager::OnClickConversation.Add(
            [](Kel::Conversation*, int optionID) {
                Kel::KelDebug::Log("The conversation is answered with option " + std::to_string(optionID) +
                                   ".");
            },
            this);
    }
    void OnDisable() override {
        // An event added in OnEnable needs its RemoveOwner here. Otherwise its handler stays
        // registered after the component is disabled, and enabling it again would add a second one
        // and log twice.
        Kel::EventManager::OnMenuTurnOn.RemoveOwner(this);
        Kel::EventManager::OnMenuTurnOff.RemoveOwner(this);
        Kel::EventManager::OnClickConversation.RemoveOwner(this);
    }

    // Each frame the inventory bar's slots are read back from its canvas; a change is reported.
    void Update() override {
        // This goes first because the return below, taken when the bar is missing or off, would
        // otherwise skip it.
        ReportConversation();
        Kel::Menu* bar = Kel::PlayerMenus::GetMenuWithName("InventoryBar");
        const auto* box = bar != nullptr
                              ? dynamic_cast<const Kel::MenuInventoryBox*>(bar->GetElementWithName("Items"))
                              : nullptr;
        // While the bar is off the last text is kept, so a bar that comes back with the same items
        // is not reported again.
        if (box == nullptr || !bar->IsOn()) return;
        std::string shown;
        for (const Kel::UISlot& slot : box->uiSlots) {
            const Ostra::UI::Text* text = slot.uiText.Get();
            // A slot counts when its text object exists, has words in it and is active in the
            // hierarchy. The slots that pass are joined in order, so Matches and Fuse give
            // "Matches, Fuse".
            if (text == nullptr || text->text.empty() || !text->sceneObject().activeInHierarchy()) continue;
            shown += (shown.empty() ? "" : ", ") + text->text;
        }
        // Both texts start empty, so a bar that is empty from the beginning logs nothing;
        // "nothing" is logged once it has been emptied after showing something.
        if (shown == barText) return;
        barText = shown;
        Kel::KelDebug::Log("The inventory bar shows " + (shown.empty() ? std::string("nothing") : shown) +
                           ".");
    }

private:
    // The conversation menu's slots, as shown, are reported when they change.
    void ReportConversation() {
        // The text stays empty while the menu is off or not found. That empties the remembered
        // text as well, so the same options are logged again the next time the conversation opens,
        // unlike the bar's items.
        Kel::Menu* menu = Kel::PlayerMenus::GetMenuWithName("Conversation");
        auto* list = menu != nullptr ? dynamic_cast<Kel::MenuDialogList*>(menu->GetElementWithName("Options"))
                                     : nullptr;
        std::string shown;
        if (list != nullptr && menu->IsOn())
            for (int slot = 0; slot < list->GetNumSlots(); ++slot)
                shown += (shown.empty() ? "'" : ", '") + list->GetLabel(slot, 0) + "'";
        if (shown == conversationText) return;
        conversationText = shown;
        if (!shown.empty()) Kel::KelDebug::Log("The conversation menu shows " + shown + ".");
    }

    // An interaction menu names the icons it shows for what it was opened for.
    static void ReportIcons(const Kel::Menu& menu) {
        // Elements that are not interaction icons fail the cast and are passed over, so another
        // kind of menu leaves the text empty and logs nothing. A visible icon must hold at least
        // one label, because front() has no meaning on an empty list.
        std::string icons;
        for (const auto& element : menu.elements) {
            const auto* icon = dynamic_cast<const Kel::MenuInteraction*>(element.get());
            if (icon == nullptr || !icon->IsVisible()) continue;
            icons += (icons.empty() ? "" : ", ") + icon->labels.front();
        }
        if (!icons.empty()) Kel::KelDebug::Log("The interaction menu shows " + icons + ".");
    }

    std::string barText;
    std::string conversationText;
};

// Must equal the title given in MakeInventoryBar and the name MenuReporter looks up, both written
// out as literals. If they drift apart, the unlocking loop finds no match and the bar stays
// locked.
constexpr const char* inventoryBarTitle = "InventoryBar";

// Runs its list as the scene starts, and unlocks the inventory bar when the scene is left.
class InventoryBarOff : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.InventoryBarOff"; }

    void Start() override {
        // TurnOffInventoryBarHere sets the list after it has added this component, so the list is
        // read here, once the scene starts, and not while the component is being added.
        if (list) list->Interact();
    }
    void OnDestroy() override {
        const Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
        if (menus == nullptr) return;
        // Takes away the lock alone. Nothing here turns the bar on; whether it shows again is left
        // to its appear type.
        for (const auto& menu : menus->menus)
            if (menu->title == inventoryBarTitle) menu->SetIsLocked(false);
    }

    Ostra::Ref<Kel::Cutscene> list;
};

// An interaction icon of the cursor manager, drawn as its label.
std::shared_ptr<Kel::MenuInteraction> Icon(int iconID, Ostra::Rect rect) {
    auto icon = std::make_shared<Kel::MenuInteraction>();
    // Declare runs before the fields are filled in, so whatever it sets cannot overwrite them.
    // Keep this order here and for the other elements that call it.
    icon->Declare();
    icon->title = "Icon " + std::to_string(iconID);
    icon->iconID = iconID;
    icon->displayType = Kel::Kel_DisplayType::TextOnly;
    icon->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    icon->slotSize = Ostra::Vector2(rect.width, rect.height);
    icon->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    icon->relativeRect = rect;
    icon->fontScaleFactor = 3.0f;
    icon->backgroundTexture = ButtonPicture();
    return icon;
}

// A UI rectangle with a persistent ID, centred at `position` from its parent's centre.
Ostra::SceneObject* UIRect(Ostra::SceneObject& parent, const std::string& name, int constantID,
                           Ostra::Vector2 position, Ostra::Vector2 size) {
    // The ID is what a menu refers to the rectangle by: MakeInventoryBar names the strip as 101
    // and the slots as 110 onward. IDs must therefore differ within one canvas.
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetParent(&parent.transform(), false);
    auto* rect = object->AddComponent<Ostra::UI::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    object->AddComponent<Kel::ConstantID>()->constantID = constantID;
    return object;
}

constexpr int barBoundaryID = 101;
// Shared by the canvas and the inventory element. Raising it also calls for a wider strip, as six
// slots already reach from -550 to 550 of a strip that runs from -620 to 620.
constexpr int barSlots = 6;
constexpr int firstBarSlotID = 110;

// Along the top of the view, on a dark strip: six square slots of 100 pixels, 200 apart, each a
// button with the item's picture and a caption under it.
void BuildInventoryBarCanvas(Ostra::SceneObject& root) {
    root.AddComponent<Ostra::UI::RectTransform>();
    root.AddComponent<Ostra::UI::Canvas>();
    Ostra::SceneObject* boundary = UIRect(root, "InventoryBarArea", barBoundaryID,
                                          Ostra::Vector2(0.0f, 440.0f), Ostra::Vector2(1240.0f, 150.0f));
    auto* strip = boundary->AddComponent<Ostra::UI::Image>();
    strip->color = Ostra::Color(0.05f, 0.04f, 0.03f, 0.75f);
    strip->raycastTarget = false;
    for (int i = 0; i < barSlots; ++i) {
        // Slot 0 is centred at -500 and slot 5 at -500 + 200 * 5 = 500, which keeps the row
        // symmetrical about the strip's middle. The 12 pixels upward make room for the captions.
        Ostra::SceneObject* slot = UIRect(*boundary, "Slot" + std::to_string(i), firstBarSlotID + i,
                                          Ostra::Vector2(-500.0f + 200.0f * static_cast<float>(i), 12.0f),
                                          Ostra::Vector2(100.0f, 100.0f));
        slot->AddComponent<Ostra::UI::Image>();
        slot->AddComponent<Ostra::UI::Button>();
        Ostra::SceneObject* caption = Ostra::SceneObject::Create("Caption");
        caption->transform().SetParent(&slot->transform(), false);
        auto* rect = caption->AddComponent<Ostra::UI::RectTransform>();
        rect->SetSizeDelta(Ostra::Vector2(180.0f, 24.0f));
        rect->SetAnchoredPosition(Ostra::Vector2(0.0f, -64.0f));
        caption->AddComponent<Ostra::UI::Text>()->raycastTarget = false;
    }
}

// The carried items along the top of the view while the game is played, with their counts.
std::shared_ptr<Kel::Menu> MakeInventoryBar() {
    auto bar = std::make_shared<Kel::Menu>();
    bar->id = 2;
    bar->title = "InventoryBar";
    bar->appearType = Kel::AppearType::DuringGameplay;
    bar->menuSource = Kel::MenuSource::OstraUiTemplate;
    bar->canvas = Ostra::Resources::AddTemplate("InventoryBarCanvas", BuildInventoryBarCanvas);
    bar->rectTransformID = barBoundaryID;
    auto items = std::make_shared<Kel::MenuInventoryBox>();
    items->Declare();
    items->title = "Items";
    items->maxSlots = barSlots;
    items->displayType = Kel::ConversationDisplayType::IconAndText;
    items->uiHideStyle = Kel::UIHideStyle::ClearContent;
    items->emptySlotTexture = EmptySlotPicture();
    for (int i = 0; i < barSlots; ++i) {
        Kel::UISlot slot;
        // Ties slot i of the element to the canvas button with the same number. This loop and the
        // one that builds the canvas must use the same first ID and count, or a slot has no button
        // to go with it.
        slot.uiButtonID = firstBarSlotID + i;
        items->uiSlots.push_back(slot);
    }
    bar->elements = {items};
    return bar;
}

// Slots in pixels, placed by hand in their menu.
template <class T> std::shared_ptr<T> Slot(const std::string& caption, Ostra::Rect rect, bool clickable) {
    auto element = std::make_shared<T>();
    element->title = caption;
    element->caption = caption;
    element->numSlots = 1;
    element->isClickable = clickable;
    element->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    element->slotSize = Ostra::Vector2(rect.width, rect.height);
    element->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    element->relativeRect = rect;
    element->fontScaleFactor = 3.0f;
    return element;
}

std::shared_ptr<Ostra::Texture2D> Plain(Ostra::Color colour) {
    auto texture = std::make_shared<Ostra::Texture2D>(1, 1);
    texture->SetPixel(0, 0, colour);
    texture->Apply();
    return texture;
}

std::shared_ptr<Kel::MenuLabel> SubtitleLabel(int id, const std::string& title, Kel::Kel_LabelType type,
                                              Ostra::Rect rect) {
    auto label = Placed<Kel::MenuLabel>(title, rect);
    label->ID = id;
    label->labelType = type;
    label->anchor = Ostra::TextAnchor::MiddleLeft;
    return label;
}

// Low in the view while a line is spoken: who speaks, and the line, over a dark box.
std::shared_ptr<Kel::Menu> MakeSubtitles() {
    auto subtitles = std::make_shared<Kel::Menu>();
    subtitles->id = 4;
    subtitles->title = "Subtitles";
    subtitles->appearType = Kel::AppearType::WhenSpeechPlays;
    subtitles->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    subtitles->manualSize = Ostra::Vector2(1200.0f, 130.0f);
    subtitles->positionType = Kel::Kel_PositionType::Manual;
    subtitles->manualPosition = Ostra::Vector2(50.0f, 85.0f);
    subtitles->backgroundTexture = Plain(Ostra::Color(0.05f, 0.04f, 0.03f, 0.85f));
    subtitles->elements = {SubtitleLabel(0, "Speaker", Kel::Kel_LabelType::DialogueSpeaker,
                                         Ostra::Rect(20.0f, 10.0f, 1160.0f, 40.0f)),
                           SubtitleLabel(1, "Line", Kel::Kel_LabelType::DialogueLine,
                                         Ostra::Rect(20.0f, 60.0f, 1160.0f, 60.0f))};
    return subtitles;
}

} // namespace

// Ids 0 to 4 match the places in the returned list. A menu added beside these, such as the options
// menu, needs an id of its own.
std::vector<std::shared_ptr<Kel::Menu>> MakeSampleMenus() {
    // Centred over the room, dimmed, and fading in a fifth of a second of real time.
    auto pause = std::make_shared<Kel::Menu>();
    pause->id = 0;
    pause->title = "Pause";
    pause->appearType = Kel::AppearType::OnInputKey;
    pause->toggleKey = "Menu";
    pause->pauseWhenEnabled = true;
    pause->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    pause->manualSize = Ostra::Vector2(600.0f, 300.0f);
    pause->positionType = Kel::Kel_PositionType::Centred;
    pause->fadeSpeed = 0.2f;
    pause->transitionType = Kel::MenuTransition::Fade;
    pause->backgroundTexture = Plain(Ostra::Color(0.0f, 0.0f, 0.0f, 0.8f));
    pause->elements = {Slot<SampleCaption>("Paused", Ostra::Rect(0.0f, 0.0f, 600.0f, 300.0f), false)};

    // Low in the view, under the bookcase's interactions: "Read" is icon 0, "Search" icon 1 and
    // "Talk" icon 2, which the bookcase does not offer.
    auto interaction = std::make_shared<Kel::Menu>();
    interaction->id = 1;
    interaction->title = "Interaction";
    interaction->appearType = Kel::AppearType::OnInteraction;
    interaction->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    interaction->manualSize = Ostra::Vector2(440.0f, 80.0f);
    interaction->positionType = Kel::Kel_PositionType::Manual;
    interaction->manualPosition = Ostra::Vector2(50.0f, 80.0f);
    interaction->backgroundTexture = Plain(Ostra::Color(0.1f, 0.1f, 0.2f, 0.9f));
    // Icons 0 and 1 span 10 to 210 and 230 to 430, which leaves 10 pixels at either side of the
    // 440 wide menu and 20 between them.
    interaction->elements = {Icon(0, Ostra::Rect(10.0f, 10.0f, 200.0f, 60.0f)),
                             Icon(1, Ostra::Rect(230.0f, 10.0f, 200.0f, 60.0f)),
                             Icon(2, Ostra::Rect(450.0f, 10.0f, 200.0f, 60.0f))};
    // Low in the view while a conversation offers its options: one option per line, numbered.
    auto conversation = std::make_shared<Kel::Menu>();
    conversation->id = 3;
    conversation->title = "Conversation";
    conversation->appearType = Kel::AppearType::DuringConversation;
    conversation->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    conversation->manualSize = Ostra::Vector2(900.0f, 220.0f);
    conversation->positionType = Kel::Kel_PositionType::Manual;
    conversation->manualPosition = Ostra::Vector2(50.0f, 80.0f);
    conversation->backgroundTexture = Plain(Ostra::Color(0.1f, 0.1f, 0.2f, 0.9f));
    auto options = std::make_shared<Kel::MenuDialogList>();
    options->Declare();
    options->title = "Options";
    // Four lines of 50 pixels make the 200 of relativeRect, and the 10 pixel margins around it
    // give the menu's 900 by 220. Change these numbers together.
    options->maxSlots = 4;
    options->showIndexNumbers = true;
    options->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    options->slotSize = Ostra::Vector2(880.0f, 50.0f);
    options->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    options->relativeRect = Ostra::Rect(10.0f, 10.0f, 880.0f, 200.0f);
    options->fontScaleFactor = 3.0f;
    conversation->elements = {options};
    return {pause, interaction, MakeInventoryBar(), conversation, MakeSubtitles()};
}

void MakeMenuReporter() {
    Ostra::SceneObject::Create("MenuReporter")->AddComponent<MenuReporter>();
}

void TurnOffInventoryBarHere() {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("InventoryBarOff");
    auto* list = object->AddComponent<Kel::Cutscene>();
    list->actionListType = Kel::ActionListType::RunInBackground;
    list->actions = {Kel::ActionMenuState::CreateNew_TurnOffMenu(inventoryBarTitle, true, false)};
    object->AddComponent<InventoryBarOff>()->list = list;
}

} // namespace Samples
