#include "fuzz_target.h"

SP_FUZZ_TARGET(checkCityLife)
