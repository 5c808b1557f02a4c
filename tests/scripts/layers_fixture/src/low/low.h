#pragma once
#include <vector>

inline int low() { return 1; }
