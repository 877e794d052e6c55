/*
 * Registers a reset that sets the shared level score to zero.
 */
#include "game/Vars.h"

#include "core/Statics.h"

KEL_REGISTER_RESET([] { Vars::levelScore = 0; })
