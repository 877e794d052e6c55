#include "gamedata/RuntimeDocuments.h"

namespace Kel {

void RuntimeDocuments::OnInitPersistentEngine() {}

} // namespace Kel
