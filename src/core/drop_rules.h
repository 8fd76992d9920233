#pragma once
// Which item does what on which scene object. Items and targets are known only by their tags; the
// drop table is the one place where they meet. Each stage adds its own rows, with the code they run,
// when it registers its components; the table lives in the component registry.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace pomrit {

class GameManager;

struct DropRule {
  std::string item;     // tag of the dropped icon
  std::string target;   // tag of the scene object under the finger
  std::string message;  // written to the log when the rule fires; empty writes nothing
  std::string action;   // the name of the rule's code, for messages and tests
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

// Adds a stage's row and the code it runs. A drop tests the rows in the order they were added; a row
// added again (same item, target and action) replaces the earlier one.
void AddDropRule(engine::ComponentRegistry& registry, DropRule rule, DropActionFn action);
// Every row, in the order a drop tests them.
const std::vector<DropRule>& DropRules(const engine::ComponentRegistry& registry);
// The code of a row's action, or null.
DropActionFn FindDropAction(const engine::ComponentRegistry& registry, std::string_view action);
// True for the tags that some row knows as an item.
bool IsItemTag(const engine::ComponentRegistry& registry, std::string_view tag);

}  // namespace pomrit
