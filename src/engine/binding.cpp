/*
 * Turns a call written in scene content into a real component call, and into text for messages.
 * Invoke resolves the target, the registered type, the operation and the component in turn, then
 * converts the argument; the first step that fails returns its message, and the operation has not
 * run by then.
 */
#include "engine/binding.h"

#include <sstream>

#include "engine/component_registry.h"
#include "engine/game_object.h"

namespace engine {

std::string ArgText(const OpArg& arg) {
  std::ostringstream out;
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // No argument prints as nothing.
        if constexpr (std::is_same_v<V, std::monostate>) {
        } else if constexpr (std::is_same_v<V, bool>) {
          // Streams print a bool as 1 or 0 by default.
          out << (v ? "true" : "false");
        } else {
          out << v;
        }
      },
      arg);
  return out.str();
}

std::string Describe(const Binding& binding) {
  std::string out = binding.type + "." + binding.op;
  if (!std::holds_alternative<std::monostate>(binding.arg)) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "(" + text + ")".
    out += '(';
    out += ArgText(binding.arg);
    out += ')';
  }
  return out;
}

std::string Invoke(const Binding& binding, const ComponentRegistry& registry) {
  GameObject* target = binding.target.get();
  if (!target) return "call " + Describe(binding) + ": its target is gone";
  const ComponentType* type = registry.Find(binding.type);
  if (!type) return "call " + Describe(binding) + ": unknown component type '" + binding.type + "'";
  const OpInfo* op = type->FindOp(binding.op);
  if (!op)
    return "call " + Describe(binding) + ": unknown operation '" + binding.op + "' of '" + binding.type + "'";
  Component* component = target->FindComponent(binding.type);
  if (!component) return "call " + Describe(binding) + ": '" + target->path() + "' has no " + binding.type;
  OpArg arg;
  // Converted into a separate value, so the binding keeps its argument as written and can be
  // invoked again.
  if (!ConvertArg(op->arg, binding.arg, arg)) {
    return "call " + Describe(binding) + ": the operation takes " + ArgKindName(op->arg);
  }
  op->call(*component, arg);
  return {};
}

}  // namespace engine
