#pragma once
// Scene and prefab files as a compact tree. A file is parsed in one pass into blocks that an arena owns;
// strings without escapes point into the file's own text, so a whole scene with its prefabs costs a
// handful of allocations instead of one or more per value, and freeing it is freeing the blocks.
//
// The tree means exactly what the general JSON reader (nlohmann::json) makes of the same text: objects
// keep their keys sorted, a repeated key keeps its last value, numbers keep the same kind (unsigned,
// integer or float) and value. Any text the quick parser does not take is handed to that reader, which
// either words the error or reads it (its tree is then copied in), so both always agree.
//
// It earns its keep in the browser, where no thread reads the scenes ahead and each is parsed while the
// player waits for the scene change: a scene change with it takes about half as long as with the general
// reader alone, whose parse is several times slower (bench/json_parse_bench.cpp times both parsers).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

enum class JsonKind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

// A value of the tree. Copying copies a handle: arrays and objects share their elements.
class JsonValue {
 public:
  JsonValue() : i_(0) {}
  static JsonValue Bool(bool b);
  static JsonValue Integer(std::int64_t i);
  static JsonValue Unsigned(std::uint64_t u);
  static JsonValue Float(double d);
  // The text must outlive the value: the arena's, or static.
  static JsonValue String(std::string_view text);
  static JsonValue Array() { return Make(JsonKind::Array); }
  static JsonValue Object() { return Make(JsonKind::Object); }
  // Containers over elements that live in an arena; an object's members sorted by key, each key once.
  static JsonValue ArrayOf(JsonValue* items, std::size_t count);
  static JsonValue ObjectOf(JsonMember* members, std::size_t count);

  JsonKind kind() const { return kind_; }
  bool is_null() const { return kind_ == JsonKind::Null; }
  bool is_boolean() const { return kind_ == JsonKind::Boolean; }
  bool is_number() const {
    return kind_ == JsonKind::Integer || kind_ == JsonKind::Unsigned || kind_ == JsonKind::Float;
  }
  bool is_number_integer() const { return kind_ == JsonKind::Integer || kind_ == JsonKind::Unsigned; }
  bool is_number_unsigned() const { return kind_ == JsonKind::Unsigned; }
  bool is_number_float() const { return kind_ == JsonKind::Float; }
  bool is_string() const { return kind_ == JsonKind::String; }
  bool is_array() const { return kind_ == JsonKind::Array; }
  bool is_object() const { return kind_ == JsonKind::Object; }
  bool is_structured() const { return is_array() || is_object(); }
  // "object", "number" and the like, as the general reader names them.
  const char* type_name() const;

  bool boolean() const { return b_; }
  // Numbers of any kind, converted as the general reader converts them.
  std::int64_t AsInt64() const;
  std::uint64_t AsUint64() const;
  double AsDouble() const;
  std::string_view str() const { return {s_, size_}; }

  // Elements of an array, members (sorted by key) of an object; none for anything else.
  std::size_t size() const { return is_structured() ? size_ : 0; }
  bool empty() const { return size() == 0; }
  const JsonValue* begin() const { return is_array() ? items_ : nullptr; }
  const JsonValue* end() const { return is_array() ? items_ + size_ : nullptr; }
  JsonValue* begin() { return is_array() ? items_ : nullptr; }
  JsonValue* end() { return is_array() ? items_ + size_ : nullptr; }
  const JsonValue& operator[](std::size_t i) const { return items_[i]; }
  const JsonMember* members_begin() const;
  const JsonMember* members_end() const;
  JsonMember* members_begin();
  JsonMember* members_end();

  // The member's value, null when there is none or this is no object.
  const JsonValue* Find(std::string_view key) const;
  JsonValue* Find(std::string_view key);
  bool contains(std::string_view key) const { return Find(key) != nullptr; }

 private:
  friend class JsonBuilder;
  static JsonValue Make(JsonKind kind) {
    JsonValue v;
    v.kind_ = kind;
    return v;
  }

  JsonKind kind_ = JsonKind::Null;
  bool b_ = false;
  std::uint32_t size_ = 0;  // string bytes, array elements, object members
  std::uint32_t capacity_ = 0;
  union {
    std::int64_t i_;
    std::uint64_t u_;
    double d_;
    const char* s_;
    JsonValue* items_;
    JsonMember* members_;
  };
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

inline const JsonMember* JsonValue::members_begin() const {
  return is_object() ? members_ : nullptr;
}
inline const JsonMember* JsonValue::members_end() const {
  return is_object() ? members_ + size_ : nullptr;
}
inline JsonMember* JsonValue::members_begin() {
  return is_object() ? members_ : nullptr;
}
inline JsonMember* JsonValue::members_end() {
  return is_object() ? members_ + size_ : nullptr;
}

// Owns the blocks of one or more trees (a scene and everything it includes), and the texts they point into.
class JsonArena {
 public:
  JsonArena() = default;
  ~JsonArena();
  JsonArena(JsonArena&&) = default;
  JsonArena& operator=(JsonArena&&) = default;

  void* Allocate(std::size_t bytes);
  template <class T>
  T* AllocateArray(std::size_t count) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= 8);
    return static_cast<T*>(Allocate(count * sizeof(T)));
  }
  // A copy of `text` that lives as long as the arena.
  std::string_view Keep(std::string_view text);
  // Takes the whole text (a file's contents) over without copying it.
  std::string_view Adopt(std::string&& text);

 private:
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::vector<std::unique_ptr<std::string>> texts_;
  static constexpr std::size_t kBlockBytes = 64 << 10;
  std::vector<std::unique_ptr<std::byte[]>> large_;  // single allocations beyond a block
  std::byte* at_ = nullptr;
  std::size_t left_ = 0;
};

// Changes to a tree: what the reader does to splice includes and apply patches.
class JsonBuilder {
 public:
  explicit JsonBuilder(JsonArena& arena) : arena_(arena) {}
  // The member's value, made null first when the object has none (the key must live as long as the tree).
  JsonValue& Slot(JsonValue& object, std::string_view key);
  void Push(JsonValue& array, const JsonValue& value);
  // A copy that shares nothing mutable with `value`.
  JsonValue DeepCopy(const JsonValue& value);
  JsonValue StringCopy(std::string_view text) { return JsonValue::String(arena_.Keep(text)); }

  // The tree made from the general reader's, and back (for messages that show a value as JSON).
  JsonValue FromJson(const nlohmann::json& json);

  JsonArena& arena() { return arena_; }

 private:
  JsonArena& arena_;
};

nlohmann::json ToJson(const JsonValue& value);

// How the quick parser ended: the tree is made, the text nests deeper than `maxDepth`, or it takes
// something it does not know (not JSON, or a rare form it leaves to the general reader).
enum class QuickParse { Done, TooDeep, NotTaken };

// Parses `text` (which must live as long as the arena, see JsonArena::Adopt) with the quick parser only.
QuickParse ParseJsonQuickly(std::string_view text, int maxDepth, JsonArena& arena, JsonValue& out);

}  // namespace engine
