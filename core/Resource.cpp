/*
 * Loads the framework's assets on demand and holds them in one shared set of caches. Each getter
 * fills its own cache on first success, and ResetStatics empties them all, so the next access
 * loads again.
 */
#include "core/Resource.h"

#include "core/References.h"
#include "core/Statics.h"
#include "platform/Resources.h"

namespace Kel {

namespace {
struct Caches {
    std::shared_ptr<Kel::References> referencesAsset;
    std::shared_ptr<Ostra::Template> backgroundImageUITemplate;
    std::shared_ptr<Ostra::Template> dragColliderTemplate;
    std::shared_ptr<Ostra::Object> emptySlotAsset;
};

// A function-local static is built on first use, so this works even when called during another
// file's static initialisation.
Caches& C() {
    static Caches caches;
    return caches;
}

// A failed load leaves the cache empty, so that the next access tries again.
template <class T> std::shared_ptr<T> Cached(std::shared_ptr<T>& cache, const char* name) {
    if (!cache) cache = Ostra::Resources::Load<T>(name);
    return cache;
}
} // namespace

KEL_REGISTER_RESET(&Resource::ResetStatics)

void Resource::ResetStatics() {
    C() = Caches{};
}

std::shared_ptr<Kel::References> Resource::References() {
    auto& cache = C().referencesAsset;
    // The type is qualified because the plain name means this method inside Resource. A fallback
    // result is cached too, so the search is not repeated once it succeeds.
    if (!cache) cache = Ostra::Resources::Load<Kel::References>(referencesName);
    if (!cache) {
        const auto all = Ostra::Resources::LoadAll<Kel::References>("");
        if (!all.empty()) cache = all.front();
    }
    return cache;
}

void Resource::SetReferences(std::shared_ptr<Kel::References> value) {
    // Passing null empties the cache, which makes the next References() call load again.
    C().referencesAsset = std::move(value);
}

std::shared_ptr<Ostra::Template> Resource::BackgroundImageUI() {
    return Cached(C().backgroundImageUITemplate, backgroundImageUIName);
}

std::shared_ptr<Ostra::Template> Resource::DragCollider() {
    return Cached(C().dragColliderTemplate, dragColliderName);
}

std::shared_ptr<Ostra::Object> Resource::EmptySlot() {
    return Cached(C().emptySlotAsset, emptySlotName);
}

} // namespace Kel
