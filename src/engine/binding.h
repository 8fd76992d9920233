#pragma once
// A control's call of a component operation by name, as the scene content writes it:
// {"target": "GameManager", "type": "GameManager", "op": "MenuButton", "arg": 4}.

#include <string>
#include <variant>

#include "engine/object_ref.h"

namespace engine {

class ComponentRegistry;

// The argument of a bound call: none, or one int, float, bool or string.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

struct Binding {
  ObjectRef target;
  std::string type;
  std::string op;
  OpArg arg;
};

// Calls the operation on the target's first component of the type. Returns an error message (empty on
// success); a target that is gone is an error, not a crash.
std::string Invoke(const Binding& binding, const ComponentRegistry& registry);

// "Type.Op", "Type.Op(4)" or "Type.Op(STRING)", for diagnostics and for finding buttons by their call.
std::string Describe(const Binding& binding);
std::string ArgText(const OpArg& arg);

}  // namespace engine
