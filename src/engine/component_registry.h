#pragma once
// Each component type declares, once, the fields the scene content may fill and the operations that
// controls may call:
//
//   registry.Add<GameManager>("GameManager")
//       .Field("GetSE", &GameManager::GetSE)
//       .Field("stageNo", &GameManager::stageNo)
//       .Op("MenuButton", &GameManager::MenuButton)
//       .Op("ShowIn", &AdmobIn::ShowIn);  // one int, float, bool or string argument
//
// Field members may be int, float, double, bool, std::string, ObjectRef, ComponentRef<T>, Template,
// AudioClip, Color, Vec2, Vec3, std::vector<Binding> (a control's calls) and std::vector of any of these
// but the last. Operations take no argument or one; what they return is ignored. Scenes are checked
// against this table when they load.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"
#include "engine/field_value.h"
#include "engine/game_object.h"
#include "engine/text/text_key.h"

namespace engine {

class Panel;

enum class ArgKind { None, Int, Float, Bool, String };
const char* ArgKindName(ArgKind kind);

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool array = false;
  // Component and Panel kinds: the referenced type and how to find it on an object.
  std::type_index componentType = typeid(void);
  std::function<Component*(const GameObject&)> findComponent;
  std::function<bool(const Component&)> accepts;  // is the component of the referenced type
  std::function<void(Component&, const FieldValue&)> set;
  std::function<FieldValue(const Component&)> get;
};

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::uint32_t callbacks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* FindField(std::string_view field) const;
  const OpInfo* FindOp(std::string_view op) const;
};

// Converts an argument to what the operation takes (an int is accepted for a float). False when it
// does not fit.
bool ConvertArg(ArgKind want, const OpArg& given, OpArg& out);
// Reads an argument written as text ("4", "0.5", "true", "ItemKeyTrue") for the operation.
bool ParseArg(ArgKind want, std::string_view text, OpArg& out);

namespace detail {

template <class F>
struct FieldTraits;

#define POMRIT_PLAIN_FIELD(TYPE, KIND, STORED)                                   \
  template <>                                                                    \
  struct FieldTraits<TYPE> {                                                     \
    static constexpr FieldKind kind = FieldKind::KIND;                           \
    static constexpr bool array = false;                                         \
    static void Assign(TYPE& dst, const FieldValue& v) {                         \
      if (auto* p = std::get_if<STORED>(&v.value)) dst = static_cast<TYPE>(*p);  \
    }                                                                            \
    static FieldValue Value(const TYPE& src) { return FieldValue{STORED(src)}; } \
  };
POMRIT_PLAIN_FIELD(int, Int, int)
POMRIT_PLAIN_FIELD(float, Float, float)
POMRIT_PLAIN_FIELD(double, Float, float)
POMRIT_PLAIN_FIELD(bool, Bool, bool)
POMRIT_PLAIN_FIELD(std::string, String, std::string)
POMRIT_PLAIN_FIELD(ObjectRef, Object, ObjectRef)
POMRIT_PLAIN_FIELD(Template, Template, Template)
POMRIT_PLAIN_FIELD(AudioClip, Clip, AudioClip)
POMRIT_PLAIN_FIELD(Color, Color, Color)
POMRIT_PLAIN_FIELD(Vec2, Vec2, Vec2)
POMRIT_PLAIN_FIELD(Vec3, Vec3, Vec3)
POMRIT_PLAIN_FIELD(std::vector<Binding>, Calls, std::vector<Binding>)
#undef POMRIT_PLAIN_FIELD

template <>
struct FieldTraits<TextKey> {
  static constexpr FieldKind kind = FieldKind::TextKey;
  static constexpr bool array = false;
  static void Assign(TextKey& dst, const FieldValue& v) {
    if (auto* p = std::get_if<std::string>(&v.value)) dst.key = *p;
  }
  static FieldValue Value(const TextKey& src) { return FieldValue{src.key}; }
};

template <class U>
struct FieldTraits<ComponentRef<U>> {
  static constexpr FieldKind kind = std::is_same_v<U, Panel> ? FieldKind::Panel : FieldKind::Component;
  static constexpr bool array = false;
  static void Assign(ComponentRef<U>& dst, const FieldValue& v) {
    if (auto* p = std::get_if<std::weak_ptr<Component>>(&v.value)) {
      dst = ComponentRef<U>(dynamic_cast<U*>(p->lock().get()));
    }
  }
  static FieldValue Value(const ComponentRef<U>& src) {
    U* c = src.get();
    return FieldValue{c ? std::weak_ptr<Component>(c->weak_from_this()) : std::weak_ptr<Component>()};
  }
  static std::type_index Type() { return typeid(U); }
  static Component* Find(const GameObject& o) { return o.GetComponent<U>(); }
  static bool Accepts(const Component& c) { return dynamic_cast<const U*>(&c) != nullptr; }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  using Element = FieldTraits<E>;
  static constexpr FieldKind kind = Element::kind;
  static constexpr bool array = true;
  static void Assign(std::vector<E>& dst, const FieldValue& v) {
    auto* items = std::get_if<FieldArray>(&v.value);
    if (!items) return;
    dst.assign(items->size(), E{});
    for (std::size_t i = 0; i < items->size(); ++i) Element::Assign(dst[i], (*items)[i]);
  }
  static FieldValue Value(const std::vector<E>& src) {
    FieldArray items;
    items.reserve(src.size());
    for (const E& e : src) items.push_back(Element::Value(e));
    return FieldValue{std::move(items)};
  }
};

// The element traits of an array field, the traits themselves otherwise (without naming a member
// that only array traits have).
template <class Traits, bool Array = Traits::array>
struct SingleOf {
  using type = Traits;
};
template <class Traits>
struct SingleOf<Traits, true> {
  using type = typename Traits::Element;
};

template <class A>
constexpr ArgKind ArgKindOf() {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, int>)
    return ArgKind::Int;
  else if constexpr (std::is_same_v<Plain, float> || std::is_same_v<Plain, double>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<Plain, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>)
    return ArgKind::String;
  else
    static_assert(sizeof(A) == 0, "operations take no argument or one int, float, bool or string");
}

