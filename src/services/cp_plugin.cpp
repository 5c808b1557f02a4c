/*
 * Picks one downloaded picture for an ad button and opens the store page that the picture's file
 * name stands for. Enabling the component runs InitializeImages, which takes the names and folder
 * from CPPluginInitializer and sets isReady; until then, showing and hiding the button do nothing.
 * The current index links the picture, the stored sequence position and the page to open.
 */
#include "services/cp_plugin.h"

#include <cctype>

#include "platform/gfx/picture_decoder.h"
#include "platform/io/files.h"
#include "services/cp_plugin_initializer.h"
#include "services/update_manager.h"

namespace {
struct CpPluginStatics {
  sp::Ref<CPPlugin> instance;
};
sp::PerEngine<CpPluginStatics> cpPluginStatics;

// Changes the string only on a match; a string equal to the suffix becomes empty.
bool stripSuffix(std::string& s, const char* suffix) {
  std::size_t n = std::char_traits<char>::length(suffix);
  if (s.size() < n || s.compare(s.size() - n, n, suffix) != 0) return false;
  s.resize(s.size() - n);
  return true;
}
}  // namespace

CPPlugin* CPPlugin::instance() {
  return cpPluginStatics->instance.get();
}

void CPPlugin::onCreate() {
  if (cpPluginStatics->instance && cpPluginStatics->instance.get() != this) {
    engine().destroy(object());
    return;
  }
  cpPluginStatics->instance = this;
  updateManager_ = getComponent<UpdateManager>();
  // A first child, when there is one, replaces any button assigned beforehand.
  if (object().childCount() > 0) adButton = object().child(0);
  if (adButton) adButton->setActive(false);
}

void CPPlugin::onEnabled() {
  if (cpPluginStatics->instance.get() != this) return;
  CPPluginInitializer* init = CPPluginInitializer::instance();
  // A download finished in this run or a zip left by an earlier one will do.
  if (init && (init->downloadedSuccessfully || sp::files::exists(init->downloadedFilePath))) {
    InitializeImages();
  } else {
    sp::log::error("CP Plugin Not Initialized");
  }
}

void CPPlugin::InitializeImages() {
  CPPluginInitializer* init = CPPluginInitializer::instance();
  if (!init) return;
  // Rebuilt every time and sorted, so a stored index always names the same picture.
  imageNames = init->pictureNames();
  sp::Prefs& prefs = engine().prefs();
  int count = static_cast<int>(imageNames.size());
  if (init->loadInSequence) {
    // Moves on from the stored position: with 3 pictures, a stored 1 gives 2, and a stored 2 gives
    // 3, which wraps to 0.
    currentIndex = prefs.getInt(kSequenceKey, 0) + 1;
    if (currentIndex >= count || currentIndex < 0) currentIndex = 0;
  } else {
    currentIndex = engine().random().range(0, count);
  }
  prefs.setInt(kSequenceKey, currentIndex);
  // Leaves before the list is indexed; isReady is not set here, so a button that was not ready
  // stays hidden.
  if (imageNames.empty()) return;

  const std::string& name = imageNames[static_cast<std::size_t>(currentIndex)];
  std::shared_ptr<sp::Texture> texture;
  if (auto bytes = sp::files::readBytes(init->downloadDirectoryPath + "/" + name)) {
    texture = std::make_shared<sp::Texture>(name, 2, 2);
    if (!sp::loadPictureInto(*texture, *bytes)) texture.reset();
  }
  adImage->texture = texture;
  isReady = true;
}

void CPPlugin::ShowAdButton() {
  if (isReady) adButton->setActive(true);
}

void CPPlugin::HideAdButton() {
  if (!isReady) return;
  adButton->setActive(false);
  CPPluginInitializer* init = CPPluginInitializer::instance();
  // The next picture is chosen while the button is hidden, so the player doesn't see it change.
  if (init && init->everyHideNewImage) InitializeImages();
}

std::string CPPlugin::packageIdentifierOf(const std::string& fileName) {
  std::string id = fileName;
  if (!stripSuffix(id, ".png")) stripSuffix(id, ".jpg");
  if (id.empty()) return "";
  // "com.example.game.png" gives "com.example.game", while "my game.png" gives "" because of the
  // space. The unsigned type matters: isalnum is undefined for negative values other than EOF.
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '_' && c != '.') return "";
  return id;
}

void CPPlugin::OpenURL() {
  // Covers a click before any pictures were listed, when the index is 0 and the list empty.
  if (currentIndex < 0 || currentIndex >= static_cast<int>(imageNames.size())) return;
  const std::string& name = imageNames[static_cast<std::size_t>(currentIndex)];
  std::string id = packageIdentifierOf(name);
  if (id.empty()) {
    sp::log::warn("Cross-promotion picture name is not a package identifier: ", name);
    return;
  }
  std::string page = engine().settings().getString("store.appPageAddress", "market://details?id=");
  engine().app().openAddress(page + id);
}
