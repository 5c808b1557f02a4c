#pragma once
#include "low/low.h"

inline int high() { return low() + 1; }
