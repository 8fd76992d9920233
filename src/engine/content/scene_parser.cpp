/*
 * Turns the JSON of an expanded scene into a SceneDef and checks it in the same walk. ParseScene
 * first indexes the scene's objects and collects the template names; then Parser goes down from
 * Object to Component to the field values, where references are resolved against that index. So
 * the index and the names must be complete before the walk starts. Problems go with their place
 * into one shared error list and the walk carries on, so one run can report many. Pointers and
 * views into the JSON are held throughout: the scene must stay alive and unchanged until the parse
 * ends.
 */
#include "engine/content/scene_parser.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/audio/clip_catalog.h"
#include "engine/component_registry.h"
#include "engine/content/content_path.h"
#include "engine/text/text_tables.h"

namespace engine {

using json = JsonValue;

namespace {

// The members of an object, the elements of an array, for range-for.
struct MemberRange {
  // Half-open: `last` is one past the final member, so an object without members gives an empty
  // loop.
  const JsonMember* first;
  const JsonMember* last;
  const JsonMember* begin() const { return first; }
  const JsonMember* end() const { return last; }
};
MemberRange Members(const json& o) {
  return {o.members_begin(), o.members_end()};
}
// Tests nothing itself: the callers check is_array() before they come here.
const json& Items(const json& a) {
  return a;
}

// Where names point, within one tree of objects.
// The object's "name" when it is a string.
const json* NameOf(const json& o) {
  const json* name = o.Find("name");
  return name && name->is_string() ? name : nullptr;
}

// Looks at direct children only and takes the first of several with the same name. Children
// without a string name are passed over.
const json* ChildNamed(const json& o, std::string_view name) {
  const json* children = o.Find("children");
  if (!children || !children->is_array()) return nullptr;
  for (const json& c : Items(*children)) {
    const json* n = NameOf(c);
    if (n && n->str() == name) return &c;
  }
  return nullptr;
}

// Where names point, within one tree of objects. Keys point into the JSON, which outlives the index.
// A bare name must name exactly one object, so the first holder and a count are all a name needs.
struct RefIndex {
  struct Holders {
    const json* first = nullptr;
    std::size_t count = 0;
  };
  std::vector<const json*> roots;
  std::unordered_map<std::string_view, Holders> names;
  // The scene's objects in hierarchy order (the order they are built in), sorted by where they sit.
  bool numbered = false;
  std::vector<std::pair<const json*, int>> order;

  void AddRoot(const json& o) {
    // Roots without a name stay out of `roots`, so ResolvePath can use NameOf(*r) without a null
    // test.
    if (!NameOf(o)) return;
    roots.push_back(&o);
    AddNames(o);
  }
  void AddNames(const json& o) {
    const json* name = NameOf(o);
    // An object without a string name is left out of the index together with everything below it.
    if (!name) return;
    Holders& holders = names[name->str()];
    // The test sees the count before it is raised, so `first` is set once, by the earliest holder
    // in hierarchy order. Three objects named "Icon" leave the count at 3, and Resolve then
    // refuses the bare name.
    if (holders.count++ == 0) holders.first = &o;
    // The number is how many objects were entered before this one, a parent before its children:
    // root A with children B and C, then root D, get 0, 1, 2 and 3. Parser::Object nests the
    // objects in the same order, so the two walks must be changed together.
    if (numbered) order.emplace_back(&o, static_cast<int>(order.size()));
    const json* children = o.Find("children");
    if (!children || !children->is_array()) return;
    for (const json& c : Items(*children)) AddNames(c);
  }

