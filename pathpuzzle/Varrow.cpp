/*
 * Builds the puzzle board from the level in GameData and gives other code access to its parts by
 * name. Init loads the level, then fills "container" with a cell and four link sprites per grid
 * position, and puts a dot on both end cells of each colour. The static functions later find and
 * tint those objects, so the names given here are a contract with their callers. Clear, also
 * reached through the message "clear", shrinks the result away.
 */
#include "pathpuzzle/Varrow.h"

#include "pathpuzzle/GameData.h"
#include "pathpuzzle/TouchDots.h"
#include "platform/Collider2D.h"
#include "platform/Debug.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

#include <array>

namespace Zarnet_Varrows {

namespace {

Ostra::Transform* ContainerOf(Ostra::SceneObject& board) {
    return board.transform().Find("container");
}

Ostra::SpriteRenderer* Sprite(Ostra::SceneObject& object) {
    return object.GetComponent<Ostra::SpriteRenderer>();
}

// Width of a renderer's drawing in its object's own space; 1 without a renderer.
float LocalWidth(const Ostra::SpriteRenderer* sprite) {
    return sprite != nullptr ? sprite->localBounds().size().x : 1.0f;
}

// Instantiates a template under a parent, names it and tints it. Init passes order 1 for cells, 2
// for links and 3 for dots, so links cover cells and dots cover links.
Ostra::SceneObject* Make(const Ostra::Template& from, Ostra::Transform& parent, std::string name, int order,
                         const Ostra::Color& color) {
    Ostra::SceneObject* object = from.Instantiate(&parent);
    object->SetName(std::move(name));
    if (Ostra::SpriteRenderer* sprite = Sprite(*object)) {
        sprite->sortingOrder = order;
        sprite->color = color;
    }
    return object;
}

} // namespace

void Varrow::Awake() {
    if (Ostra::Transform* child = ContainerOf(sceneObject())) container = &child->sceneObject();
}

// The underscore keeps names unique once coordinates have two digits: (1, 12) gives "bg1_12" and
// (11, 2) gives "bg11_2".
std::string Varrow::CellName(int x, int y) {
    return "bg" + std::to_string(x) + "_" + std::to_string(y);
}

// The search starts from the scene, so static callers need no Varrow at hand. A failure at any
// stage of the lookup ends in null.
Ostra::SceneObject* Varrow::FindBoardObject(std::string_view name) {
    Ostra::SceneObject* board = Ostra::SceneObject::Find("varrow");
    Ostra::Transform* holder = board != nullptr ? ContainerOf(*board) : nullptr;
    Ostra::Transform* found = holder != nullptr ? holder->Find(name) : nullptr;
    return found != nullptr ? &found->sceneObject() : nullptr;
}

void Varrow::SetBoardColor(std::string_view name, const Ostra::Color& color) {
    if (Ostra::SceneObject* object = FindBoardObject(name))
        if (Ostra::SpriteRenderer* sprite = Sprite(*object)) sprite->color = color;
}

void Varrow::Init() {
    GameData& data = GameData::GetInstance();
    data.ClearData();
    data.ResetData();
    if (!data.Init()) return;

    Ostra::Transform* holder = ContainerOf(sceneObject());
    const auto square = Ostra::Resources::Load<Ostra::Template>("varrows/square");
    const auto link = Ostra::Resources::Load<Ostra::Template>("varrows/link");
    const auto dot = Ostra::Resources::Load<Ostra::Template>("varrows/dot");
    // Everything needed is checked before the first object is made, so a missing template cannot
    // leave half a board. GameData has already been initialised by then, hence the EmptyBoard
    // call.
    if (holder == nullptr || !square || !link || !dot) {
        Ostra::Debug::LogError("The board cannot be built: it needs a child 'container' and the templates "
                               "'varrows/square', 'varrows/link' and 'varrows/dot'.",
                               this);
        data.EmptyBoard();
        return;
    }
    container = &holder->sceneObject();

    const int n = data.bsize;
    const float boardWidth = LocalWidth(GetComponent<Ostra::SpriteRenderer>());
    const float cellSize = boardWidth / static_cast<float>(n);
    // Centres the grid on zero. With a board 8 wide and n = 5, cells are 1.6 wide and the offset
    // is 0.8 - 4 = -3.2, which puts the columns at -3.2, -1.6, 0, 1.6 and 3.2.
    const float offset = cellSize / 2.0f - cellSize * static_cast<float>(n) / 2.0f;
    const Ostra::Vector3 origin = holder->localPosition();
    float factor = 0.0f;

    struct LinkKind {
        const char* prefix;
        float angle;
    };
    // The angles turn one sprite that points right into right, up, left and down; the prefix
    // records the direction in the object's name.
    constexpr std::array<LinkKind, 4> links{
        {{"linkr", 0.0f}, {"linku", 90.0f}, {"linkl", 180.0f}, {"linkd", 270.0f}}};
    // Ids run row by row from the bottom left: with n = 5, id 7 is x = 2, y = 1.
    for (int id = 0; id < n * n; ++id) {
        const int x = id % n;
        const int y = id / n;
        Ostra::SceneObject* cell = Make(*square, *holder, CellName(x, y), 1, GameData::colors[0]);
        Ostra::Transform& t = cell->transform();
        // Zero marks the factor as not yet computed. It is measured on the first cell, before that
        // cell is scaled, and reused for the rest; a template of zero width keeps its own scale.
        if (factor == 0.0f) {
            const float templateWidth = LocalWidth(Sprite(*cell)) * t.localScale().x;
            factor = templateWidth != 0.0f ? cellSize / templateWidth : 1.0f;
        }
        t.SetLocalScale(t.localScale() * factor);
        t.SetLocalPosition({offset + origin.x + cellSize * static_cast<float>(x),
                            offset + origin.y + cellSize * static_cast<float>(y), 0.0f});
        // The cell's box takes its sprite's rectangle, so the pointer reaches the cell it is over.
        Ostra::BoxCollider2D* box = cell->AddComponent<Ostra::BoxCollider2D>();
        // The bounds are in the cell's own space, so they need no correction for the scale set
        // above.
        if (const Ostra::SpriteRenderer* sprite = Sprite(*cell)) {
            const Ostra::Bounds drawn = sprite->localBounds();
            box->SetSize(Ostra::Vector2(drawn.size()));
            box->SetOffset(Ostra::Vector2(drawn.center));
        }
        TouchDots* touch = cell->AddComponent<TouchDots>();
        touch->tx = x;
        touch->ty = y;
        touch->id = data.CellId(x, y);
        // 0 stands for no colour here, as colour numbers start at 1.
        data.colorData[static_cast<std::size_t>(id)] = 0;
        data.dotColorData[static_cast<std::size_t>(id)] = 0;
        for (const LinkKind& kind : links) {
            Ostra::SceneObject* l =
                Make(*link, *holder, kind.prefix + std::to_string(x) + "_" + std::to_string(y), 2,
                     GameData::colors[0]);
            // Links are siblings of the cell, not children, so they copy its position and scale,
            // and FindBoardObject can find them directly under the container.
            l->transform().SetLocalPosition(t.localPosition());
            l->transform().SetLocalScale(t.localScale());
            l->transform().SetLocalEulerAngles({0.0f, 0.0f, kind.angle});
        }
    }

    // Colour k is stored at index k - 1 of the level but at index k of the palette, whose entry 0
    // tints empty cells and links. Each colour needs at least one cell, and its end cells must lie
    // on the grid, because the lookups below are used directly.
    for (int k = 1; k <= static_cast<int>(data.level.colours.size()); ++k) {
        const auto& cells = data.level.colours[static_cast<std::size_t>(k - 1)];
        for (const bool first : {true, false}) {
            const LevelCell at = first ? cells.front() : cells.back();
            Ostra::Transform* cell = holder->Find(CellName(at.x, at.y));
            Ostra::SceneObject* d =
                Make(*dot, *cell, "dot", 3, GameData::colors[static_cast<std::size_t>(k)]);
            // The start dot is drawn a little smaller than the end dot.
            const Ostra::Vector3 shown = d->transform().localScale() * (first ? 0.9f : 1.0f);
            // The final size is read before the scale drops to zero, since the tween needs it as
            // its target. The dot is a child of its cell, so it also inherits the cell's scale.
            d->transform().SetLocalScale(Ostra::Vector3::zero());
            Ostra::Tween::Scale(d, shown, 1.0f)->SetDelay(0.1f).SetEase(Ostra::Ease::OutBounce);
            data.dotColorData[static_cast<std::size_t>(data.level.CellId(at))] = k;
        }
    }
}

void Varrow::Clear() {
    Ostra::Transform* holder = ContainerOf(sceneObject());
    if (holder == nullptr) return;
    // Only direct children are tweened; the dots shrink along with their parent cells. The objects
    // stay in the scene at zero scale.
    for (int i = 0; i < holder->childCount(); ++i)
        Ostra::Tween::Scale(&holder->GetChild(i)->sceneObject(), Ostra::Vector3::zero(), 0.2f);
}

// Names other than "clear" go on to the base class, whose answer is returned.
bool Varrow::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "clear") {
        Clear();
        return true;
    }
    return ScriptBehaviour::OnMessage(name, arg);
}

} // namespace Zarnet_Varrows
