/*
 * Runs immediate-mode GUI by calling the same drawing code once per event, with layout first and
 * repaint last. Controls act on the module's current event: the layout pass measures groups, input
 * passes answer buttons and window drags, and the repaint pass fills the draw list. Group measures
 * and control ids are matched between passes purely by call order, so a pass has to make the same
 * Begin and control calls as the one before it. Pass state is reset around each pass, while the
 * hot control, the skin, the measures and the draw list outlive it.
 */
#include "platform/GUI.h"

#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Screen.h"

#include <algorithm>

namespace Ostra {

bool Event::isMouse() const {
    return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseMove ||
           type == EventType::MouseDrag || type == EventType::ScrollWheel;
}

Event& Event::current() {
    return GUIModule::Get().current;
}

// ---------------------------------------------------------------------------------------------
// The module

GUIModule::GUIModule() : defaultSkin(std::make_shared<GUISkin>()), currentSkin(defaultSkin) {
    // Puts the screen group and the root layout group in place at once, so code that takes the
    // back of either stack finds an element even before the first pass.
    ResetPassState();
}

GUIModule& GUIModule::Get() {
    return Engine::Instance().Module<GUIModule>();
}

void GUIModule::RunPasses() {
    drawList.clear();
    // Dropping last frame's measures leaves the layout pass with no shares, so it measures fixed
    // content alone.
    measures.clear();
    const InputModule& input = Engine::Instance().Module<InputModule>();
    Event base;
    const Vector3 mouse = Input::mousePosition();
    // Input counts y from the bottom and the GUI from the top: on a screen 600 high, a mouse at y
    // 100 becomes 500. The drag and scroll deltas below change the sign of y for the same reason.
    base.mousePosition = Vector2(mouse.x, static_cast<float>(Screen::height()) - mouse.y);

    Event layoutEvent = base;
    layoutEvent.type = EventType::Layout;
    RunPass(layoutEvent);

    // Several keys in one frame get a pass apiece, in the order the input module lists them, so
    // one control using a key event does not swallow the next.
    for (const KeyEvent& k : input.frameKeyEvents()) {
        Event e = base;
        e.type = k.down ? EventType::KeyDown : EventType::KeyUp;
        e.keyCode = k.keyCode;
        e.character = k.character;
        e.shift = k.shift;
        e.control = k.control;
        e.alt = k.alt;
        RunPass(e);
    }
    for (int b = 0; b < 3; ++b) {
        if (!Input::GetMouseButtonDown(b)) continue;
        Event e = base;
        e.type = EventType::MouseDown;
        e.button = b;
        e.clickCount = 1;
        RunPass(e);
    }
    // A drag is movement while a button stays down; moving onto a press is not one.
    bool dragging = false;
    for (int b = 0; b < 3; ++b)
        dragging = dragging || (Input::GetMouseButton(b) && !Input::GetMouseButtonDown(b));
    const Vector2 move = input.mouseDelta();
    if (move.sqrMagnitude() > 0.0f && dragging) {
        Event e = base;
        e.type = EventType::MouseDrag;
        // One drag pass serves the frame whichever button is held; its button field keeps the
        // default 0.
        e.delta = Vector2(move.x, -move.y);
        RunPass(e);
    }
    for (int b = 0; b < 3; ++b) {
        if (!Input::GetMouseButtonUp(b)) continue;
        Event e = base;
        e.type = EventType::MouseUp;
        e.button = b;
        RunPass(e);
    }
    if (const Vector2 scroll = Input::mouseScrollDelta(); scroll.sqrMagnitude() > 0.0f) {
        Event e = base;
        e.type = EventType::ScrollWheel;
        e.delta = Vector2(scroll.x, -scroll.y);
        RunPass(e);
    }

    Event repaint = base;
    repaint.type = EventType::Repaint;
    RunPass(repaint);
    // Higher depths come first and so end up underneath. The sort must be stable: records of equal
    // depth keep their call order, which puts later calls on top.
    std::stable_sort(drawList.begin(), drawList.end(),
                     [](const GUIDrawRecord& a, const GUIDrawRecord& b) { return a.depth > b.depth; });
    // Back to EventType::Ignore, so code that asks for the current event between frames does not
    // see the repaint.
    current = Event();
}

void GUIModule::RunPass(const Event& event) {
    // Drops colours, matrix or depth set since the last pass, so the pass starts from the
    // defaults; the reset at the end does the same for what the pass leaves behind, including
    // groups left open.
    ResetPassState();
    current = event;
    const bool layoutPass = event.type == EventType::Layout;
    Engine::Instance().RunGUIPass();
    if (groups.size() > 1) Debug::LogError("GUI: a BeginGroup or BeginArea was not ended in OnGUI.");
    if (layout.size() > 1)
        Debug::LogError("GUILayout: a Begin call was not matched by its End call in OnGUI.");
    // The root layout group is never popped, as PopLayout refuses the last element, so its measure
    // has to be stored here instead of there.
    if (layoutPass && !layout.empty()) {
        const LayoutGroup& root = layout.front();
        if (measures.size() <= static_cast<std::size_t>(root.index)) measures.resize(root.index + 1);
        measures[root.index] = root.measure;
    }
    ResetPassState();
}

// Brings back the state that passes must share to line up: control ids start from 1 again and
// layout groups from 0. The hot control is left alone because a press and its release come in
// different passes, often frames apart.
void GUIModule::ResetPassState() {
    tint = background = content = Color::white();
    guiMatrix = Matrix4x4::identity();
    guiDepth = 0;
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    groups.assign(1, Group{Vector2::zero(), screen});
    windows.clear();
    layout.clear();
    layoutGroupCount = 0;
    lastControlId = 0;
    // Comes after the layout stack and its counter are cleared, so that the root group gets index
    // 0.
    PushLayout(screen, true, true);
}

// Takes the mouse back through the GUI matrix and then the group offset, the reverse of ToScreen.
// With a matrix that doubles sizes and a group at (10, 10), a mouse at (60, 40) becomes (30, 20)
// and then (20, 10) in the group.
bool GUIModule::Hit(const Rect& localRect) const {
    const Vector3 p = guiMatrix.inverse().MultiplyPoint3x4(Vector3(current.mousePosition));
    return localRect.Contains(Vector2(p) - groups.back().offset);
}

// Transforms the four corners and returns the upright box around them, since a Rect cannot be
// turned. A 100 by 20 rectangle turned by a quarter gives a box 20 wide and 100 high; at slanted
// angles the box is larger than the shape.
Rect GUIModule::ToScreen(const Rect& localRect) const {
    const Vector2 offset = groups.back().offset;
    const Rect r(localRect.position() + offset, localRect.size());
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (Vector2 corner : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMin()),
                           Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMax())}) {
        const Vector2 p(guiMatrix.MultiplyPoint3x4(Vector3(corner)));
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void GUIModule::Record(GUIDrawKind kind, const Rect& position, const std::string& text,
                       std::shared_ptr<Texture> texture, const Rect& uv, Color tintColor, Color textColor,
                       const GUIStyle& style) {
    // Lets controls call Record in whatever pass is running; outside the repaint it changes
    // nothing.
    if (!IsRepaint()) return;
    GUIDrawRecord r;
    r.kind = kind;
    r.rect = ToScreen(position);
    r.localRect = Rect(position.position() + groups.back().offset, position.size());
    const Rect clip = groups.back().clip;
    // The clip already includes the group offset, which ToScreen adds again, so it is taken off
    // first.
    r.clipRect = ToScreen(Rect(clip.position() - groups.back().offset, clip.size()));
    r.text = text;
    r.texture = std::move(texture);
    r.uv = uv;
    r.color = tintColor;
    r.textColor = textColor;
    r.depth = guiDepth;
    r.style = style.name;
    r.matrix = guiMatrix;
    r.fontSize = style.EffectiveFontSize();
    r.alignment = style.alignment;
    r.padding = style.padding;
    r.wordWrap = style.wordWrap;
    r.richText = style.richText;
    drawList.push_back(std::move(r));
}

// ---------------------------------------------------------------------------------------------
// Layout

void GUIModule::PushLayout(const Rect& rect, bool vertical, bool isArea) {
    LayoutGroup g;
    g.rect = rect;
    g.vertical = vertical;
    g.isArea = isArea;
    // Numbers groups by the order they are opened in the pass. This is the key into the measures,
    // so opening a different set of groups after the layout pass would give a group another one's
    // measure.
    g.index = layoutGroupCount++;
    if (static_cast<std::size_t>(g.index) < measures.size()) {
        const Measure& m = measures[g.index];
        const float room = vertical ? rect.height : rect.width;
        // Splits the room left by fixed content evenly: a row 200 wide with 120 of content and two
        // flexible spaces gets 40 for each. Content larger than the group gives 0, not a negative
        // share.
        if (m.flexible > 0) g.share = std::max(0.0f, room - m.fixed) / static_cast<float>(m.flexible);
    }
    layout.push_back(g);
}

void GUIModule::PopLayout(bool expectArea) {
    // The root group stays, and an area cannot be closed by a group's End call or the other way
    // round. On a mismatch the stack is left as it was.
    if (layout.size() <= 1 || layout.back().isArea != expectArea) {
        Debug::LogError(expectArea ? "GUILayout: EndArea without a matching BeginArea."
                                   : "GUILayout: End of a group without a matching Begin.");
        return;
    }
    const LayoutGroup g = layout.back();
    layout.pop_back();
    if (current.type == EventType::Layout) {
        if (measures.size() <= static_cast<std::size_t>(g.index)) measures.resize(g.index + 1);
        measures[g.index] = g.measure;
    }
    // An area was placed by its own rectangle, so it takes no room in the layout around it.
    if (g.isArea) return;
    // The parent moves on by the group's content.
    LayoutGroup& parent = layout.back();
    // Turns the group's own directions into width and height, then into the parent's. A row with
    // 120 of content and a height of 30 inside a vertical parent moves the parent on by 30 and
    // makes its cross size at least 120. Room given to flexible spaces is not part of the fixed
    // size.
    const Vector2 size =
        g.vertical ? Vector2(g.measure.cross, g.measure.fixed) : Vector2(g.measure.fixed, g.measure.cross);
    const float along = parent.vertical ? size.y : size.x;
    const float across = parent.vertical ? size.x : size.y;
    parent.cursor += along;
    parent.measure.fixed += along;
    parent.measure.cross = std::max(parent.measure.cross, across);
}

// Opens a group at the parent's cursor without moving it; PopLayout does that once the content is
// known. A zero length along the parent means flexible spaces in a column directly inside a column
// get no room, while those in a row there share the parent's width.
void GUIModule::BeginNested(bool vertical) {
    const LayoutGroup& parent = layout.back();
    const float x = parent.vertical ? parent.rect.x : parent.rect.x + parent.cursor;
    const float y = parent.vertical ? parent.rect.y + parent.cursor : parent.rect.y;
    // Across its parent a group takes the parent's room; along it, only its content.
    PushLayout(parent.vertical ? Rect(x, y, parent.rect.width, 0.0f) : Rect(x, y, 0.0f, parent.rect.height),
               vertical, false);
}

// Places a control at the cursor and moves it on by the control's size and margins. It has to run
// in all passes, not just the layout one, so that a button has the same rectangle when it is drawn
// and when it is clicked. The result is relative to the current GUI group.
Rect GUIModule::Allocate(const GUIContent& c, const GUIStyle& style) {
    LayoutGroup& g = layout.back();
    const RectOffset& m = style.margin;
    const Vector2 natural = style.CalcSize(c);
    Rect r;
    if (g.vertical) {
        // In a column a control fills the width and its height is measured for that width: in a
        // column 200 wide, side margins of 4 and 4 leave 192. The cross size below still records
        // the natural width, so an enclosing row reserves what the content needs.
        const float width = g.rect.width - static_cast<float>(m.horizontal());
        const float height = style.CalcHeight(c, width);
        r = Rect(g.rect.x + static_cast<float>(m.left), g.rect.y + g.cursor + static_cast<float>(m.top),
                 width, height);
        // Margins of neighbours add up rather than overlap: 4 below one control and 4 above the
        // next leave 8 between them.
        const float along = height + static_cast<float>(m.vertical());
        g.cursor += along;
        g.measure.fixed += along;
        g.measure.cross = std::max(g.measure.cross, natural.x + static_cast<float>(m.horizontal()));
    } else {
        r = Rect(g.rect.x + g.cursor + static_cast<float>(m.left), g.rect.y + static_cast<float>(m.top),
                 natural.x, natural.y);
        const float along = natural.x + static_cast<float>(m.horizontal());
        g.cursor += along;
        g.measure.fixed += along;
        g.measure.cross = std::max(g.measure.cross, natural.y + static_cast<float>(m.vertical()));
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// GUI

void GUI::Label(const Rect& position, const GUIContent& c) {
    Label(position, c, skin().label);
}

void GUI::Label(const Rect& position, const GUIContent& c, const GUIStyle& style) {
    GUIModule& m = GUIModule::Get();
    // An image takes the tint alone, while the text colour is multiplied by the tint, the content
    // colour and the style's own colour.
    m.Record(GUIDrawKind::Label, position, c.text, c.image, Rect(0, 0, 1, 1), m.tint,
             m.tint * m.content * style.normal.textColor, style);
}

void GUI::Box(const Rect& position, const GUIContent& c) {
    Box(position, c, skin().box);
}

void GUI::Box(const Rect& position, const GUIContent& c, const GUIStyle& style) {
    GUIModule& m = GUIModule::Get();
    m.Record(GUIDrawKind::Box, position, c.text, style.normal.background, Rect(0, 0, 1, 1),
             m.tint * m.background, m.tint * m.content * style.normal.textColor, style);
}

bool GUI::Button(const Rect& position, const GUIContent& c) {
    return Button(position, c, skin().button);
}

bool GUI::Button(const Rect& position, const GUIContent& c, const GUIStyle& style) {
    GUIModule& m = GUIModule::Get();
    // Taken before looking at the event, so the button uses up one id in each pass and controls
    // after it keep theirs.
    const int id = m.NextControlId();
    Event& e = m.current;
    switch (e.type) {
    case EventType::MouseDown:
        if (e.button == 0 && m.Hit(position)) {
            m.hot = id;
            // Controls called later in this pass see a used event, so where two buttons overlap
            // the one called first gets the press.
            e.Use();
        }
        return false;
    case EventType::MouseUp:
        // A release matters only to the button that took the press. It lets go of the hot control
        // even when the mouse has left the rectangle, and the click counts only if the release is
        // inside. Using the event leaves the mouse position intact for that test.
        if (m.hot != id) return false;
        m.hot = 0;
        e.Use();
        return m.Hit(position);
    case EventType::Repaint:
        m.Record(GUIDrawKind::Button, position, c.text, style.normal.background, Rect(0, 0, 1, 1),
                 m.tint * m.background, m.tint * m.content * style.normal.textColor, style);
        return false;
    default:
        return false;
    }
}

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture) {
    DrawTextureWithTexCoords(position, texture, Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

void GUI::DrawTextureWithTexCoords(const Rect& position, const std::shared_ptr<Texture>& texture,
                                   const Rect& texCoords) {
    GUIModule& m = GUIModule::Get();
    // Leaves before the null check, so a missing texture is logged in the repaint pass and not
    // again in the others.
    if (!m.IsRepaint()) return;
    if (!texture) {
        Debug::LogError("GUI: DrawTexture was given no texture.");
        return;
    }
    m.Record(GUIDrawKind::Texture, position, "", texture, texCoords, m.tint, m.tint, GUIStyle::none());
}

void GUI::BeginGroup(const Rect& position) {
    GUIModule& m = GUIModule::Get();
    // This reference is good only until the push below, which may move the vector's storage.
    const GUIModule::Group& parent = m.groups.back();
    const Rect placed(position.position() + parent.offset, position.size());
    const float xMin = std::max(placed.xMin(), parent.clip.xMin());
    const float yMin = std::max(placed.yMin(), parent.clip.yMin());
    const float xMax = std::min(placed.xMax(), parent.clip.xMax());
    const float yMax = std::min(placed.yMax(), parent.clip.yMax());
    // The offset keeps the group's true position while the clip is cut to the parent's. A group
    // from x 80 to 130 in a clip ending at 100 keeps offset 80 and a clip from 80 to 100. One
    // starting at 120 gets a clip of width 0 rather than a negative one.
    m.groups.push_back(
        {placed.position(), Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax))});
}

void GUI::EndGroup() {
    GUIModule& m = GUIModule::Get();
    // The screen group at the bottom must stay, because Hit, ToScreen and Record read the last
    // group unchecked.
    if (m.groups.size() <= 1) {
        Debug::LogError("GUI: EndGroup without a matching BeginGroup.");
        return;
    }
    m.groups.pop_back();
}

void GUI::DragWindow(const Rect& position) {
    GUIModule& m = GUIModule::Get();
    if (m.windows.empty()) {
        Debug::LogError("GUI: DragWindow can only be called inside a window function.");
        return;
    }
    const int id = m.NextControlId();
    Event& e = m.current;
    // Moves the stored rectangle, not the group already opened for the window, so controls drawn
    // later in this pass stay put. The move takes effect when the caller passes the rectangle
    // returned by GUILayout::Window back in.
    Rect& window = m.windows.back().rect;
    if (e.type == EventType::MouseDown && e.button == 0 && m.Hit(position)) {
        m.hot = id;
        e.Use();
    } else if (e.type == EventType::MouseDrag && m.hot == id) {
        window.SetPosition(window.position() + e.delta);
        e.Use();
    } else if (e.type == EventType::MouseUp && m.hot == id) {
        m.hot = 0;
        e.Use();
    }
}

void GUI::DragWindow() {
    GUIModule& m = GUIModule::Get();
    // Outside a window an empty rectangle is passed on, and the overload above logs the error.
    const Rect whole = m.windows.empty()
                           ? Rect()
                           : Rect(0.0f, 0.0f, m.windows.back().rect.width, m.windows.back().rect.height);
    DragWindow(whole);
}

int GUI::depth() {
    return GUIModule::Get().guiDepth;
}
void GUI::SetDepth(int value) {
    GUIModule::Get().guiDepth = value;
}
Color GUI::color() {
    return GUIModule::Get().tint;
}
void GUI::SetColor(Color value) {
    GUIModule::Get().tint = value;
}
Color GUI::backgroundColor() {
    return GUIModule::Get().background;
}
void GUI::SetBackgroundColor(Color value) {
    GUIModule::Get().background = value;
}
Color GUI::contentColor() {
    return GUIModule::Get().content;
}
void GUI::SetContentColor(Color value) {
    GUIModule::Get().content = value;
}
const Matrix4x4& GUI::matrix() {
    return GUIModule::Get().guiMatrix;
}
void GUI::SetMatrix(const Matrix4x4& value) {
    GUIModule::Get().guiMatrix = value;
}
GUISkin& GUI::skin() {
    return *GUIModule::Get().currentSkin;
}

void GUI::SetSkin(std::shared_ptr<GUISkin> value) {
    GUIModule& m = GUIModule::Get();
    // Falling back to the default keeps the current skin non-null, which skin() relies on when it
    // dereferences it. A skin stays set across passes and frames until it is replaced.
    m.currentSkin = value ? std::move(value) : m.defaultSkin;
}

// The reference shows the live list, which is emptied when the next frame's passes begin.
const std::vector<GUIDrawRecord>& GUI::DrawList() {
    return GUIModule::Get().drawList;
}

// ---------------------------------------------------------------------------------------------
// GUILayout

void GUILayout::BeginArea(const Rect& screenRect) {
    // The GUI group carries the area's position and clip, so the layout inside starts at (0, 0).
    // EndArea has to undo both pushes.
    GUI::BeginGroup(screenRect);
    GUIModule::Get().PushLayout(Rect(0.0f, 0.0f, screenRect.width, screenRect.height), true, true);
}

void GUILayout::EndArea() {
    GUIModule& m = GUIModule::Get();
    // Checked before either stack is touched: PopLayout would refuse a mismatch by itself, but
    // EndGroup would still close a group belonging to someone else.
    if (m.layout.size() <= 1 || !m.layout.back().isArea) {
        Debug::LogError("GUILayout: EndArea without a matching BeginArea.");
        return;
    }
    m.PopLayout(true);
    GUI::EndGroup();
}

void GUILayout::BeginVertical() {
    GUIModule::Get().BeginNested(true);
}
void GUILayout::EndVertical() {
    GUIModule::Get().PopLayout(false);
}
void GUILayout::BeginHorizontal() {
    GUIModule::Get().BeginNested(false);
}
void GUILayout::EndHorizontal() {
    GUIModule::Get().PopLayout(false);
}

void GUILayout::Label(const GUIContent& c) {
    Label(c, GUI::skin().label);
}
void GUILayout::Label(const GUIContent& c, const GUIStyle& style) {
    GUI::Label(GUIModule::Get().Allocate(c, style), c, style);
}
bool GUILayout::Button(const GUIContent& c) {
    return Button(c, GUI::skin().button);
}
bool GUILayout::Button(const GUIContent& c, const GUIStyle& style) {
    return GUI::Button(GUIModule::Get().Allocate(c, style), c, style);
}
void GUILayout::Box(const GUIContent& c) {
    Box(c, GUI::skin().box);
}
void GUILayout::Box(const GUIContent& c, const GUIStyle& style) {
    GUI::Box(GUIModule::Get().Allocate(c, style), c, style);
}

void GUILayout::Space(float pixels) {
    auto& g = GUIModule::Get().layout.back();
    g.cursor += pixels;
    g.measure.fixed += pixels;
}

void GUILayout::FlexibleSpace() {
    auto& g = GUIModule::Get().layout.back();
    // The layout pass counts the space while its share is still 0; later passes move the cursor by
    // the share PushLayout worked out from that count.
    ++g.measure.flexible;
    g.cursor += g.share;
}

Rect GUILayout::Window(int id, const Rect& clientRect, const std::function<void(int)>& function,
                       const GUIContent& title) {
    return Window(id, clientRect, function, title, GUI::skin().window);
}

Rect GUILayout::Window(int id, const Rect& clientRect, const std::function<void(int)>& function,
                       const GUIContent& title, const GUIStyle& style) {
    GUIModule& m = GUIModule::Get();
    // Recorded before the group is opened, so the frame is placed in the surrounding coordinates
    // and lies beneath the window's controls at the same depth.
    m.Record(GUIDrawKind::Window, clientRect, title.text, style.normal.background, Rect(0, 0, 1, 1),
             m.tint * m.background, m.tint * m.content * style.normal.textColor, style);
    m.windows.push_back({clientRect});
    GUI::BeginGroup(clientRect);
    // Layout starts inside the style's padding, while the GUI group covers the whole window, so
    // DragWindow rectangles count from the window's corner.
    m.PushLayout(style.padding.Remove(Rect(0.0f, 0.0f, clientRect.width, clientRect.height)), true, true);
    if (function) function(id);
    m.PopLayout(true);
    GUI::EndGroup();
    // Read before the state is popped, as DragWindow may have changed it: a window at (100, 50)
    // dragged by (5, -3) comes back at (105, 47).
    const Rect result = m.windows.back().rect;
    m.windows.pop_back();
    return result;
}

// ---------------------------------------------------------------------------------------------
// GUIUtility

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint) {
    const Vector3 pivot(pivotPoint);
    // The matrices apply from right to left: the matrix already set, then the pivot moved to the
    // origin, the scale, and the move back. The pivot is thus a point after the existing matrix.
    // Scaling by 2 around (50, 50) takes (60, 50) to (10, 0), (20, 0) and finally (70, 50).
    GUI::SetMatrix(Matrix4x4::Translate(pivot) * Matrix4x4::Scale(Vector3(scale.x, scale.y, 1.0f)) *
                   Matrix4x4::Translate(-pivot) * GUI::matrix());
}

void GUIUtility::RotateAroundPivot(float angleDegrees, Vector2 pivotPoint) {
    const Vector3 pivot(pivotPoint);
    // Same order as the scaling, with a turn about z, the axis that keeps GUI points in their
    // plane.
    GUI::SetMatrix(Matrix4x4::Translate(pivot) *
                   Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, angleDegrees)) *
                   Matrix4x4::Translate(-pivot) * GUI::matrix());
}

int GUIUtility::GetControlID() {
    // Draws on the counter that buttons and window drags use, so a call made in some passes but
    // not others shifts the ids of the controls after it.
    return GUIModule::Get().NextControlId();
}
int GUIUtility::hotControl() {
    return GUIModule::Get().hot;
}
void GUIUtility::SetHotControl(int value) {
    GUIModule::Get().hot = value;
}

} // namespace Ostra
