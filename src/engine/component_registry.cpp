/*
 * Keeps the table of component types, looked up by registered name or by C++ type, and turns
 * operation arguments into the kind an operation takes. Registration goes through Insert, which
 * enters a type in both maps. byName_ owns the entries and byType_ only points at them, so an
 * entry must stay in byName_ as long as byType_ refers to it.
 */
#include "engine/component_registry.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace engine {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::String:
      return "a string";
  }
  return "?";
}

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  // The first match wins, so a field that Base puts in front hides a later one of the same name;
  // FindOp works the same way.
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const OpInfo* ComponentType::FindOp(std::string_view op) const {
  for (const OpInfo& o : ops) {
    if (o.name == op) return &o;
  }
  return nullptr;
}

bool ConvertArg(ArgKind want, const OpArg& given, OpArg& out) {
  switch (want) {
    case ArgKind::None:
      // Written even when the answer is false.
      out = std::monostate{};
      return std::holds_alternative<std::monostate>(given);
    case ArgKind::Int:
      if (!std::holds_alternative<int>(given)) return false;
      out = given;
      return true;
    case ArgKind::Float:
      if (const int* i = std::get_if<int>(&given)) {
        // An int 3 becomes 3.0f here, while a float offered for an Int is refused above.
        out = static_cast<float>(*i);
        return true;
      }
      if (!std::holds_alternative<float>(given)) return false;
      out = given;
      return true;
    case ArgKind::Bool:
      if (!std::holds_alternative<bool>(given)) return false;
      out = given;
      return true;
    case ArgKind::String:
      if (!std::holds_alternative<std::string>(given)) return false;
      out = given;
      return true;
  }
  return false;
}

bool ParseArg(ArgKind want, std::string_view text, OpArg& out) {
  switch (want) {
    case ArgKind::None:
      out = std::monostate{};
      return text.empty();
    case ArgKind::Int: {
      int v = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      // The whole text must be used up: "4x" stops at the x and is refused, as is a number too
      // large for an int.
      if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
      out = v;
      return true;
    }
    case ArgKind::Float: {
      // strtof needs a terminating zero, which a string_view does not promise.
      const std::string s(text);
      char* end = nullptr;
      const float v = std::strtof(s.c_str(), &end);
      if (s.empty() || end != s.c_str() + s.size()) return false;
      out = v;
      return true;
    }
    case ArgKind::Bool:
      if (text == "true" || text == "false") {
        out = text == "true";
        return true;
      }
      return false;
    case ArgKind::String:
      out = std::string(text);
      return true;
  }
  return false;
}

ComponentRegistry::ComponentRegistry() {
  RegisterBuiltinComponents(*this);
}
ComponentRegistry::~ComponentRegistry() = default;

ComponentType& ComponentRegistry::Insert(std::string name, std::type_index type) {
  auto entry = std::make_unique<ComponentType>();
  entry->name = name;
  entry->type = type;
  // Taken before the move below empties entry. The object stays at its heap address, so this
  // reference and the pointer in byType_ hold while the maps grow.
  ComponentType& ref = *entry;
  byName_[name] = std::move(entry);
  byType_[type] = &ref;
  return ref;
}

ComponentType& ComponentRegistry::Existing(std::type_index type) {
  auto it = byType_.find(type);
  // The type's Add must have run first, so the order in which modules register matters.
  if (it == byType_.end()) {
    throw std::logic_error(std::string("extending a component type that is not registered yet: ") +
                           type.name());
  }
  return *it->second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
  const ComponentType* t = Find(type);
  return t ? t->name : std::string();
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : byName_) names.push_back(name);
  return names;
}

}  // namespace engine
