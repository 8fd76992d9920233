/*
 * Keeps the rows that pair item tags with target tags, and the functions their actions name. Both
 * sit in one table held by the component registry: AddDropRule fills it, and the lookups treat a
 * missing table as empty. Rows with the same action name share one function, the last one added.
 */
#include "core/drop_rules.h"

#include <algorithm>
#include <map>

#include "engine/component_registry.h"

namespace pomrit {

namespace {

struct DropTable {
  std::vector<DropRule> rules;
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, DropActionFn, std::less<>> actions;
};

const DropTable* TableOf(const engine::ComponentRegistry& registry) {
  return registry.FindContext<DropTable>();
}

}  // namespace

void AddDropRule(engine::ComponentRegistry& registry, DropRule rule, DropActionFn action) {
  DropTable& table = registry.Context<DropTable>();
  // Must come before the moves below, which empty rule.
  table.actions[rule.action] = action;
  const auto same = std::find_if(table.rules.begin(), table.rules.end(), [&](const DropRule& r) {
    return r.item == rule.item && r.target == rule.target && r.action == rule.action;
  });
  if (same != table.rules.end()) {
    *same = std::move(rule);
  } else {
    table.rules.push_back(std::move(rule));
  }
}

const std::vector<DropRule>& DropRules(const engine::ComponentRegistry& registry) {
  // Static, so the returned reference outlives the call.
  static const std::vector<DropRule> none;
  const DropTable* table = TableOf(registry);
  return table ? table->rules : none;
}

DropActionFn FindDropAction(const engine::ComponentRegistry& registry, std::string_view action) {
  const DropTable* table = TableOf(registry);
  if (!table) return nullptr;
  const auto it = table->actions.find(action);
  return it == table->actions.end() ? nullptr : it->second;
}

bool IsItemTag(const engine::ComponentRegistry& registry, std::string_view tag) {
  const auto& rules = DropRules(registry);
  return std::any_of(rules.begin(), rules.end(), [&](const DropRule& r) { return r.item == tag; });
}

}  // namespace pomrit
