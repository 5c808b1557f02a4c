// Test programs of the game see its dump sections as the game does (app/main.cpp adds them
// before its engine starts).
#include "diagnostics/dump_sections.h"

namespace {
const bool gameDumpSectionsAdded = (diagnostics::addDumpSections(), true);
}  // namespace
