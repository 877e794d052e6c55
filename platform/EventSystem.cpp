/*
 * Turns mouse, touch and key input into calls on the handler components of UI objects. The current
 * event system's Update runs one input module, which finds the graphic under each pointer with
 * RaycastAll and sends press, hover, drag and scroll events from the result. What must last
 * between frames, such as the pressed, dragged and hovered objects, sits in one PointerEventData
 * per pointer id. Navigation runs after the pointers and works on the selection, which the event
 * system itself holds. EventTrigger is the receiving end for objects without a handler of their
 * own: it passes events on to stored callbacks.
 */
#include "platform/EventSystem.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <algorithm>

namespace Ostra::UI {

namespace {

// Presses of the same object closer than this (seconds) count up the click count.
constexpr float multiClickTime = 0.3f;

EventSystemModule& Systems() {
    return Engine::Instance().Module<EventSystemModule>();
}

// Walks up from a and, for every step, up from b, so the first match is the nearest shared object.
// Either object may itself be the result: when b is a parent of a, b is returned. A null on either
// side, or two separate trees, gives null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x != nullptr; x = Detail::ParentObject(*x))
        for (SceneObject* y = b; y != nullptr; y = Detail::ParentObject(*y))
            if (x == y) return x;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// EventSystem

EventSystem* EventSystem::current() {
    // Disabled systems are skipped, so when the first one is switched off the next enabled one
    // takes over.
    return Systems().systems.FindFirst([](EventSystem* s) { return s->isActiveAndEnabled(); });
}

void EventSystem::OnEnable() {
    Systems().systems.Add(this);
}

void EventSystem::OnDisable() {
    Systems().systems.Remove(this);
}

void EventSystem::Start() {
    // Goes through the normal selection path, so the first object gets its OnSelect like any later
    // one.
    if (firstSelected) SetSelectedSceneObject(firstSelected.Get());
}

void EventSystem::Update() {
    // With several event systems enabled only one may process input, otherwise every click would
    // be sent more than once.
    if (current() != this) return;
    if (BaseInputModule* module = currentInputModule()) module->Process();
}

BaseInputModule* EventSystem::currentInputModule() const {
    for (BaseInputModule* m : GetComponents<BaseInputModule>())
        if (m->isActiveAndEnabled()) return m;
    return nullptr;
}

void EventSystem::SetSelectedSceneObject(SceneObject* object) {
    if (selecting) return;
    // A destroyed object counts as none, so asking to select one clears the selection.
    if (object != nullptr && !object->IsAlive()) object = nullptr;
    if (object == selected.Get()) return;
    // A handler that selects something else while this runs is ignored.
    selecting = true;
    BaseEventData data;
    ExecuteEvents::Execute<IDeselectHandler>(selected.Get(), data, &IDeselectHandler::OnDeselect);
    // Changed between the two events: OnDeselect still sees the old object as the selection,
    // OnSelect already sees the new one.
    selected = object;
    ExecuteEvents::Execute<ISelectHandler>(object, data, &ISelectHandler::OnSelect);
    selecting = false;
}

bool EventSystem::IsPointerOverSceneObject(int pointerId) {
    BaseInputModule* module = currentInputModule();
    return module != nullptr && module->IsPointerOverSceneObject(pointerId);
}

// Collects the hits first and sorts them afterwards, because the registry's order says nothing
// here about what is on top. Whatever results held before is dropped, so an empty list means
// nothing was hit.
void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    struct Hit {
        RaycastResult result;
        std::vector<int> path;
    };
    // What a graphic's canvas gives each of its graphics, found once per canvas.
    struct CanvasView {
        Canvas* canvas = nullptr;
        bool usable = false;
        int sortingOrder = 0;
        Camera* camera = nullptr;
        Ray ray;
    };
    const Vector2 point = data.position;
    std::vector<CanvasView> canvases;
    // The returned reference points into the vector and may dangle once another canvas is added.
    // The loop below uses each view before it asks for the next one.
    auto viewOf = [&](Canvas* canvas) -> const CanvasView& {
        for (const CanvasView& v : canvases)
            if (v.canvas == canvas) return v;
        CanvasView& v = canvases.emplace_back();
        v.canvas = canvas;
        // A disabled canvas is remembered too, so its other graphics are turned away without
        // asking it again.
        v.usable = canvas->isActiveAndEnabled();
        if (v.usable) {
            v.sortingOrder = canvas->EffectiveSortingOrder();
            v.camera = canvas->eventCamera();
            // Without a camera the screen point itself is the ray's origin, pointing straight
            // forward.
            v.ray = v.camera ? v.camera->ScreenPointToRay(Vector3(point))
                             : Ray(Vector3(point), Vector3::forward());
        }
        return v;
    };
    std::vector<Hit> hits;
    // Finding a graphic's rectangle runs no scripts, so nothing can move a canvas meanwhile.
    const LayoutBatch batch;
    Engine::Instance().Module<GraphicRegistry>().graphics.ForEach([&](Graphic* g) {
        if (!g->isActiveAndEnabled() || !g->raycastTarget) return;
        RectTransform* rect = g->rectTransform();
        Canvas* canvas = rect ? rect->LaidOutCanvas() : nullptr;
        if (canvas == nullptr) return;
        const CanvasView& view = viewOf(canvas);
        if (!view.usable) return;
        Vector2 local;
        // The rectangle test comes before the group and mask checks, so those run only for
        // graphics the pointer really is over.
        if (!rect->RayToLocalPoint(view.ray, view.camera != nullptr, local) ||
            !rect->localRect.Contains(local))
            return;
        if (!CanvasGroup::BlocksRaycastsAt(g->sceneObject())) return;
        if (!RectMask2D::IsRaycastLocationValid(g->sceneObject(), point, view.camera)) return;
        Hit hit;
        hit.result.sceneObject = &g->sceneObject();
        hit.result.sortingOrder = view.sortingOrder;
        hit.result.screenPosition = point;
        hit.path = DrawOrder(g->sceneObject());
        hits.push_back(std::move(hit));
    });
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.result.sortingOrder != b.result.sortingOrder)
            return a.result.sortingOrder > b.result.sortingOrder;
        // Paths compare element by element, and a longer path beats its own beginning. So {0, 3}
        // lies above {0, 2, 5}, and a child {0, 2, 1} above its parent {0, 2}.
        return a.path > b.path;
    });
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // Counts down from the number of hits: with three hits the topmost gets depth 3 and the
        // last one 1.
        hits[i].result.depth = static_cast<int>(hits.size() - i);
        results.push_back(hits[i].result);
    }
}

