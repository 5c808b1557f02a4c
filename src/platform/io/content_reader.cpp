#include "platform/io/content_reader.h"

namespace sp::content {

void Reader::skip(const std::string& field, const char* why) const {
  if (style_ == Style::FieldSkipped)
    log::warn(what_, ": ", source_, ": field ", field, " skipped (", why, ")");
  else
    log::warn(what_, ": ", source_, ": ", field, ": ", why, "; skipped");
  if (faults_++ == 0) firstFault_ = field + ": " + why;
}

bool Reader::vec3(const nlohmann::json& v, Vec3& out, float limit) const {
  if (!v.is_array() || v.size() != 3) return false;
  float c[3];
  for (int i = 0; i < 3; ++i) {
    auto f = json::toFloat(v[static_cast<std::size_t>(i)]);
    if (!f || std::fabs(*f) > limit) return false;
    c[i] = *f;
  }
  out = {c[0], c[1], c[2]};
  return true;
}

std::vector<Vec3> Reader::points(const nlohmann::json& obj, const char* key,
                                 const std::string& where, std::size_t maxCount) const {
  std::vector<Vec3> out;
  auto it = obj.find(key);
  if (it == obj.end()) return out;
  if (!it->is_array()) {
    skip(where + key, "not a list");
    return out;
  }
  if (it->size() > maxCount) skip(where + key, "too many entries");
  for (std::size_t i = 0; i < it->size() && i < maxCount; ++i) {
    Vec3 p;
    if (vec3((*it)[i], p))
      out.push_back(p);
    else
      skip(where + key + "[" + std::to_string(i) + "]", "not a point");
  }
  return out;
}

}  // namespace sp::content
