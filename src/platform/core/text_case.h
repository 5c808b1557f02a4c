#pragma once
// ASCII lower case, for names and addresses that compare without regard to letter case.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace sp {

inline std::string toLower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace sp