// ---------------------------------------------------------------------------------------------
// Input modules

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    // Covers both ends of a hover: the pointer leaves everything, or the object it was on no
    // longer exists. The parent chain cannot be walked from a missing object, so the hovered list
    // tells who still needs an exit.
    if (newEnter == nullptr || !data.pointerEnter) {
        for (const auto& h : data.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (newEnter == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;
    // Objects from the common parent upwards stay hovered and get neither event. Moving from C to
    // D, both children of B, sends exit to C and enter to D, while B hears nothing. With no
    // previous object the root is null and the enters go all the way up.
    SceneObject* root = CommonRoot(data.pointerEnter.Get(), newEnter);
    for (SceneObject* o = data.pointerEnter.Get(); o != nullptr && o != root; o = Detail::ParentObject(*o)) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
        std::erase(data.hovered, Ref<SceneObject>(o));
    }
    // Set after the exits and before the enters, so exit handlers see the object being left and
    // enter handlers the new one.
    data.pointerEnter = newEnter;
    for (SceneObject* o = newEnter; o != nullptr && o != root; o = Detail::ParentObject(*o)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(o);
    }
}

// Finds or creates the data of a pointer. References into a std::map stay valid while other
// pointers are added, so callers may hold one until that pointer is erased.
PointerEventData& StandaloneInputModule::Data(int pointerId) {
    auto [it, added] = pointers.try_emplace(pointerId);
    if (added) it->second.pointerId = pointerId;
    return it->second;
}

PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

RaycastResult StandaloneInputModule::RaycastAt(Vector2 position) {
    PointerEventData probe;
    probe.position = position;
    raycastResults.clear();
    if (EventSystem* es = eventSystem()) es->RaycastAll(probe, raycastResults);
    // Hits are sorted topmost first, so the front one wins. With no hit the result has no object,
    // and the press code then works with null.
    return raycastResults.empty() ? RaycastResult{} : raycastResults.front();
}

bool StandaloneInputModule::IsPointerOverSceneObject(int pointerId) {
    // Asked fresh from this frame's input, whichever order the scripts run in.
    PointerEventData probe;
    // Any negative id stands for the mouse, since its three buttons share one position.
    if (pointerId < 0) {
        probe.position = Vector2(Input::mousePosition());
    } else {
        bool found = false;
        for (int i = 0; i < Input::touchCount() && !found; ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.fingerId == pointerId) {
                probe.position = t.position;
                found = true;
            }
        }
        if (!found) return false;
    }
    // A list of its own, so a handler may ask this during processing without disturbing
    // raycastResults.
    std::vector<RaycastResult> results;
    if (EventSystem* es = eventSystem()) es->RaycastAll(probe, results);
    return !results.empty();
}

