#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/MulticastEvent.h"
#include "platform/Object.h"
#include "platform/ObjectRegistry.h"
#include "platform/Vector.h"

#include <map>
#include <vector>

namespace Ostra::UI {

class EventSystem;

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return isUsed; }
    void Use() { isUsed = true; }
    void Reset() { isUsed = false; }

private:
    bool isUsed = false;
};

struct RaycastResult {
    Ref<SceneObject> sceneObject;
    int sortingOrder = 0;
    int depth = 0; // position in drawing order; higher is on top
    Vector2 screenPosition;

    bool isValid() const { return static_cast<bool>(sceneObject); }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One pointer (the mouse's buttons, or a finger) as the event system follows it.
class PointerEventData : public BaseEventData {
public:
    int pointerId = -1; // -1, -2, -3: mouse buttons; fingers by their id
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> lastPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    std::vector<Ref<SceneObject>> hovered;
};

// Components answer UI events by deriving from these.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& data) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& data) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& data) = 0;
};

// Sends an event to the enabled components of an object that handle it.
class ExecuteEvents {
public:
    // True when some component handled it.
    template <class Handler, class Data>
    static bool Execute(SceneObject* target, Data& data, void (Handler::*method)(Data&));
    // The object itself or the nearest parent with an enabled handler.
    template <class Handler> static SceneObject* GetEventHandler(SceneObject* target);
    // Sends to GetEventHandler's object; returns it (none when nobody handles the event).
    template <class Handler, class Data>
    static SceneObject* ExecuteHierarchy(SceneObject* target, Data& data, void (Handler::*method)(Data&));

private:
    template <class Handler> static std::vector<Handler*> HandlersOn(SceneObject* target);
};

class BaseInputModule;

// Routes pointer and navigation input to UI objects through the active input module on its
// object, and keeps the selection.
class EventSystem : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.EventSystem"; }

    // The first enabled event system; none when there is none.
    static EventSystem* current();

    SceneObject* currentSelectedSceneObject() const { return selected.Get(); }
    // Deselects the old object and selects the new one (none clears the selection).
    void SetSelectedSceneObject(SceneObject* object);
    SceneObject* firstSelectedSceneObject() const { return firstSelected.Get(); }
    void SetFirstSelectedSceneObject(SceneObject* object) { firstSelected = object; }
    bool alreadySelecting() const { return selecting; }

    bool sendNavigationEvents = true;
    int pixelDragThreshold = 10;

    // Over a UI object: the mouse (-1), or the finger with that id.
    bool IsPointerOverSceneObject() { return IsPointerOverSceneObject(-1); }
    bool IsPointerOverSceneObject(int pointerId);
    // Raycast-target graphics under the pointer, topmost first: by canvas sorting order, then
    // later in the hierarchy first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // The first enabled input module on this object.
    BaseInputModule* currentInputModule() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    Ref<SceneObject> selected;
    Ref<SceneObject> firstSelected;
    bool selecting = false;
};

// Turns input into UI events; the event system runs the first enabled one on its object.
class BaseInputModule : public ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Ostra.BaseInputModule"; }

    virtual void Process() = 0;
    virtual bool IsPointerOverSceneObject(int pointerId) = 0;
    EventSystem* eventSystem() const { return GetComponent<EventSystem>(); }

protected:
    // Exit to the objects left, enter to those newly under the pointer, up to their common parent.
    static void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);
};

// Reads Input each frame: the mouse's three buttons, or the touches when there are any, plus
// submit and arrow-key navigation of the selection.
class StandaloneInputModule : public BaseInputModule {
public:
    std::string_view TypeName() const override { return "Ostra.StandaloneInputModule"; }