template <class A>
decltype(auto) ArgOf(const OpArg& arg) {
  using Plain = std::remove_cvref_t<A>;
  constexpr ArgKind kind = ArgKindOf<A>();
  if constexpr (kind == ArgKind::Int) {
    const int* v = std::get_if<int>(&arg);
    return v ? *v : 0;
  } else if constexpr (kind == ArgKind::Float) {
    if (const float* v = std::get_if<float>(&arg)) return static_cast<Plain>(*v);
    if (const int* v = std::get_if<int>(&arg)) return static_cast<Plain>(*v);
    return static_cast<Plain>(0);
  } else if constexpr (kind == ArgKind::Bool) {
    const bool* v = std::get_if<bool>(&arg);
    return v ? *v : false;
  } else {
    const std::string* v = std::get_if<std::string>(&arg);
    return v ? *v : std::string();
  }
}

// A field's name and kind, and for references to components what they accept; the caller adds how to
// read and write it.
template <class F>
FieldInfo FieldOfKind(std::string name) {
  using Traits = FieldTraits<F>;
  FieldInfo info;
  info.name = std::move(name);
  info.kind = Traits::kind;
  info.array = Traits::array;
  if constexpr (Traits::kind == FieldKind::Component || Traits::kind == FieldKind::Panel) {
    using Single = typename SingleOf<Traits>::type;
    info.componentType = Single::Type();
    info.findComponent = &Single::Find;
    info.accepts = &Single::Accepts;
  }
  return info;
}

}  // namespace detail

