/*
 * Accepts each message and drops it, so callers need no guard.
 */
#include "game/core/utils/MyDebug.h"

void MyDebug::Log(std::string_view /*message*/) {}
