#pragma once
// A template: an object description of a scene (with its children and components) that is never shown
// itself and is copied at run time with Engine::Instantiate.

#include <memory>
#include <string>

namespace engine {

struct ObjectDef;   // engine/content/scene_def.h
struct TemplateSet;  // the templates of one scene, by name

class Template {
 public:
  Template() = default;
  Template(std::string name, std::shared_ptr<const TemplateSet> set);
  const std::string& name() const { return name_; }
  const ObjectDef* def() const { return def_; }
  const std::shared_ptr<const TemplateSet>& set() const { return set_; }
  explicit operator bool() const { return def_ != nullptr; }
  friend bool operator==(const Template& a, const Template& b) { return a.def_ == b.def_; }

 private:
  std::string name_;
  std::shared_ptr<const TemplateSet> set_;  // keeps def_ alive
  const ObjectDef* def_ = nullptr;
};

}  // namespace engine
