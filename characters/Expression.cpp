/*
 * Gives a new expression its ID, either one not yet in use or one chosen by the caller.
 */
#include "characters/Expression.h"

#include "core/FirstFreeID.h"

namespace Kel {

Expression::Expression(const std::vector<int>& idArray) : ID(FirstFreeID(idArray)) {}

Expression::Expression(int id, std::string name) : ID(id), label(std::move(name)) {}

} // namespace Kel
