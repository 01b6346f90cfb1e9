#pragma once
// Home sits above play, so this include is allowed and must not be reported.
#include "game/play/Turn.h"
