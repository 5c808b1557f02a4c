#pragma once
// Named resource folders: templates registered under a folder name ("Shop/Bikes") by the
// scene that ships them, loaded all at once by the code that shows them.
#include <string>
#include <vector>

#include "platform/core/template.h"

namespace sp::resources {

// Adds the templates to the folder (after any already there).
void registerFolder(const std::string& folder, std::vector<TemplateRef> templates);
// Every template of the folder in registration order; an unknown folder is logged as an
// error and gives none.
std::vector<TemplateRef> loadAll(const std::string& folder);

}  // namespace sp::resources
