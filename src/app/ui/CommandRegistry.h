#pragma once
// The command registry is the platform's, so that the companion programs register their commands the same
// way; the shell's files keep naming it here.
#include "platform/ui/CommandRegistry.h"
