#pragma once
// Rich-text links: on a label, reports the name of the link a tap landed on. Links are written
// <link="name">shown words</link> (the quotes may be left out).
#include <string>
#include <vector>

#include "platform/ui/pointer.h"

namespace sp {

class Text;

class LinkText : public Component, public PointerHandler {
  SP_COMPONENT(LinkText)
 public:
  // Raised with the link's name.
  ActionList<const std::string&> onLinkClicked;

  struct Link {
    std::string name;
    int first = 0;  // index of the first visible character
    int last = 0;   // one past the last
  };
  std::vector<Link> links() const;
  // The link under a canvas point, or "" (approximate glyph metrics; see ui.md).
  std::string linkAt(Vec2 canvasPoint) const;
  // Taps the named link (automation); false when the label has no such link.
  bool tapLink(const std::string& name);

  bool handlesPointer(PointerEventType t) const override { return t == PointerEventType::Click; }
  void onPointer(const PointerEvent& e) override;

 private:
  Text* label() const;
};

}  // namespace sp