bool StandaloneInputModule::UsesTouches() {
    return Input::touchSupported() && Input::touchCount() > 0;
}

StandaloneInputModule::MouseInput StandaloneInputModule::ReadMouse() {
    MouseInput mouse;
    mouse.position = Vector2(Input::mousePosition());
    mouse.scrollDelta = Input::mouseScrollDelta();
    for (int b = 0; b < 3; ++b) {
        mouse.pressed[b] = Input::GetMouseButtonDown(b);
        mouse.released[b] = Input::GetMouseButtonUp(b);
        mouse.held[b] = Input::GetMouseButton(b);
    }
    return mouse;
}

void StandaloneInputModule::Process() {
    if (ProcessesPointer()) {
        // Touches and the mouse exclude each other within a frame.
        if (UsesTouches())
            ProcessTouches();
        else
            ProcessMouse();
    }
    ProcessNavigation();
}

// Handles the press before the release, and as two separate steps, so a button that goes down and
// up within one frame still gives a full click.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    EventSystem* es = eventSystem();
    SceneObject* over = data.pointerCurrentRaycast.sceneObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Pressing anything but the selection's own handler clears the selection.
        if (es && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != es->currentSelectedSceneObject())
            es->SetSelectedSceneObject(nullptr);
        // Runs after the selection was cleared, so an object that selects itself in OnPointerDown
        // stays selected. An object that handles only clicks still counts as pressed through the
        // fallback below.
        SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, data, &IPointerDownHandler::OnPointerDown);
        if (newPressed == nullptr) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        const float now = Time::unscaledTime();
        // lastPress is set on release, so the count grows only when the previous press ended on
        // the same object. Presses of one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1,
        // because the last gap of 0.4 is too long.
        data.clickCount = newPressed == data.lastPress.Get() && now - data.clickTime < multiClickTime
                              ? data.clickCount + 1
                              : 1;
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = over;
        // Fixed at the press, so the drag keeps going to this object even after the pointer has
        // left it.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data,
                                                  &IPointerUpHandler::OnPointerUp);
        // A click needs the release over the same handler that was pressed. Only when there is no
        // click can a running drag become a drop.
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, data,
                                                         &IPointerClickHandler::OnPointerClick);
        else if (data.pointerDrag && data.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
        data.eligibleForClick = false;
        data.lastPress = data.pointerPress;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // The end of the drag comes after the drop, so OnDrop can still read pointerDrag and
        // dragging from the data.
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data,
                                                    &IEndDragHandler::OnEndDrag);
        data.dragging = false;
        data.pointerDrag = nullptr;
    }
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag) return;
    EventSystem* es = eventSystem();
    const float threshold = es ? static_cast<float>(es->pixelDragThreshold) : 0.0f;
    // Compares squared lengths to save a root. With a threshold of 10, a move of (6, 8) gives 36 +
    // 64 = 100 and just starts the drag.
    if (!data.dragging && (!data.useDragThreshold ||
                           (data.position - data.pressPosition).sqrMagnitude() >= threshold * threshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data,
                                                  &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag is not a click: the pressed object is let go.
    if (data.pointerPress != data.pointerDrag) {
        // Skipped when one object takes both the press and the drag: it keeps its press and gets
        // its pointer up at the release.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data,
                                                  &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

void StandaloneInputModule::ProcessMouse() {
    const MouseInput mouse = ReadMouse();
    const Vector2 position = mouse.position;
    // The three buttons share the pointer, so what is under it is found once.
    const RaycastResult over = RaycastAt(position);
    for (int b = 0; b < 3; ++b) {
        // Buttons 0, 1 and 2 become pointer ids -1, -2 and -3, which keeps them apart from finger
        // ids.
        PointerEventData& data = Data(-1 - b);
        data.Reset();
        data.button = static_cast<PointerButton>(b);
        // Must be taken before position is overwritten, as it is the distance from the last
        // frame's position.
        data.delta = position - data.position;
        data.scrollDelta = b == 0 ? mouse.scrollDelta : Vector2::zero();
        data.position = position;
        data.pointerCurrentRaycast = over;
        ProcessPress(data, mouse.pressed[b], mouse.released[b]);
        // Hover follows the first button's data alone, otherwise each object would be entered
        // three times.
        if (b == 0) HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.sceneObject.Get());
        if (mouse.held[b]) ProcessDrag(data);
        if (data.scrollDelta.sqrMagnitude() > 0.0f)
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.sceneObject.Get(),
                                                            data, &IScrollHandler::OnScroll);
    }
}

void StandaloneInputModule::ProcessTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        PointerEventData& data = Data(t.fingerId);
        data.Reset();
        data.button = PointerButton::Left;
        data.delta = t.phase == TouchPhase::Began ? Vector2::zero() : t.deltaPosition;
        data.position = t.position;
        data.pointerCurrentRaycast = RaycastAt(t.position);
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPress(data, t.phase == TouchPhase::Began, released);
        if (released) {
            // A lifted finger hovers over nothing, so everything it had entered gets its exit
            // before the data goes. The reference data is dead after the erase, hence the
            // continue.
            HandlePointerExitAndEnter(data, nullptr);
            pointers.erase(t.fingerId);
            continue;
        }
        HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.sceneObject.Get());
        ProcessDrag(data);
    }
}