    void Process() override;
    bool IsPointerOverSceneObject(int pointerId) override;
    // The data of a pointer, as of the last processing.
    PointerEventData* GetPointerData(int pointerId);

protected:
    // What the mouse pointers are made from this frame: position, scroll and the three buttons.
    struct MouseInput {
        Vector2 position;
        Vector2 scrollDelta;
        bool pressed[3] = {false, false, false};
        bool released[3] = {false, false, false};
        bool held[3] = {false, false, false};
    };
    // The engine's mouse; a module may feed its own cursor and buttons instead.
    virtual MouseInput ReadMouse();
    // False skips pointer events (navigation and submit still go out).
    virtual bool ProcessesPointer() { return true; }
    // True when touches, rather than the mouse, drive the pointers this frame.
    virtual bool UsesTouches();
    // The topmost graphic under a screen point.
    RaycastResult RaycastAt(Vector2 position);

private:
    PointerEventData& Data(int pointerId);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessNavigation();

    std::map<int, PointerEventData> pointers;
    std::vector<RaycastResult> raycastResults;
};

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    Select = 9,
    Deselect = 10,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
};

// Callbacks by event kind, for objects without their own handler component.
class EventTrigger : public ScriptBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        MulticastEvent<void(BaseEventData&)> callback;
    };

    std::string_view TypeName() const override { return "Ostra.EventTrigger"; }

    std::vector<Entry> triggers;
    // The entry for a kind, made when missing.
    Entry& EntryFor(EventTriggerType id);

    void OnPointerEnter(PointerEventData& data) override { Dispatch(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Dispatch(EventTriggerType::PointerExit, data); }
    void OnPointerDown(PointerEventData& data) override { Dispatch(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Dispatch(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Dispatch(EventTriggerType::PointerClick, data); }
    void OnBeginDrag(PointerEventData& data) override { Dispatch(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Dispatch(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Dispatch(EventTriggerType::EndDrag, data); }
    void OnDrop(PointerEventData& data) override { Dispatch(EventTriggerType::Drop, data); }
    void OnScroll(PointerEventData& data) override { Dispatch(EventTriggerType::Scroll, data); }
    void OnSelect(BaseEventData& data) override { Dispatch(EventTriggerType::Select, data); }
    void OnDeselect(BaseEventData& data) override { Dispatch(EventTriggerType::Deselect, data); }
    void OnSubmit(BaseEventData& data) override { Dispatch(EventTriggerType::Submit, data); }

private:
    void Dispatch(EventTriggerType id, BaseEventData& data);
};

// The enabled event systems in the order they were enabled.
class EventSystemModule : public EngineModule {
public:
    ObjectRegistry<EventSystem> systems;
};

template <class Handler> std::vector<Handler*> ExecuteEvents::HandlersOn(SceneObject* target) {
    std::vector<Handler*> result;
    if (target == nullptr || !target->IsAlive() || !target->activeInHierarchy()) return result;
    for (const auto& c : target->components()) {
        if (!c->IsAlive()) continue;
        auto* handler = dynamic_cast<Handler*>(c.get());
        if (handler == nullptr) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        result.push_back(handler);
    }
    return result;
}

template <class Handler, class Data>
bool ExecuteEvents::Execute(SceneObject* target, Data& data, void (Handler::*method)(Data&)) {
    const auto handlers = HandlersOn<Handler>(target);
    std::vector<Ref<Component>> alive;
    for (Handler* h : handlers)
        alive.emplace_back(dynamic_cast<Component*>(h));
    for (std::size_t i = 0; i < handlers.size(); ++i)
        if (alive[i]) (handlers[i]->*method)(data);
    return !handlers.empty();
}

template <class Handler> SceneObject* ExecuteEvents::GetEventHandler(SceneObject* target) {
    for (SceneObject* o = target; o != nullptr; o = Detail::ParentObject(*o))
        if (!HandlersOn<Handler>(o).empty()) return o;
    return nullptr;
}

template <class Handler, class Data>
SceneObject* ExecuteEvents::ExecuteHierarchy(SceneObject* target, Data& data,
                                             void (Handler::*method)(Data&)) {
    SceneObject* handler = GetEventHandler<Handler>(target);
    if (handler) Execute<Handler>(handler, data, method);
    return handler;
}

} // namespace Ostra::UI
