#include "engine/chartstate.h"
