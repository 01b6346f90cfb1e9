#pragma once
// A helper that reaches up into a screen, into SDL and into a backend: three faults.
#include "game/home/Top.h"
#include <SDL.h>
#include "platform/sdl/SdlWindow.h"
#include "game/util/Other.h"
#include "engine/Node.h"
