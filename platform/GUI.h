#pragma once

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GUIStyle.h"
#include "platform/Geometry.h"
#include "platform/KeyCode.h"
#include "platform/Matrix4x4.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ostra {

class Texture;

enum class EventType {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    Ignore = 11,
    Used = 12,
};

// The event a drawing pass handles. Mouse positions are GUI coordinates: pixels from the top left.
class Event {
public:
    EventType type = EventType::Ignore;
    KeyCode keyCode = KeyCode::None;
    char character = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
    Vector2 mousePosition;
    Vector2 delta;
    int button = 0;
    int clickCount = 0;

    bool isKey() const { return type == EventType::KeyDown || type == EventType::KeyUp; }
    bool isMouse() const;
    // Marks the event handled: later controls see EventType::Used.
    void Use() { type = EventType::Used; }

    // The event of the pass being run; EventType::Ignore outside the drawing passes.
    static Event& current();
};

enum class GUIDrawKind { Label, Box, Texture, Button, Window };

// One draw call of a repaint pass. Rectangles are in screen GUI coordinates, after the groups
// and the GUI matrix.
struct GUIDrawRecord {
    GUIDrawKind kind = GUIDrawKind::Label;
    Rect rect;
    // The rectangle as drawn, after the groups and before the GUI matrix, which `matrix` holds:
    // a turned texture covers `rect` only in part.
    Rect localRect;
    Rect clipRect;
    std::string text;
    std::shared_ptr<Texture> texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color color;     // tint of the background or texture
    Color textColor; // colour of the text
    int depth = 0;
    std::string style;
    Matrix4x4 matrix;
    // How the text sits in the rectangle, from the style it was drawn with.
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    RectOffset padding;
    bool wordWrap = false;
    bool richText = true;
};

// Immediate-mode drawing, called from OnGUI. Only the repaint pass records draw calls; the
// mouse passes answer buttons and window drags.
class GUI {
public:
    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& position, const GUIContent& content);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    // True in the mouse-up pass that completes a click begun inside the button.
    static bool Button(const Rect& position, const GUIContent& content);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture);
    static void DrawTextureWithTexCoords(const Rect& position, const std::shared_ptr<Texture>& texture,
                                         const Rect& texCoords);

    // Offsets and clips what is drawn inside to the rectangle.
    static void BeginGroup(const Rect& position);
    static void EndGroup();
    // Inside a window function: dragging in the rectangle (window coordinates) moves the window.
    static void DragWindow(const Rect& position);
    static void DragWindow();

    // Lower depths draw later, on top.
    static int depth();
    static void SetDepth(int value);
    static Color color();
    static void SetColor(Color value);
    static Color backgroundColor();
    static void SetBackgroundColor(Color value);
    static Color contentColor();
    static void SetContentColor(Color value);
    static const Matrix4x4& matrix();
    static void SetMatrix(const Matrix4x4& value);
    static GUISkin& skin();
    // None restores the default skin.
    static void SetSkin(std::shared_ptr<GUISkin> value);

    // This frame's repaint draw calls in drawing order (higher depths first).
    static const std::vector<GUIDrawRecord>& DrawList();
};

// Automatic layout: controls are placed top to bottom (or left to right) in the current group,
// each as large as its style measures it; flexible space shares what the layout pass left over.
class GUILayout {
public:
    static void BeginArea(const Rect& screenRect);
    static void EndArea();
    static void BeginVertical();
    static void EndVertical();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void Label(const GUIContent& content);
    static void Label(const GUIContent& content, const GUIStyle& style);
    static bool Button(const GUIContent& content);
    static bool Button(const GUIContent& content, const GUIStyle& style);
    static void Box(const GUIContent& content);
    static void Box(const GUIContent& content, const GUIStyle& style);
    static void Space(float pixels);
    static void FlexibleSpace();
    // Draws a window and lays out `function`'s controls inside it; returns the (dragged) rectangle.
    static Rect Window(int id, const Rect& clientRect, const std::function<void(int)>& function,
                       const GUIContent& title);
    static Rect Window(int id, const Rect& clientRect, const std::function<void(int)>& function,
                       const GUIContent& title, const GUIStyle& style);
};

class GUIUtility {
public:
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint);
    static void RotateAroundPivot(float angleDegrees, Vector2 pivotPoint);
    // Ids follow the order of the calls in a pass, so the same control gets the same id.
    static int GetControlID();
    static int hotControl();
    static void SetHotControl(int value);
};

// The drawing state and the frame's passes: layout, one per key event, the mouse passes, repaint.
class GUIModule : public EngineModule {
public:
    GUIModule();

private:
    friend class Engine;
    friend class Event;
    friend class GUI;
    friend class GUILayout;
    friend class GUIUtility;

    struct Group {
        Vector2 offset;
        Rect clip; // in GUI coordinates before the matrix
    };
    struct Measure {
        float fixed = 0.0f; // along the group's direction
        int flexible = 0;
        float cross = 0.0f; // widest across it
    };
    struct LayoutGroup {
        Rect rect;
        bool vertical = true;
        bool isArea = false;
        int index = 0;
        float cursor = 0.0f;
        float share = 0.0f; // room per flexible space
        Measure measure;
    };
    struct WindowState {
        Rect rect;
    };

    static GUIModule& Get();
    void RunPasses();
    void RunPass(const Event& event);
    void ResetPassState();
    int NextControlId() { return ++lastControlId; }
    bool IsRepaint() const { return current.type == EventType::Repaint; }
    bool Hit(const Rect& localRect) const;
    Rect ToScreen(const Rect& localRect) const;
    void Record(GUIDrawKind kind, const Rect& position, const std::string& text,
                std::shared_ptr<Texture> texture, const Rect& uv, Color tint, Color textColor,
                const GUIStyle& style);
    void PushLayout(const Rect& rect, bool vertical, bool isArea);
    void PopLayout(bool expectArea);
    void BeginNested(bool vertical);
    Rect Allocate(const GUIContent& content, const GUIStyle& style);

    Event current;
    std::vector<GUIDrawRecord> drawList;
    Color tint = Color::white();
    Color background = Color::white();
    Color content = Color::white();
    Matrix4x4 guiMatrix;
    int guiDepth = 0;
    std::shared_ptr<GUISkin> defaultSkin;
    std::shared_ptr<GUISkin> currentSkin;
    std::vector<Group> groups;
    std::vector<LayoutGroup> layout;
    std::vector<Measure> measures; // from this frame's layout pass, by group order
    std::vector<WindowState> windows;
    int layoutGroupCount = 0;
    int lastControlId = 0;
    int hot = 0;
};

} // namespace Ostra
