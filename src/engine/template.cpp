/*
 * Looks the name up once, at construction; a null set or an unknown name leaves def_ null.
 */
#include "engine/template.h"

#include "engine/content/scene_def.h"

namespace engine {

Template::Template(std::string name, std::shared_ptr<const TemplateSet> set)
    : name_(std::move(name)), set_(std::move(set)) {
  if (!set_) return;
  auto it = set_->byName.find(name_);
  if (it != set_->byName.end()) def_ = &it->second;
}

}  // namespace engine
