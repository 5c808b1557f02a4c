#pragma once
#include <stdexcept>
#include <string>

namespace sp {

// Thrown when code uses a reference that is empty: destroyed, never set by the scene
// builder, or a singleton that reads as none. The frame loop catches it, logs it and ends
// only the hook, delayed call or routine that used it.
class MissingReference : public std::runtime_error {
 public:
  MissingReference(std::string field, std::string type)
      : std::runtime_error(
            "MissingReference: " + (field.empty() ? std::string("<unnamed>") : field) + " (" +
            type + ") is not set or was destroyed"),
        field_(std::move(field)),
        type_(std::move(type)) {}
  const std::string& field() const { return field_; }
  const std::string& type() const { return type_; }

 private:
  std::string field_;
  std::string type_;
};

}  // namespace sp
