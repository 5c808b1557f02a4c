#pragma once
// Reading JSON from files, downloads and the command line. The tree is built with a nesting
// limit: nlohmann's parser itself loops, but printing, comparing and copying the tree recurse,
// so a 60,000-deep document would overflow the stack wherever it went next. A deeper document
// is refused like any unreadable one (the same 256 levels as the property lists).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sp::json {

inline constexpr std::size_t kMaxDepth = 256;

namespace detail {
template <class J>
class LimitedSax : public nlohmann::detail::json_sax_dom_parser<J> {
  using Base = nlohmann::detail::json_sax_dom_parser<J>;

 public:
  explicit LimitedSax(J& out) : Base(out, false) {}
  bool start_object(std::size_t n) { return ++depth_ <= kMaxDepth && Base::start_object(n); }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool start_array(std::size_t n) { return ++depth_ <= kMaxDepth && Base::start_array(n); }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  bool tooDeep() const { return depth_ > kMaxDepth; }

 private:
  std::size_t depth_ = 0;
};
}  // namespace detail

// The document of `text`, or a discarded value (is_discarded()) when it does not parse or
// nests deeper than kMaxDepth; `tooDeep`, when given, says which.
template <class J = nlohmann::json>
J parse(std::string_view text, bool* tooDeep = nullptr) {
  J out;
  detail::LimitedSax<J> sax(out);
  const bool ok = J::sax_parse(text, &sax);
  if (tooDeep) *tooDeep = sax.tooDeep();
  if (!ok) return J(J::value_t::discarded);
  return out;
}

// A value for a log line: compact, invalid UTF-8 replaced (a plain dump throws on it), and cut
// to `limit` characters.
template <class J>
std::string show(const J& v, std::size_t limit = 200) {
  std::string s = v.dump(-1, ' ', false, J::error_handler_t::replace);
  if (s.size() > limit) s = s.substr(0, limit) + "...";
  return s;
}

}  // namespace sp::json
