#pragma once
// A named template builds an object hierarchy: the engine creates the root object, named
// template name + "(Clone)", and the build function adds its components and children.
#include <functional>
#include <memory>
#include <string>

namespace sp {

class SceneObject;

struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
};
using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef makeTemplate(std::string name, std::function<void(SceneObject&)> build) {
  return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace sp
