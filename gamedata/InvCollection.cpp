#include "gamedata/InvCollection.h"

#include "gamedata/Container.h"

namespace Kel {

InvCollection::InvCollection(Container* container) : sourceContainer(container) {}

Container* InvCollection::GetSourceContainer() const {
    return sourceContainer.Get();
}

} // namespace Kel
