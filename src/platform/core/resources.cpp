/*
 * Keeps a map from exact folder name to template list; registering appends to the list, duplicates
 * included, and loading returns a copy.
 */
#include "platform/core/resources.h"

#include <map>

#include "platform/core/engine.h"

namespace sp::resources {

namespace {
struct ResourcesState {
  std::map<std::string, std::vector<TemplateRef>> folders;
};
PerEngine<ResourcesState> resourcesState;
}  // namespace

void registerFolder(const std::string& folder, std::vector<TemplateRef> templates) {
  // The lookup creates the entry, so a folder registered with no templates later loads as empty
  // without the error.
  auto& list = resourcesState->folders[folder];
  list.insert(list.end(), templates.begin(), templates.end());
}

std::vector<TemplateRef> loadAll(const std::string& folder) {
  auto it = resourcesState->folders.find(folder);
  if (it == resourcesState->folders.end()) {
    log::error("Resources: no folder \"", folder, "\"");
    return {};
  }
  return it->second;
}

}  // namespace sp::resources
