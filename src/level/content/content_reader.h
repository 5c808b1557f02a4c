#pragma once
// Reading the level's data files through the platform's checked reader (kinds and ranges).
#include <string>

#include "platform/core/log.h"
#include "platform/io/content_reader.h"
#include "platform/io/files.h"

using ContentReader = sp::content::Reader;
template <class T>
using ContentRange = sp::content::Range<T>;

using sp::content::readContentFile;
