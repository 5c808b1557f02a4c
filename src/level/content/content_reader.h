#pragma once
// Reading the level's data files through the platform's checked reader (kinds and ranges).
#include <string>

#include "platform/core/log.h"
#include "platform/io/content_reader.h"
#include "platform/io/files.h"

using ContentReader = sp::content::Reader;
template <class T>
using ContentRange = sp::content::Range<T>;

// A data file read and parsed by `parse(text)`; one that cannot be read is logged ("<what>:
// <path>: cannot be read; <instead>") and `fallback()` used.
template <class Parse, class Fallback>
auto readContentFile(const std::string& path, const char* what, const char* instead, Parse parse,
                     Fallback fallback) {
  auto text = sp::files::readText(path);
  if (!text) {
    sp::log::warn(what, ": ", path, ": cannot be read; ", instead);
    return fallback();
  }
  return parse(*text);
}