  // "Canvas/Menu/Close" splits into the root's name "Canvas" and the rest "Menu/Close", which
  // WalkRest follows down.
  const json* ResolvePath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // The first root of that name decides: when the walk below it fails, later roots of the same
    // name are not tried.
    for (const json* r : roots) {
      if (NameOf(*r)->str() == first) return WalkRest(r, rest);
    }
    return nullptr;
  }
  // Takes one name off the front of `rest` per turn. From Canvas, "Menu/Close" goes to the child
  // Menu with "Close" left, then to Close with nothing left, which ends the walk. A missing child
  // makes `at` null and ends it too. An empty rest gives back the starting object.
  static const json* WalkRest(const json* at, std::string_view rest) {
    while (at && !rest.empty()) {
      const std::size_t slash = rest.find('/');
      at = ChildNamed(*at, rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return at;
  }

  // Compares the addresses only; the number in the pair plays no part. std::less orders pointers
  // into different arrays as well, which a plain < does not promise.
  static bool Before(const std::pair<const json*, int>& a, const std::pair<const json*, int>& b) {
    return std::less<const json*>()(a.first, b.first);
  }
  void SortOrder() { std::sort(order.begin(), order.end(), Before); }
  // SortOrder must have run after the last AddRoot, or the binary search goes through an unsorted
  // list. The -1 in the searched pair is only a filler, as Before ignores it; a result of -1 means
  // the object has no number.
  int IndexOf(const json* o) const {
    auto it = std::lower_bound(order.begin(), order.end(), std::make_pair(o, -1), Before);
    return it != order.end() && it->first == o ? it->second : -1;
  }

  // Null with the reason when the text names nothing, or more than one object.
  const json* Resolve(const std::string& text, std::string& error) const {
    // A slash decides the kind of search: with one, the text is tried only as a path from a root;
    // without one, only as a bare name, which may sit at any depth.
    if (text.find('/') != std::string::npos) {
      if (const json* o = ResolvePath(text)) return o;
      error = "no object at '" + text + "'";
      return nullptr;
    }
    auto it = names.find(text);
    if (it == names.end()) {
      error = "no object named '" + text + "'";
      return nullptr;
    }
    if (it->second.count > 1) {
      error = "'" + text + "' names " + std::to_string(it->second.count) + " objects; use a path";
      return nullptr;
    }
    return it->second.first;
  }
};

struct Scope {
  const RefIndex* local = nullptr;  // a template's own objects
  const RefIndex* scene = nullptr;

  const json* Resolve(const std::string& text, std::string& error) const {
    // A template's own objects come first, so a name inside the template hides the same name in
    // the scene. The reason for a local miss is dropped: if the scene has no answer either, the
    // message is the scene's.
    if (local) {
      std::string ignored;
      if (const json* o = local->Resolve(text, ignored)) return o;
    }
    return scene->Resolve(text, error);
  }
  // The place of a resolved target among the scene's objects; none in a template.
  int IndexOf(const json* target) const { return local ? -1 : scene->IndexOf(target); }
};

// Declared ahead because Parser::Transform takes one. An enum class is an int underneath unless
// told otherwise, so this is enough to pass it by value before its values are listed.
enum class ObjectKey;

// An object's place in the tree ("Canvas/Menu/Close"), for messages: the text is put together only when
// a message is written. Names point into the JSON.
struct ObjectPath {
  // Points at the path on the stack of the enclosing Parser::Object call, which is still running
  // while its children are parsed. A path must not be kept after that call returns.
  const ObjectPath* parent = nullptr;
  std::string_view name;

  std::string Text() const { return parent ? parent->Text() + "/" + std::string(name) : std::string(name); }
};

// Made for one scene: it holds references to what it is given, and its type cache has keys in that
// scene's JSON, so all of these must outlive it. Of the arguments, only `texts` may be null.
class Parser {
 public:
  Parser(const ComponentRegistry& registry, const ClipCatalog& clips, const TextTables* texts,
         std::vector<std::string>& errors)
      : registry_(registry), clips_(clips), texts_(texts), errors_(errors) {}

  // Must be filled before the first call of Object, because template fields are checked against
  // it.
  std::set<std::string> templateNames;

  // `file` is the file of the nearest ancestor that names one.
  ObjectDef Object(const json& o, const ObjectPath* parent, const std::string& file, const Scope& scope);

 private:
  // Where a value sits, for messages. The field's full name ("onClick[1].target") is put together only
  // when a message needs it: every field of every component passes through here.
  struct Where {
    // The pointers and views here own nothing; they lead to the JSON or to locals of functions
    // still running. Each level copies its caller's Where and narrows the copy, so the caller's
    // own stays right for its next message.
    const std::string* file = nullptr;
    const ObjectPath* object = nullptr;
    std::string_view component;
    std::string_view field;
    int index = -1;         // the item of an array field
    std::string_view part;  // ".target" and the like, inside a call
    // The object that holds the component. A call without a "target" goes to it.
    const json* self = nullptr;
  };

  // Needs `file` and `object` set; the other parts are added when present. A full message reads:
  // menu.json: object 'Canvas/Menu': component 'Button': field 'onClick[1].target': dangling
  // reference.
  void Error(const Where& w, const std::string& what) {
    std::string msg = *w.file + ": object '" + w.object->Text() + "'";
    if (!w.component.empty()) msg += ": component '" + std::string(w.component) + "'";
    if (!w.field.empty()) {
      msg += ": field '" + std::string(w.field);
      if (w.index >= 0) msg += "[" + std::to_string(w.index) + "]";
      msg += std::string(w.part) + "'";
    }
    errors_.push_back(msg + ": " + what);
  }

  ComponentDef Component(const json& c, Where w, const Scope& scope);
  bool Value(const FieldInfo& info, const json& v, const Where& w, const Scope& scope, RawValue& out);
  bool Single(const FieldInfo& info, const json& v, const Where& w, const Scope& scope, RawValue& out);
  bool Calls(const json& v, const Where& w, const Scope& scope, std::vector<CallDef>& out);
  bool Call(const json& v, const Where& w, const Scope& scope, CallDef& out);
  bool Carries(const json& object, const FieldInfo& info);
  bool CarriesType(const json& object, const std::string& typeName) const;
  void Transform(ObjectKey key, const json& v, const Where& w, ObjectDef& def);

  // The registry's type of that name, remembered for the scene: every component and call names one.
  // Keys point into the scene's JSON, which outlives the parser.
  const ComponentType* FindType(std::string_view name) {
    auto it = types_.find(name);
    if (it != types_.end()) return it->second;
    const ComponentType* type = registry_.Find(name);
    // Nothing is stored for an unknown name, so types_ holds no null pointers.
    if (!type) return nullptr;  // an error, reported where it is met
    types_.emplace(name, type);
    return type;
  }

  const ComponentRegistry& registry_;
  std::unordered_map<std::string_view, const ComponentType*> types_;
  const ClipCatalog& clips_;
  const TextTables* texts_;
  std::vector<std::string>& errors_;
};

// The file a patch that set `key` sits in, from the "$patched" list the scene reader leaves.
bool PatchedIn(const json& patched, std::string_view key, std::string& file) {
  // Without a string entry for the key, `file` stays untouched and the caller keeps the file it
  // already had.
  const json* from = patched.Find(key);
  if (!from || !from->is_string()) return false;
  file = from->str();
  return true;
}

// Integers that an int holds, never cut down to their low bits.
bool IntValue(const json& v, int& out) {
  // Unsigned values are compared as unsigned, before any conversion to a signed type: 4294967295
  // is above INT_MAX and is refused, where a bare cast to int would give -1.
  if (v.is_number_unsigned()) {
    if (v.AsUint64() > static_cast<std::uint64_t>(INT_MAX)) return false;
  } else if (!v.is_number_integer()) {
    return false;
  } else if (v.AsInt64() < INT_MIN || v.AsInt64() > INT_MAX) {
    return false;
  }
  out = static_cast<int>(v.AsInt64());
  return true;
}

// Numbers that a float holds (a bigger one would become infinity).
bool FloatValue(const json& v, float& out) {
  if (!v.is_number()) return false;
  // Measured as a double, before the cast: 1e39 is a finite double but above FLT_MAX (about
  // 3.4e38), so it is refused. Whole numbers pass too; digits beyond a float's precision are
  // rounded away.
  const double d = v.AsDouble();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

// An object's place and size, in canvas units (the canvas is 720 by 1280): far beyond any scene, far
// within what the renderers and the hit tests reckon with. Larger is content gone wrong.
constexpr float kMaxPlace = 1e6f;
// The messages in Parser::Transform spell these limits out by hand, so a new number here must be
// written there too.
constexpr float kMaxSize = 1e5f;
constexpr float kMaxScale = 1e3f;

bool Within(const float* n, std::size_t count, float limit) {
  for (std::size_t i = 0; i < count; ++i) {
    // NaN would slip past this comparison. The numbers come from NumberList, whose FloatValue has
    // already refused it.
    if (std::fabs(n[i]) > limit) return false;
  }
  return true;
}

// `out` needs room for `max` numbers. Places the list does not reach keep what the caller put
// there, which is how optional last values get their defaults. On failure the first few may
// already be overwritten, so callers use the result only on true.
bool NumberList(const json& v, std::size_t min, std::size_t max, float* out) {
  if (!v.is_array()) return false;
  const json& items = Items(v);
  if (items.size() < min || items.size() > max) return false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!FloatValue(items[i], out[i])) return false;
  }
  return true;
}

// A bad value as a message shows it: a short piece of it.
std::string Shown(const json& v) {
  return ShortQuote(ToJson(v).dump());
}

// The object's "name" as written, or `fallback` when it has none that is a string.
std::string NameOr(const json& o, const char* fallback) {
  const json* name = NameOf(o);
  return name ? std::string(name->str()) : fallback;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(const json& v, Color& out) {
  if (v.is_string()) {
    const std::string_view s = v.str();
    // The size is tested first, so s[0] exists. 7 is "#RRGGBB" and 9 adds two digits for alpha.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    // `i` steps over pairs of digits and `k` over channels. "#FF8000" gives 255, 128 and 0, stored
    // as 1, about 0.502 and 0; the fourth channel keeps its preset 1, so a colour without alpha is
    // opaque.
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
      const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  // In the array form the numbers are taken as written, not divided by 255, and a missing fourth
  // one stays 1.
  float c[4] = {1, 1, 1, 1};
  if (!NumberList(v, 3, 4, c)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// Keeps the kind the JSON has and leaves fitting it to the operation to ConvertArg. Null, arrays
// and objects are refused, so a written null is an error while a missing "arg" is not one here.
bool ParseArgJson(const json& v, OpArg& out) {
  int i = 0;
  float f = 0;
  if (v.is_boolean())
    out = v.boolean();
  else if (v.is_number_integer() && IntValue(v, i))
    out = i;
  else if (v.is_number_float() && FloatValue(v, f))
    out = f;
  else if (v.is_string())
    out = std::string(v.str());
  else
    return false;
  return true;
}

enum class ObjectKey {
  Name,
  Tag,
  Active,
  Position,
  Scale,
  Rotation,
  Size,
  Components,
  Children,
  File,
  Patched,
  Unknown
};

// A new key must be added under the case of its own length; anywhere else it comes out as Unknown
// and Parser::Object reports it.
ObjectKey KeyOf(std::string_view key) {
  // By length first: this runs for every key of every object.
  switch (key.size()) {
    case 3:
      return key == "tag" ? ObjectKey::Tag : ObjectKey::Unknown;
    case 4:
      return key == "name" ? ObjectKey::Name : key == "size" ? ObjectKey::Size : ObjectKey::Unknown;
    case 5:
      return key == "scale" ? ObjectKey::Scale : key == "$file" ? ObjectKey::File : ObjectKey::Unknown;
    case 6:
      return key == "active" ? ObjectKey::Active : ObjectKey::Unknown;
    case 8:
      return key == "position"   ? ObjectKey::Position
             : key == "rotation" ? ObjectKey::Rotation
             : key == "children" ? ObjectKey::Children
             : key == "$patched" ? ObjectKey::Patched
                                 : ObjectKey::Unknown;
    case 10:
      return key == "components" ? ObjectKey::Components : ObjectKey::Unknown;
    default:
      return ObjectKey::Unknown;
  }
}

// One transform key of an object.
void Parser::Transform(ObjectKey key, const json& v, const Where& w, ObjectDef& def) {
  // Preset for lists that leave z out: a position of [10, 20] gives z 0. `def` is written only
  // when the whole value is good, so a bad one leaves the ObjectDef's default in place.
  float n[3] = {0, 0, 0};
  switch (key) {
    case ObjectKey::Tag:
      if (v.is_string())
        def.tag = v.str();
      else
        Error(w, "\"tag\" must be a string");
      break;
    case ObjectKey::Active:
      if (v.is_boolean())
        def.active = v.boolean();
      else
        Error(w, "\"active\" must be true or false");
      break;
    case ObjectKey::Position:
      if (NumberList(v, 2, 3, n) && Within(n, 3, kMaxPlace))
        def.position = {n[0], n[1], n[2]};
      else
        Error(w, "\"position\" must be [x, y] or [x, y, z], each within ±1000000");
      break;
    case ObjectKey::Scale:
      // A missing z must mean 1 here: [2, 2] becomes {2, 2, 1}, while a 0 would flatten the object
      // along z.
      n[2] = 1;
      if (NumberList(v, 2, 3, n) && Within(n, 3, kMaxScale))
        def.scale = {n[0], n[1], n[2]};
      else
        Error(w, "\"scale\" must be [x, y] or [x, y, z], each within ±1000");
      break;
    case ObjectKey::Rotation:
      // A single number turns about z: 90 becomes {0, 0, 90}. The list form has no short version
      // and needs all three.
      if (FloatValue(v, n[2]))
        def.rotation = {0, 0, n[2]};
      else if (NumberList(v, 3, 3, n))
        def.rotation = {n[0], n[1], n[2]};
      else
        Error(w, "\"rotation\" must be a number (degrees about z) or [x, y, z]");
      break;
    case ObjectKey::Size:
      if (NumberList(v, 2, 2, n) && Within(n, 2, kMaxSize))
        def.size = {n[0], n[1]};
      else
        Error(w, "\"size\" must be [w, h], each within ±100000");
      break;
    default:
      break;
  }
}

ObjectDef Parser::Object(const json& o, const ObjectPath* parent, const std::string& inheritedFile,
                         const Scope& scope) {
  ObjectDef def;
  if (!o.is_object()) return def;
  // One pass over the keys: the name and file first, as every message needs them.
  const json* name = nullptr;
  const json* file = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
  for (const auto& [key, value] : Members(o)) {
    switch (KeyOf(key)) {
      case ObjectKey::Name:
        name = &value;
        break;
      case ObjectKey::File:
        file = &value;
        break;
      default:
        break;
    }
  }
  // Declared out here because fileName, `w` and the children's calls refer to it until this
  // function returns.
  std::string ownFile;
  if (file && file->is_string()) ownFile = file->str();
  const std::string& fileName = (file && file->is_string()) ? ownFile : inheritedFile;
  // The placeholder stands in messages until a usable name replaces it below. `w` holds the
  // address of `path`, so it sees the change.
  ObjectPath path{parent, "(unnamed)"};
  Where w;
  w.file = &fileName;
  w.object = &path;
  w.self = &o;
  if (!name || !name->is_string() || name->str().empty()) {
    Error(w, "every object needs a \"name\"");
  } else {
    path.name = name->str();
    def.name = path.name;
  }
  const json* patched = o.Find("$patched");
  // The second pass can write messages, now that the name and file are known. Each key gets its
  // own copy of `w`, so a patch's file is named only for the key that patch set.
  for (const auto& [keyText, value] : Members(o)) {
    const ObjectKey key = KeyOf(keyText);
    std::string patchFile;
    Where kw = w;
    if (patched && PatchedIn(*patched, keyText, patchFile)) kw.file = &patchFile;
    if (key == ObjectKey::Unknown)
      Error(kw, "unknown key '" + std::string(keyText) + "'");
    else if (key == ObjectKey::Components)
      components = &value;
    else if (key == ObjectKey::Children)
      children = &value;
    else if (key != ObjectKey::Patched)
      Transform(key, value, kw, def);
  }
  // Components and children wait until the loop is over, so the object's own messages come first,
  // then its components', then its children's, whatever order the keys are written in.
  if (components) {
    if (!components->is_array())
      Error(w, "\"components\" must be an array");
    else {
      def.components.reserve(components->size());
      for (const json& c : Items(*components)) def.components.push_back(Component(c, w, scope));
    }
  }
  if (children && children->is_array()) {
    def.children.reserve(children->size());
    // Children get this object's path as parent and its file as the one to fall back on.
    for (const json& child : Items(*children)) def.children.push_back(Object(child, &path, fileName, scope));
  }
  return def;
}

ComponentDef Parser::Component(const json& c, Where w, const Scope& scope) {
  ComponentDef def;
  // A component a patch added names the patching file in every message.
  std::string ownFile;
  if (const json* file = c.Find("$file"); file && file->is_string()) {
    ownFile = file->str();
    w.file = &ownFile;
  }
  const json* patched = c.Find("$patched");
  const json* type = c.Find("type");
  if (!type || !type->is_string()) {
    Error(w, "a component needs a \"type\"");
    return def;
  }
  const std::string_view typeName = type->str();
  w.component = typeName;
  def.type = FindType(typeName);
  // The def goes back without a type and Object still adds it to the list, so code that reads a
  // SceneDef with errors must test `type` for null, as Gather does.
  if (!def.type) {
    Error(w, "unknown component type '" + std::string(typeName) + "'");
    return def;
  }
  def.fields.reserve(c.size());
  for (const auto& [keyText, value] : Members(c)) {
    const std::string_view key = keyText;
    if (key == "type" || key == "$file" || key == "$patched") continue;
    // Handled before the field lookup: it works for any component type and sits on the
    // ComponentDef, not among its fields.
    if (key == "enabled") {
      if (value.is_boolean())
        def.enabled = value.boolean();
      else
        Error(w, "\"enabled\" must be true or false");
      continue;
    }
    Where fw = w;
    fw.field = key;
    std::string patchFile;
    if (patched && PatchedIn(*patched, key, patchFile)) fw.file = &patchFile;
    const FieldInfo* info = def.type->FindField(key);
    if (!info) {
      Error(fw, "unknown field of '" + std::string(typeName) + "'");
      continue;
    }
    FieldDef field{info, {}};
    // A bad field is left out and the loop goes on, so the other fields are still checked in the
    // same run.
    if (Value(*info, value, fw, scope, field.value)) def.fields.push_back(std::move(field));
  }
  return def;
}

bool Parser::Value(const FieldInfo& info, const json& v, const Where& w, const Scope& scope, RawValue& out) {
  // Calls take either one call or an array of them, so they sort out the array themselves.
  if (!info.array || info.kind == FieldKind::Calls) return Single(info, v, w, scope, out);
  if (!v.is_array()) {
    Error(w, std::string("expected an array of ") + FieldKindName(info.kind));
    return false;
  }
  RawArray items;
  bool ok = true;
  const json& values = Items(v);
  items.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    Where iw = w;
    iw.index = static_cast<int>(i);
    RawValue item;
    // Single stands before `ok` on purpose: the other way round, && would skip the check of every
    // item after the first bad one. Bad items are pushed too, but the false result makes Component
    // drop the whole field.
    ok = Single(info, values[i], iw, scope, item) && ok;
    items.push_back(std::move(item));
  }
  out.value = std::move(items);
  return ok;
}

// The type names of an object's components, as written.
template <typename Visit>
bool AnyComponentType(const json& object, Visit&& visit) {
  const json* components = object.Find("components");
  if (!components || !components->is_array()) return false;
  for (const json& c : Items(*components)) {
    const json* type = c.Find("type");
    if (type && type->is_string() && visit(type->str())) return true;
  }
  return false;
}

// Compares names as written and knows nothing of derived types, unlike Carries.
bool Parser::CarriesType(const json& object, const std::string& typeName) const {
  return AnyComponentType(object, [&](std::string_view name) { return name == typeName; });
}

bool Parser::Carries(const json& object, const FieldInfo& info) {
  return AnyComponentType(object, [&](std::string_view name) {
    const ComponentType* type = FindType(name);
    // An unknown type simply does not fit. Component reports it when it parses that component.
    if (!type) return false;
    // The exact match comes first because the test for a derived type has to create an instance
    // just to show it to `accepts`.
    if (type->type == info.componentType) return true;
    // A type derived from the wanted one also fits.
    return info.accepts && type->create && info.accepts(*type->create());
  });
}

bool Parser::Single(const FieldInfo& info, const json& v, const Where& w, const Scope& scope, RawValue& out) {
  // Writes the message and returns false, so a case can report and leave in one statement.
  auto expect = [&](const char* what) {
    Error(w, std::string("expected ") + what + ", found " + Shown(v));
    return false;
  };
  switch (info.kind) {
    // 3000000000 is an integer that does not fit and gets the message with the range; 2.5 gets
    // plain "an int".
    case FieldKind::Int: {
      int i = 0;
      if (!IntValue(v, i))
        return expect(v.is_number_integer() ? "an int from -2147483648 to 2147483647" : "an int");
      out.value = i;
      return true;
    }
    case FieldKind::Float: {
      float f = 0;
      if (!FloatValue(v, f))
        return expect(v.is_number() ? "a number within the range of a float" : "a number");
      out.value = f;
      return true;
    }
    case FieldKind::Bool:
      if (!v.is_boolean()) return expect("true or false");
      out.value = v.boolean();
      return true;
    case FieldKind::String: {
      if (!v.is_string()) return expect("a string");
      const std::string_view text = v.str();
      // A picture is read from content/ and from nowhere else.
      if (text.rfind("svg:", 0) == 0) {
        // The path starts after the four characters of "svg:", so "svg:ui/close.svg" is tested as
        // "ui/close.svg". The stored value keeps the prefix.
        if (const std::string problem = ContentPathProblem(std::string_view(text).substr(4));
            !problem.empty()) {
          Error(w, "picture " + ShortQuote(text) + ": " + problem);
          return false;
        }
      }
      out.value = std::string(text);
      return true;
    }
    case FieldKind::Color: {
      Color c;
      if (!ParseColor(v, c)) return expect("a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB\")");
      out.value = c;
      return true;
    }
    case FieldKind::Vec2: {
      float p[2] = {0, 0};
      if (!NumberList(v, 2, 2, p)) return expect("[x, y]");
      out.value = Vec2{p[0], p[1]};
      return true;
    }
    case FieldKind::Vec3: {
      // Two numbers are enough; z then stays 0.
      float p[3] = {0, 0, 0};
      if (!NumberList(v, 2, 3, p)) return expect("[x, y, z]");
      out.value = Vec3{p[0], p[1], p[2]};
      return true;
    }
    case FieldKind::Object:
    case FieldKind::Component:
    case FieldKind::Panel: {
      // Null is a valid way to refer to nothing: `out` stays as the caller made it, and the field
      // still counts as written.
      if (v.is_null()) return true;
      if (!v.is_string()) return expect("an object reference (a name or a path)");
      const std::string ref(v.str());
      std::string error;
      const json* target = scope.Resolve(ref, error);
      if (!target) {
        Error(w, "dangling reference: " + error);
        return false;
      }
      // A plain object field only needs its target to exist; the other two also need a fitting
      // component on it.
      if (info.kind != FieldKind::Object && !Carries(*target, info)) {
        const std::string want =
            info.kind == FieldKind::Panel ? "Panel" : registry_.NameOf(info.componentType);
        Error(w, "'" + ref + "' has no " + (want.empty() ? "component of the field's type" : want));
        return false;
      }
      // Both the text and the target's number in hierarchy order are kept. In a template the
      // number is -1, and only the text tells the target.
      out.value = RefText{ref, scope.IndexOf(target)};
      return true;
    }
    case FieldKind::Template:
      if (v.is_null()) return true;
      if (!v.is_string()) return expect("a template name");
      // The names were collected before any parsing, so a template may refer to one defined later,
      // or to itself.
      if (!templateNames.count(std::string(v.str()))) {
        Error(w, "dangling reference: no template named '" + std::string(v.str()) + "'");
        return false;
      }
      out.value = TemplateName{std::string(v.str())};
      return true;
    case FieldKind::Clip:
      if (v.is_null()) return true;
      if (!v.is_string()) return expect("a clip name");
      if (!clips_.Has(std::string(v.str()))) {
        Error(w, "unknown clip '" + std::string(v.str()) + "'");
        return false;
      }
      out.value = clips_.Clip(std::string(v.str()));
      return true;
    case FieldKind::TextKey: {
      if (!v.is_string()) return expect("a text key");
      const std::string key(v.str());
      // Empty: no key, the text stays as the scene wrote it.
      if (!key.empty() && !(texts_ && texts_->Has(key))) {
        Error(w, "unknown text key " + ShortQuote(key) + " (every language's table must have it)");
        return false;
      }
      out.value = key;
      return true;
    }
    case FieldKind::Calls: {
      std::vector<CallDef> calls;
      if (!Calls(v, w, scope, calls)) return false;
      out.value = std::move(calls);
      return true;
    }
  }
  return false;
}

bool Parser::Calls(const json& v, const Where& w, const Scope& scope, std::vector<CallDef>& out) {
  // A lone object counts as a list of one. Its messages carry no index ("onClick.target"), while
  // those from an array do ("onClick[1].target").
  if (v.is_object()) {
    CallDef call;
    if (!Call(v, w, scope, call)) return false;
    out.push_back(std::move(call));
    return true;
  }
  if (!v.is_array()) {
    Error(w, "expected a call {\"target\", \"type\", \"op\", \"arg\"} or an array of them");
    return false;
  }
  // Goes on after a bad call so that the rest are checked too. Single then drops the whole list,
  // as a field with a bad call is not kept. An empty array is valid.
  bool ok = true;
  const json& items = Items(v);
  for (std::size_t i = 0; i < items.size(); ++i) {
    Where iw = w;
    iw.index = static_cast<int>(i);
    CallDef call;
    if (Call(items[i], iw, scope, call))
      out.push_back(std::move(call));
    else
      ok = false;
  }
  return ok;
}

bool Parser::Call(const json& v, const Where& w, const Scope& scope, CallDef& out) {
  Where cw = w;
  if (!v.is_object()) {
    Error(w, "expected a call {\"target\", \"type\", \"op\", \"arg\"}");
    return false;
  }
  // One pass over the keys; every button and relay binding of the scene comes through here.
  const json* targetRef = nullptr;
  const json* typeName = nullptr;
  const json* opName = nullptr;
  const json* arg = nullptr;
  for (const auto& [keyText, value] : Members(v)) {
    const std::string_view key = keyText;
    if (key == "target") {
      targetRef = &value;
    } else if (key == "type") {
      typeName = &value;
    } else if (key == "op") {
      opName = &value;
    } else if (key == "arg") {
      arg = &value;
    } else {
      // cw.part is only a view, so this string has to live until Error has used it.
      const std::string part = "." + std::string(keyText);
      cw.part = part;
      Error(cw, "unknown key of a call");
      return false;
    }
  }
  // Without a "target" the call is checked against the object holding the component, and
  // out.target is left unset. From here each step needs the one before it (target, type,
  // operation, argument), so the first problem ends the call.
  const json* target = w.self;
  if (targetRef) {
    cw.part = ".target";
    if (!targetRef->is_string()) {
      Error(cw, "expected an object reference");
      return false;
    }
    const std::string ref(targetRef->str());
    std::string error;
    target = scope.Resolve(ref, error);
    if (!target) {
      Error(cw, "dangling reference: " + error);
      return false;
    }
    out.target = RefText{ref, scope.IndexOf(target)};
  }
  cw.part = ".type";
  if (!typeName || !typeName->is_string()) {
    Error(cw, "a call needs a \"type\"");
    return false;
  }
  out.type = typeName->str();
  // Looked up with the JSON's own text, not with out.type: FindType keeps the view as a key, and
  // out.type belongs to a call that is moved or dropped later.
  const ComponentType* type = FindType(typeName->str());
  if (!type) {
    Error(cw, "unknown component type '" + out.type + "'");
    return false;
  }
  // The name must match exactly: naming a base type of the target's component is not enough here.
  if (!CarriesType(*target, out.type)) {
    Error(cw, "the target '" + NameOr(*target, "?") + "' has no " + out.type);
    return false;
  }
  cw.part = ".op";
  if (!opName || !opName->is_string()) {
    Error(cw, "a call needs an \"op\"");
    return false;
  }
  out.op = opName->str();
  const OpInfo* op = type->FindOp(out.op);
  if (!op) {
    Error(cw, "unknown operation '" + out.op + "' of '" + out.type + "'");
    return false;
  }
  cw.part = ".arg";
  // Without an "arg" this stays as made, and ConvertArg decides whether the operation can do with
  // that.
  OpArg given;
  if (arg && !ParseArgJson(*arg, given)) {
    Error(cw, "an argument is an int, a float, a bool or a string");
    return false;
  }
  if (!ConvertArg(op->arg, given, out.arg)) {
    Error(cw, out.type + "." + out.op + " takes " + ArgKindName(op->arg));
    return false;
  }
  return true;
}

const std::string kUnknownFile = "?";

}  // namespace

SceneDef ParseScene(const std::string& name, const ExpandedScene& scene, const ComponentRegistry& registry,
                    const ClipCatalog& clips, std::vector<std::string>& errors, const TextTables* texts) {
  SceneDef def;
  def.name = name;
  RefIndex sceneIndex;
  // Must be set before the first AddRoot, which gives out the numbers only when it is on.
  sceneIndex.numbered = true;
  // The whole scene is indexed before any object is parsed, so a reference may point forward to an
  // object further down.
  for (const json& o : scene.objects) sceneIndex.AddRoot(o);
  sceneIndex.SortOrder();
  Parser parser(registry, clips, texts, errors);
  for (const json& t : scene.templates) {
    const std::string tname = NameOr(t, "");
    // insert tells whether the name was new, so a repeat is reported here, once for each extra
    // template.
    if (!parser.templateNames.insert(tname).second) {
      const json* file = t.Find("$file");
      errors.push_back((file && file->is_string() ? std::string(file->str()) : std::string("?")) +
                       ": template '" + tname + "' is defined twice");
    }
  }
  auto templates = std::make_shared<TemplateSet>();
  for (const json& t : scene.templates) {
    // Each template gets an index of its own, so equal names in two templates do not clash. It is
    // not numbered and needs no SortOrder, because Scope::IndexOf answers -1 for a template
    // without looking.
    RefIndex local;
    local.AddRoot(t);
    ObjectDef object = parser.Object(t, nullptr, kUnknownFile, Scope{&local, &sceneIndex});
    templates->byName.emplace(object.name, std::move(object));
  }
  def.objects.reserve(scene.objects.size());
  for (const json& o : scene.objects)
    def.objects.push_back(parser.Object(o, nullptr, kUnknownFile, Scope{nullptr, &sceneIndex}));
  def.templates = std::move(templates);
  // Returned even when errors were found, with the bad fields missing, so the caller must look at
  // `errors` before using it.
  return def;
}

}  // namespace engine
