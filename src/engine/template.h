#pragma once
// A template: an object description of a scene (with its children and components) that is never shown
// itself and is copied at run time with Engine::Instantiate.

#include <memory>
#include <string>

namespace engine {

struct ObjectSpec;   // engine/content/scene_spec.h
struct TemplateSet;  // the templates of one scene, by name

class Template {
 public:
  Template() = default;
  Template(std::string name, std::shared_ptr<const TemplateSet> set);
  const std::string& name() const { return name_; }
  const ObjectSpec* spec() const { return spec_; }
  const std::shared_ptr<const TemplateSet>& set() const { return set_; }
  explicit operator bool() const { return spec_ != nullptr; }
  friend bool operator==(const Template& a, const Template& b) { return a.spec_ == b.spec_; }

 private:
  std::string name_;
  std::shared_ptr<const TemplateSet> set_;  // keeps spec_ alive
  const ObjectSpec* spec_ = nullptr;
};

}  // namespace engine