void StandaloneInputModule::ProcessNavigation() {
    EventSystem* es = eventSystem();
    if (es == nullptr || !es->sendNavigationEvents) return;
    SceneObject* selected = es->currentSelectedSceneObject();
    if (selected == nullptr) return;
    const bool submit = Input::IsButtonDefined("Submit") ? Input::GetButtonDown("Submit")
                                                         : Input::GetKeyDown(KeyCode::Return);
    // Submit ends navigation for this frame, so an arrow pressed at the same moment does not move
    // the selection.
    if (submit) {
        BaseEventData data;
        ExecuteEvents::Execute<ISubmitHandler>(selected, data, &ISubmitHandler::OnSubmit);
        return;
    }
    // Arrow keys need a Selectable to start from; a selected object without one can still be
    // submitted but not left this way.
    Selectable* from = selected->GetComponent<Selectable>();
    if (from == nullptr) return;
    Selectable* next = nullptr;
    if (Input::GetKeyDown(KeyCode::UpArrow))
        next = from->FindSelectableOnUp();
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        next = from->FindSelectableOnDown();
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        next = from->FindSelectableOnLeft();
    else if (Input::GetKeyDown(KeyCode::RightArrow))
        next = from->FindSelectableOnRight();
    if (next) next->Select();
}

// ---------------------------------------------------------------------------------------------
// EventTrigger

EventTrigger::Entry& EventTrigger::EntryFor(EventTriggerType id) {
    // Returns the first match. The reference points into triggers, so it holds only until the list
    // grows.
    for (Entry& e : triggers)
        if (e.eventID == id) return e;
    triggers.push_back(Entry{id, {}});
    return triggers.back();
}

// Calls every entry of the kind, not just the first, since triggers is public and may hold several
// for one event.
void EventTrigger::Dispatch(EventTriggerType id, BaseEventData& data) {
    for (const Entry& e : triggers)
        if (e.eventID == id) e.callback.Invoke(data);
}

} // namespace Ostra::UI