template <class T, class P>
class PartBuilder;

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    using Traits = detail::FieldTraits<F>;
    FieldInfo info = detail::FieldOfKind<F>(std::move(name));
    info.set = [member](Component& c, const FieldValue& v) { Traits::Assign(static_cast<T&>(c).*member, v); };
    info.get = [member](const Component& c) { return Traits::Value(static_cast<const T&>(c).*member); };
    type_.fields.push_back(std::move(info));
    return *this;
  }

  template <class R>
  TypeBuilder& Op(std::string name, R (T::*fn)()) {
    return AddOp(std::move(name), ArgKind::None,
                 [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class R, class A>
  TypeBuilder& Op(std::string name, R (T::*fn)(A)) {
    return AddOp(std::move(name), detail::ArgKindOf<A>(),
                 [fn](Component& c, const OpArg& arg) { (static_cast<T&>(c).*fn)(detail::ArgOf<A>(arg)); });
  }
  template <class R>
  TypeBuilder& Op(std::string name, R (T::*fn)() const) {
    return AddOp(std::move(name), ArgKind::None,
                 [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class R, class A>
  TypeBuilder& Op(std::string name, R (T::*fn)(A) const) {
    return AddOp(std::move(name), detail::ArgKindOf<A>(),
                 [fn](Component& c, const OpArg& arg) { (static_cast<T&>(c).*fn)(detail::ArgOf<A>(arg)); });
  }

  // An operation written as a free function of the component: how a module binds a name on a type it
  // does not own (a stage's game over on the shared game-over presenter).
  template <class R>
  TypeBuilder& Op(std::string name, R (*fn)(T&)) {
    return AddOp(std::move(name), ArgKind::None,
                 [fn](Component& c, const OpArg&) { fn(static_cast<T&>(c)); });
  }
  template <class R, class A>
  TypeBuilder& Op(std::string name, R (*fn)(T&, A)) {
    return AddOp(std::move(name), detail::ArgKindOf<A>(),
                 [fn](Component& c, const OpArg& arg) { fn(static_cast<T&>(c), detail::ArgOf<A>(arg)); });
  }

  // Fields and operations whose state lives in a part object that the component holds (and `get`
  // reaches), bound under the component's own name:
  //   registry.Extend<GameManager>().Part(&StagePartOf<Stage2>).Field("Stage2ImagePeguin", &Stage2::Peguin)
  template <class P>
  PartBuilder<T, P> Part(P& (*get)(T&)) {
    return PartBuilder<T, P>(type_, get);
  }

  // Takes over the fields and operations of an already registered base type.
  TypeBuilder& Base(const ComponentType& base) {
    type_.fields.insert(type_.fields.begin(), base.fields.begin(), base.fields.end());
    type_.ops.insert(type_.ops.begin(), base.ops.begin(), base.ops.end());
    return *this;
  }

 private:
  TypeBuilder& AddOp(std::string name, ArgKind arg, std::function<void(Component&, const OpArg&)> call) {
    type_.ops.push_back(OpInfo{std::move(name), arg, std::move(call)});
    return *this;
  }
  ComponentType& type_;
};

template <class T, class P>
class PartBuilder {
 public:
  PartBuilder(ComponentType& type, P& (*get)(T&)) : type_(type), get_(get) {}

  template <class F>
  PartBuilder& Field(std::string name, F P::*member) {
    using Traits = detail::FieldTraits<F>;
    FieldInfo info = detail::FieldOfKind<F>(std::move(name));
    auto* get = get_;
    info.set = [get, member](Component& c, const FieldValue& v) {
      Traits::Assign(get(static_cast<T&>(c)).*member, v);
    };
    // Reading never needs a part that was never written: the getter makes it, as a first write would.
    info.get = [get, member](const Component& c) {
      return Traits::Value(get(const_cast<T&>(static_cast<const T&>(c))).*member);
    };
    type_.fields.push_back(std::move(info));
    return *this;
  }

  template <class R>
  PartBuilder& Op(std::string name, R (P::*fn)()) {
    auto* get = get_;
    type_.ops.push_back(OpInfo{std::move(name), ArgKind::None,
                               [get, fn](Component& c, const OpArg&) { (get(static_cast<T&>(c)).*fn)(); }});
    return *this;
  }
  template <class R, class A>
  PartBuilder& Op(std::string name, R (P::*fn)(A)) {
    auto* get = get_;
    type_.ops.push_back(OpInfo{
        std::move(name), detail::ArgKindOf<A>(),
        [get, fn](Component& c, const OpArg& arg) { (get(static_cast<T&>(c)).*fn)(detail::ArgOf<A>(arg)); }});
    return *this;
  }

 private:
  ComponentType& type_;
  P& (*get_)(T&);
};

class ComponentRegistry {
 public:
  // Knows the built-in components (Image, Text, Button, Panel, PointerRelay, AudioSource) from the start.
  ComponentRegistry();
  ~ComponentRegistry();
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  // Registering a name twice replaces the earlier entry.
  template <class T>
  TypeBuilder<T> Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    ComponentType& type = Insert(std::move(name), typeid(T));
    type.create = [] { return std::make_shared<T>(); };
    type.callbacks = CallbacksOf<T>();
    return TypeBuilder<T>(type);
  }

  // Adds fields and operations to a type registered earlier (by another module): a stage binds its
  // names on the shared stage controller this way. Throws std::logic_error when T is not registered.
  template <class T>
  TypeBuilder<T> Extend() {
    return TypeBuilder<T>(Existing(typeid(T)));
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;

  // What a layer above keeps with the registry, one object of each type made on first use (the stage
  // list, the drop table that the stages fill as they register). It lives and dies with the
  // registry, like the component types, so two games in one process share nothing.
  template <class X>
  X& Context() {
    std::shared_ptr<void>& slot = context_[typeid(X)];
    if (!slot) slot = std::make_shared<X>();
    return *static_cast<X*>(slot.get());
  }
  // The object of that type, or null when nothing has made it.
  template <class X>
  const X* FindContext() const {
    const auto it = context_.find(typeid(X));
    return it == context_.end() ? nullptr : static_cast<const X*>(it->second.get());
  }
  // The registered name of a C++ type, empty when unregistered.
  std::string NameOf(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  ComponentType& Insert(std::string name, std::type_index type);
  ComponentType& Existing(std::type_index type);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, ComponentType*> byType_;
  std::map<std::type_index, std::shared_ptr<void>> context_;
};

// Registers the built-in components; the registry's constructor calls it.
void RegisterBuiltinComponents(ComponentRegistry& registry);

}  // namespace engine
