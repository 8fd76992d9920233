#pragma once
// Which item does what on which scene object. Items and targets are known only by their tags; this
// table is the one place where they meet, shared by every stage. A row names its action; the stage
// that has it registers the code.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace pomrit {

class GameManager;

struct DropRule {
  std::string item;     // tag of the dropped icon
  std::string target;   // tag of the scene object under the finger
  std::string message;  // written to the log when the rule fires; empty writes nothing
  std::string action;   // the name a stage registers the rule's code under (RegisterDropAction)
  int digit = 0;        // the digit of a "Number" item
};

// What a rule's code gets: the controller, its object (where stage scripts that rules call sit) and
// the rule itself. The icon is already used up and gone from the bar.
struct DropContext {
  GameManager& gm;
  engine::GameObject& owner;
  const DropRule& rule;
};
using DropActionFn = void (*)(const DropContext&);

// Stages register the code of their rows' actions when their components are registered. Registering a
// name again replaces it (a second registry in the same process, as tests make).
void RegisterDropAction(std::string name, DropActionFn action);
// The registered code of an action, or null.
DropActionFn FindDropAction(std::string_view name);

// Every rule, in the order a drop tests them.
const std::vector<DropRule>& DropRules();

// True for the 23 tags that the table knows as items.
bool IsItemTag(std::string_view tag);

}  // namespace pomrit
