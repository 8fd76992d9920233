#pragma once
// Selectors name one object of the running game from a script line ("tag:Kinko",
// "field:GameManager.ImageMenu", "button:StageSelectManager.PushStageSelectButton(4)", "Canvas/Menu").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Selector {
  enum class Kind {
    Path,    // "A/B/C" from a root object, or a bare "Name" anywhere in the scenes
    Tag,     // "tag:TAG": first active object with that tag
    Item,    // "item:TAG": active pick-up item with that tag
    Icon,    // "icon:TAG": active item-bar icon with that tag
    Field,   // "field:Type.Field" or "field:Type.Field[i]"
    Button,  // "button:Type.Op" or "button:Type.Op(ARG)"
  };

  Kind kind = Kind::Path;
  std::string text;                // the selector as written, echoed in state lines
  std::vector<std::string> names;  // Path: the names from the root; one name for a bare Name
  std::string tag;                 // Tag, Item, Icon
  std::string type;                // Field, Button: the component type
  std::string member;              // Field: the field; Button: the operation
  std::optional<int> index;        // Field: the array element
  std::optional<std::string> arg;  // Button: the bound argument

  bool IsBareName() const { return kind == Kind::Path && names.size() == 1; }
};

struct SelectorParse {
  std::optional<Selector> selector;
  std::string error;  // set when selector is empty
};

SelectorParse ParseSelector(std::string_view text);

// "Type.Member" with both parts plain identifiers.
bool SplitTypeMember(std::string_view text, std::string& type, std::string& member);

}  // namespace app
