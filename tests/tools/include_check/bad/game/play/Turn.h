#pragma once
// Play reaching back up into home: a fault.
#include "game/home/Top.h"
