/*
 * Builds and reads JSON trees whose arrays, objects and copied strings live in an arena instead of
 * separate heap objects. ParseJsonQuickly runs a one-pass parser that gathers children on
 * per-thread scratch stacks and copies each finished container into the arena at its exact size.
 * JsonBuilder edits such trees or converts them from nlohmann::json, and ToJson converts back.
 * Object members stay sorted by key bytes without repeats, which the parser sets up and Slot
 * relies on. Values point into the arena, and unescaped strings into the parsed text, so both must
 * outlive the tree.
 */
#include "engine/content/json_tree.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {

JsonValue JsonValue::Bool(bool b) {
  JsonValue v = Make(JsonKind::Boolean);
  v.b_ = b;
  return v;
}
JsonValue JsonValue::Integer(std::int64_t i) {
  JsonValue v = Make(JsonKind::Integer);
  v.i_ = i;
  return v;
}
JsonValue JsonValue::Unsigned(std::uint64_t u) {
  JsonValue v = Make(JsonKind::Unsigned);
  v.u_ = u;
  return v;
}
JsonValue JsonValue::Float(double d) {
  JsonValue v = Make(JsonKind::Float);
  v.d_ = d;
  return v;
}
JsonValue JsonValue::String(std::string_view text) {
  JsonValue v = Make(JsonKind::String);
  // Only the pointer is kept, so the characters must outlive the value.
  v.s_ = text.data();
  v.size_ = static_cast<std::uint32_t>(text.size());
  return v;
}

JsonValue JsonValue::ArrayOf(JsonValue* items, std::size_t count) {
  JsonValue v = Make(JsonKind::Array);
  v.items_ = items;
  // Capacity equals size, so the first Push onto this array moves it to a larger block instead of
  // writing past this one.
  v.size_ = v.capacity_ = static_cast<std::uint32_t>(count);
  return v;
}
JsonValue JsonValue::ObjectOf(JsonMember* members, std::size_t count) {
  JsonValue v = Make(JsonKind::Object);
  v.members_ = members;
  v.size_ = v.capacity_ = static_cast<std::uint32_t>(count);
  return v;
}

const char* JsonValue::type_name() const {
  switch (kind_) {
    case JsonKind::Null:
      return "null";
    case JsonKind::Boolean:
      return "boolean";
    case JsonKind::Integer:
    case JsonKind::Unsigned:
    case JsonKind::Float:
      return "number";
    case JsonKind::String:
      return "string";
    case JsonKind::Array:
      return "array";
    case JsonKind::Object:
      return "object";
  }
  return "null";
}

std::int64_t JsonValue::AsInt64() const {
  switch (kind_) {
    case JsonKind::Integer:
      return i_;
    case JsonKind::Unsigned:
      // An unsigned value above the int64 range wraps: 18446744073709551615 reads as -1. Callers
      // that care must look at the kind first.
      return static_cast<std::int64_t>(u_);
    case JsonKind::Float:
      // Drops the fraction, so 2.9 reads as 2.
      return static_cast<std::int64_t>(d_);
    default:
      return 0;
  }
}

std::uint64_t JsonValue::AsUint64() const {
  switch (kind_) {
    case JsonKind::Integer:
      // A negative integer wraps the other way: -1 reads as 18446744073709551615.
      return static_cast<std::uint64_t>(i_);
    case JsonKind::Unsigned:
      return u_;
    case JsonKind::Float:
      return static_cast<std::uint64_t>(d_);
    default:
      return 0;
  }
}

double JsonValue::AsDouble() const {
  switch (kind_) {
    case JsonKind::Integer:
      // Integers beyond 2^53 may be rounded, since a double has 53 bits of precision.
      return static_cast<double>(i_);
    case JsonKind::Unsigned:
      return static_cast<double>(u_);
    case JsonKind::Float:
      return d_;
    default:
      return 0;
  }
}

// The pointer leads into the member block. A later Slot on the same object can shift the members
// or move them to a new block, so look the key up again after adding one.
const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!is_object()) return nullptr;
  // Objects are small (a handful of keys): a straight look is quicker than a search.
  for (std::uint32_t i = 0; i < size_; ++i) {
    if (members_[i].key == key) return &members_[i].value;
  }
  return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
  // Casting const away is allowed because this overload is called on a value that is not const.
  return const_cast<JsonValue*>(static_cast<const JsonValue&>(*this).Find(key));
}

namespace {

// Blocks that arenas are done with, kept for the next scene's. Fresh memory from the system costs a page
// fault on first touch, a good part of reading a scene; a handful of blocks holds the largest scene with
// its prefabs. Shared by the game's thread and the one that reads scenes ahead.
class BlockPool {
 public:
  static constexpr std::size_t kKept = 16;

  // A pooled block is handed out without comparing its size with bytes, so callers must ask for
  // one common size; Allocate passes kBlockBytes here and keeps larger blocks out of the pool.
  std::unique_ptr<std::byte[]> Take(std::size_t bytes) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!free_.empty()) {
        std::unique_ptr<std::byte[]> block = std::move(free_.back());
        free_.pop_back();
        return block;
      }
    }
    return std::unique_ptr<std::byte[]>(new std::byte[bytes]);  // left uninitialised
  }
  void Give(std::vector<std::unique_ptr<std::byte[]>>& blocks) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& block : blocks) {
      // Blocks beyond the limit stay in the caller's vector and are freed along with it.
      if (free_.size() == kKept) break;
      free_.push_back(std::move(block));
    }
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<std::byte[]>> free_;
};

BlockPool& Pool() {
  // Made on first use; the language makes that initialisation safe when two threads arrive
  // together.
  static BlockPool pool;
  return pool;
}

}  // namespace

JsonArena::~JsonArena() {
  // Only the equal-sized blocks go back. Those in large_ have sizes of their own, which Take could
  // not tell apart. Once a block is back, another arena may overwrite it, so no value may outlive
  // its arena.
  if (!blocks_.empty()) Pool().Give(blocks_);
}

void* JsonArena::Allocate(std::size_t bytes) {
  // Rounds up to a multiple of 8, so that the next piece starts aligned: 13 becomes 20 with the 7
  // added, then 16 once the low bits are cleared.
  bytes = (bytes + 7) & ~std::size_t{7};
  if (bytes > kBlockBytes) {
    // An oversized piece gets its own allocation and leaves the current block in place for later
    // small ones.
    large_.emplace_back(new std::byte[bytes]);
    return large_.back().get();
  }
  // The unused tail of the current block is given up here; the block itself stays in blocks_
  // because earlier values point into it.
  if (bytes > left_) {
    blocks_.push_back(Pool().Take(kBlockBytes));
    at_ = blocks_.back().get();
    left_ = kBlockBytes;
  }
  void* out = at_;
  at_ += bytes;
  left_ -= bytes;
  return out;
}

std::string_view JsonArena::Keep(std::string_view text) {
  if (text.empty()) return {};
  char* copy = static_cast<char*>(Allocate(text.size()));
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

std::string_view JsonArena::Adopt(std::string&& text) {
  // The string sits behind its own pointer because a short one keeps its characters inside the
  // string object: if texts_ held strings directly, growing it would move them and break the
  // views.
  texts_.push_back(std::make_unique<std::string>(std::move(text)));
  return *texts_.back();
}

// Finds the key's value or inserts a null one at its sorted place. The value must be an object or
// null, the key is stored as a view without a copy, and the returned reference holds only until
// the next insertion into this object.
JsonValue& JsonBuilder::Slot(JsonValue& object, std::string_view key) {
  if (object.is_null()) object = JsonValue::Object();
  JsonMember* begin = object.members_;
  JsonMember* end = begin + object.size_;
  JsonMember* at = std::lower_bound(begin, end, key,
                                    [](const JsonMember& m, std::string_view k) { return m.key < k; });
  if (at != end && at->key == key) return at->value;
  // Kept as an index because growing replaces the block that at points into.
  const std::size_t index = static_cast<std::size_t>(at - begin);
  if (object.size_ == object.capacity_) {
    // Capacity goes 4, 8, 16 and so on. The old block is not reclaimed until the arena ends, so
    // repeated growth costs arena space.
    const std::uint32_t capacity = std::max<std::uint32_t>(4, object.capacity_ * 2);
    JsonMember* grown = arena_.AllocateArray<JsonMember>(capacity);
    std::copy(begin, end, grown);
    object.members_ = grown;
    object.capacity_ = capacity;
  }
  JsonMember* members = object.members_;
  // Shifts the tail right by one, from the back because the ranges overlap. Adding b to a, c gives
  // index 1: c moves from place 1 to 2, and b takes place 1.
  std::copy_backward(members + index, members + object.size_, members + object.size_ + 1);
  members[index] = JsonMember{key, JsonValue()};
  ++object.size_;
  return members[index].value;
}

// The target must already be an array; unlike Slot, this does not convert a null.
void JsonBuilder::Push(JsonValue& array, const JsonValue& value) {
  if (array.size_ == array.capacity_) {
    const std::uint32_t capacity = std::max<std::uint32_t>(4, array.capacity_ * 2);
    JsonValue* grown = arena_.AllocateArray<JsonValue>(capacity);
    // The old block stays alive in the arena, so value may refer to an element of this same array
    // even while it grows.
    std::copy(array.items_, array.items_ + array.size_, grown);
    array.items_ = grown;
    array.capacity_ = capacity;
  }
  array.items_[array.size_++] = value;
}

JsonValue JsonBuilder::DeepCopy(const JsonValue& value) {
  // Starts with the source's pointers; containers then get blocks of their own, so adding to the
  // copy leaves the source alone. String text and keys are still shared, so the memory behind them
  // must outlive the copy too.
  JsonValue out = value;
  if (value.is_array()) {
    out.items_ = arena_.AllocateArray<JsonValue>(value.size_);
    out.capacity_ = value.size_;
    for (std::uint32_t i = 0; i < value.size_; ++i) out.items_[i] = DeepCopy(value.items_[i]);
  } else if (value.is_object()) {
    out.members_ = arena_.AllocateArray<JsonMember>(value.size_);
    out.capacity_ = value.size_;
    for (std::uint32_t i = 0; i < value.size_; ++i)
      out.members_[i] = JsonMember{value.members_[i].key, DeepCopy(value.members_[i].value)};
  }
  return out;
}

JsonValue JsonBuilder::FromJson(const nlohmann::json& json) {
  using Type = nlohmann::json::value_t;
  switch (json.type()) {
    case Type::boolean:
      return JsonValue::Bool(json.get<bool>());
    case Type::number_integer:
      return JsonValue::Integer(json.get<std::int64_t>());
    case Type::number_unsigned:
      return JsonValue::Unsigned(json.get<std::uint64_t>());
    case Type::number_float:
      return JsonValue::Float(json.get<double>());
    case Type::string:
      return StringCopy(json.get_ref<const std::string&>());
    case Type::array: {
      JsonValue out = JsonValue::Array();
      const auto& items = json.get_ref<const nlohmann::json::array_t&>();
      // The size is known beforehand, so one exact block is enough and nothing has to grow.
      out.items_ = arena_.AllocateArray<JsonValue>(items.size());
      out.size_ = out.capacity_ = static_cast<std::uint32_t>(items.size());
      for (std::size_t i = 0; i < items.size(); ++i) out.items_[i] = FromJson(items[i]);
      return out;
    }
    case Type::object: {
      // The general reader's objects are sorted by key already.
      JsonValue out = JsonValue::Object();
      const auto& members = json.get_ref<const nlohmann::json::object_t&>();
      out.members_ = arena_.AllocateArray<JsonMember>(members.size());
      out.size_ = out.capacity_ = static_cast<std::uint32_t>(members.size());
      std::size_t i = 0;
      for (const auto& [key, value] : members) out.members_[i++] = JsonMember{arena_.Keep(key), FromJson(value)};
      return out;
    }
    default:
      // Null ends here, and so do the library's kinds without a JSON counterpart, such as binary.
      return JsonValue();
  }
}

nlohmann::json ToJson(const JsonValue& value) {
  switch (value.kind()) {
    case JsonKind::Null:
      return nullptr;
    case JsonKind::Boolean:
      return value.boolean();
    case JsonKind::Integer:
      return value.AsInt64();
    case JsonKind::Unsigned:
      return value.AsUint64();
    case JsonKind::Float:
      return value.AsDouble();
    case JsonKind::String:
      return std::string(value.str());
    case JsonKind::Array: {
      // Started as an explicit array: a default json is null, and an empty array would come back
      // as null. The object case below does the same.
      nlohmann::json out = nlohmann::json::array();
      for (const JsonValue& item : value) out.push_back(ToJson(item));
      return out;
    }
    case JsonKind::Object: {
      nlohmann::json out = nlohmann::json::object();
      for (const JsonMember* m = value.members_begin(); m != value.members_end(); ++m)
        out[std::string(m->key)] = ToJson(m->value);
      return out;
    }
  }
  return nullptr;
}

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Compares directly instead of calling isdigit, which depends on the locale and must not be given
// a negative char.
bool Digit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes one code point in one to four bytes; U+20AC becomes E2 82 AC. It does not check the code
// point, so String turns lone surrogates away before calling.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The order of keys (as bytes), deciding on the first byte where it can: keys mostly differ there.
bool KeyBefore(std::string_view a, std::string_view b) {
  // The casts match string_view's own order, which compares char as unsigned. With a signed char,
  // byte 0xC3 would sort before 'a', and the binary search in Slot would miss keys.
  if (!a.empty() && !b.empty() && a[0] != b[0])
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
  return a < b;
}

// Elements and members wait here until their container closes and gets a block of exactly their number.
// One set per thread: the read-ahead thread parses while the game may load a scene itself.
struct Scratch {
  // Used as a stack shared by nested arrays: an inner one works above the outer one's elements and
  // cuts back to its own base when it closes.
  std::vector<JsonValue> values;
  std::vector<JsonMember> members;
  // Escaped strings are decoded here before Keep copies them into the arena.
  std::string text;
};

// Recursive descent over the bytes from p_ to end_, where a method that succeeds leaves p_ just
// past what it read. A failure ends the whole parse, so p_ and the scratch stacks need no
// restoring on the way out. NotTaken stands for malformed text and also for numbers that
// SlowNumber declines.
class QuickParser {
 public:
  QuickParser(std::string_view text, int maxDepth, JsonArena& arena, Scratch& scratch)
      : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), arena_(arena), scratch_(scratch) {}

  QuickParse Parse(JsonValue& out) {
    // A parse that failed earlier on this thread returned without cutting the stacks back.
    scratch_.values.clear();
    scratch_.members.clear();
    // Depth counts open containers: with maxDepth 1, [1] is read and [[1]] gives TooDeep.
    const QuickParse result = Value(out, 0);
    if (result != QuickParse::Done) return result;
    SkipSpace();
    // Anything but white space after the value refuses the whole text.
    return p_ == end_ ? QuickParse::Done : QuickParse::NotTaken;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(std::string_view word) {
    // The length is checked first because the text need not end in a zero byte.
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
      return false;
    p_ += word.size();
    return true;
  }

  QuickParse Value(JsonValue& out, int depth) {
    SkipSpace();
    if (p_ == end_) return QuickParse::NotTaken;
    switch (*p_) {
      case '{':
        return ObjectValue(out, depth + 1);
      case '[':
        return ArrayValue(out, depth + 1);
      case '"': {
        std::string_view text;
        if (!String(text)) return QuickParse::NotTaken;
        out = JsonValue::String(text);
        return QuickParse::Done;
      }
      case 't':
        // Set before the word is checked, so out means something only together with Done.
        out = JsonValue::Bool(true);
        return Literal("true") ? QuickParse::Done : QuickParse::NotTaken;
      case 'f':
        out = JsonValue::Bool(false);
        return Literal("false") ? QuickParse::Done : QuickParse::NotTaken;
      case 'n':
        out = JsonValue();
        return Literal("null") ? QuickParse::Done : QuickParse::NotTaken;
      default:
        return Number(out) ? QuickParse::Done : QuickParse::NotTaken;
    }
  }

  QuickParse ArrayValue(JsonValue& out, int depth) {
    if (depth > maxDepth_) return QuickParse::TooDeep;
    ++p_;
    // For [1,[2,3],4] the inner array starts at base 1, copies 2 and 3 out, cuts the stack back to
    // one element and returns; the outer loop then pushes it as its second element.
    const std::size_t base = scratch_.values.size();
    SkipSpace();
    // Handled apart because the loop below insists on a value. That also refuses [1,], where Value
    // meets the bracket after the comma.
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      out = JsonValue::Array();
      return QuickParse::Done;
    }
    for (;;) {
      // A local rather than a place on the stack: parsing a nested array pushes onto the same
      // vector, which may move its elements.
      JsonValue item;
      if (const QuickParse r = Value(item, depth); r != QuickParse::Done) return r;
      scratch_.values.push_back(item);
      SkipSpace();
      if (p_ == end_) return QuickParse::NotTaken;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != ']') return QuickParse::NotTaken;
      ++p_;
      break;
    }
    const std::size_t count = scratch_.values.size() - base;
    JsonValue* items = arena_.AllocateArray<JsonValue>(count);
    std::copy(scratch_.values.begin() + static_cast<std::ptrdiff_t>(base), scratch_.values.end(), items);
    scratch_.values.resize(base);
    out = JsonValue::ArrayOf(items, count);
    return QuickParse::Done;
  }

  QuickParse ObjectValue(JsonValue& out, int depth) {
    if (depth > maxDepth_) return QuickParse::TooDeep;
    ++p_;
    const std::size_t base = scratch_.members.size();
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      out = JsonValue::Object();
      return QuickParse::Done;
    }
    for (;;) {
      SkipSpace();
      std::string_view key;
      // A comma must be followed by another quoted key, so {"a":1,} is refused here.
      if (p_ == end_ || *p_ != '"' || !String(key)) return QuickParse::NotTaken;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return QuickParse::NotTaken;
      ++p_;
      JsonValue value;
      if (const QuickParse r = Value(value, depth); r != QuickParse::Done) return r;
      scratch_.members.push_back(JsonMember{key, value});
      SkipSpace();
      if (p_ == end_) return QuickParse::NotTaken;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != '}') return QuickParse::NotTaken;
      ++p_;
      break;
    }
    // Taken only now, since pushes made while reading the values may have moved the vector's
    // storage.
    JsonMember* first = scratch_.members.data() + base;
    JsonMember* last = scratch_.members.data() + scratch_.members.size();
    // Sorted by key, a repeated key keeping its last value: a stable sort, then the last of each run.
    const auto byKey = [](const JsonMember& a, const JsonMember& b) { return KeyBefore(a.key, b.key); };
    // Insertion sort for small objects. KeyBefore is false for equal keys, so they keep their
    // order in the text, as with the stable sort below; choosing the last of a run depends on
    // that.
    if (last - first <= 16) {
      for (JsonMember* i = first + 1; i < last; ++i) {
        JsonMember m = *i;
        JsonMember* j = i;
        for (; j > first && KeyBefore(m.key, (j - 1)->key); --j) *j = *(j - 1);
        *j = m;
      }
    } else {
      std::stable_sort(first, last, byKey);
    }
    std::size_t count = 0;
    for (JsonMember* i = first; i < last; ++i) {
      // Skips a member when the next has the same key. {"b":1,"a":2,"b":3} sorts to a:2, b:1, b:3;
      // b:1 is dropped and count ends at 2. Writing in place works because count never passes i.
      if (i + 1 < last && (i + 1)->key == i->key) continue;
      first[count++] = *i;
    }
    JsonMember* members = arena_.AllocateArray<JsonMember>(count);
    std::copy(first, first + count, members);
    scratch_.members.resize(base);
    out = JsonValue::ObjectOf(members, count);
    return QuickParse::Done;
  }

  // One well-formed UTF-8 character at p_, as the general reader accepts them.
  bool Utf8() {
    const auto at = [&](std::ptrdiff_t k, unsigned lo, unsigned hi) {
      // Makes a character cut off by the end of the text fail instead of reading past it.
      if (end_ - p_ <= k) return false;
      const auto c = static_cast<unsigned char>(p_[k]);
      return c >= lo && c <= hi;
    };
    // The tighter ranges for the second byte refuse overlong forms after E0 and F0, surrogates
    // after ED and code points above U+10FFFF after F4. C0, C1, stray continuation bytes and F5
    // upward match no branch and keep length 0.
    const auto c = static_cast<unsigned char>(*p_);
    std::ptrdiff_t length = 0;
    if (c >= 0xC2 && c <= 0xDF)
      length = at(1, 0x80, 0xBF) ? 2 : 0;
    else if (c == 0xE0)
      length = at(1, 0xA0, 0xBF) && at(2, 0x80, 0xBF) ? 3 : 0;
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
      length = at(1, 0x80, 0xBF) && at(2, 0x80, 0xBF) ? 3 : 0;
    else if (c == 0xED)
      length = at(1, 0x80, 0x9F) && at(2, 0x80, 0xBF) ? 3 : 0;
    else if (c == 0xF0)
      length = at(1, 0x90, 0xBF) && at(2, 0x80, 0xBF) && at(3, 0x80, 0xBF) ? 4 : 0;
    else if (c >= 0xF1 && c <= 0xF3)
      length = at(1, 0x80, 0xBF) && at(2, 0x80, 0xBF) && at(3, 0x80, 0xBF) ? 4 : 0;
    else if (c == 0xF4)
      length = at(1, 0x80, 0x8F) && at(2, 0x80, 0xBF) && at(3, 0x80, 0xBF) ? 4 : 0;
    p_ += length;
    return length != 0;
  }

  bool Hex4(std::uint32_t& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = HexValue(p_[i]);
      if (h < 0) return false;
      out = out * 16 + static_cast<std::uint32_t>(h);
    }
    // Moves on only when all four digits were good; "00e9" gives 0xE9.
    p_ += 4;
    return true;
  }

  // A string at p_ (its opening quote). Without escapes it stays in the file's text.
  bool String(std::string_view& out) {
    ++p_;
    const char* start = p_;
    while (p_ != end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        return true;
      }
      // From the first escape on, the text differs from the file's, so the second loop builds a
      // decoded copy.
      if (c == '\\') break;
      // JSON wants control characters escaped inside strings, so a raw line break is refused.
      if (c < 0x20) return false;
      if (c < 0x80)
        ++p_;
      else if (!Utf8())
        return false;
    }
    if (p_ == end_) return false;
    std::string& text = scratch_.text;
    // Takes over what the first loop has already checked. p_ still stands on the backslash, which
    // the second loop reads.
    text.assign(start, p_);
    while (p_ != end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        // The copy is needed because the next escaped string overwrites the scratch text.
        out = arena_.Keep(text);
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        const char* from = p_;
        if (!Utf8()) return false;
        text.append(from, p_);
        continue;
      }
      if (c != '\\') {
        text += static_cast<char>(c);
        ++p_;
        continue;
      }
      if (++p_ == end_) return false;
      const char e = *p_++;
      switch (e) {
        case '"':
        case '\\':
        case '/':
          text += e;
          break;
        case 'b':
          text += '\b';
          break;
        case 'f':
          text += '\f';
          break;
        case 'n':
          text += '\n';
          break;
        case 'r':
          text += '\r';
          break;
        case 't':
          text += '\t';
          break;
        case 'u': {
          std::uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(text, cp);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  bool Number(JsonValue& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !Digit(*p_)) return false;
    std::uint64_t mantissa = 0;
    int digits = 0;       // of the mantissa, leading zeros of the integer part aside
    int fraction = 0;     // digits after the point
    // A leading zero stands alone: for 01 this reads 0 and leaves the 1, which the caller then
    // refuses.
    if (*p_ == '0') {
      ++p_;
    } else {
      for (; p_ != end_ && Digit(*p_); ++p_, ++digits) {
        // Nineteen digits still fit 64 bits. Further ones are counted but not added, and the count
        // sends the number to SlowNumber.
        if (digits < 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p_ - '0');
      }
    }
    bool isFloat = false;
    if (p_ != end_ && *p_ == '.') {
      isFloat = true;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      for (; p_ != end_ && Digit(*p_); ++p_, ++fraction) {
        if (digits + fraction < 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p_ - '0');
      }
    }
    int exponent = 0;
    bool bigExponent = false;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      isFloat = true;
      ++p_;
      bool minus = false;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) minus = *p_++ == '-';
      if (p_ == end_ || !Digit(*p_)) return false;
      for (; p_ != end_ && Digit(*p_); ++p_) {
        // Stops adding once the exponent has reached 10000, so that the int cannot overflow
        // however many digits follow.
        if (exponent < 10000) exponent = exponent * 10 + (*p_ - '0');
        else bigExponent = true;
      }
      if (minus) exponent = -exponent;
    }
    // Eighteen digits fit an int64 with either sign, so the negation cannot overflow. 7 becomes
    // Unsigned and -7 Integer.
    if (!isFloat && digits <= 18) {
      out = negative ? JsonValue::Integer(-static_cast<std::int64_t>(mantissa)) : JsonValue::Unsigned(mantissa);
      return true;
    }
    // A mantissa and a power of ten that a double both holds exactly: one correctly rounded operation,
    // which is what reading the text as a double gives too.
    const int scale = exponent - fraction;
    if (isFloat && !bigExponent && digits + fraction <= 15 && scale >= -22 && scale <= 22) {
      double d = static_cast<double>(mantissa);
      // -12.75 has mantissa 1275 and scale -2, giving 1275 / 100. Dividing matters, because 0.01
      // has no exact double while 100 has.
      d = scale < 0 ? d / kExactPowers[-scale] : d * kExactPowers[scale];
      // The sign goes on last, so -0.0 keeps its negative zero.
      out = JsonValue::Float(negative ? -d : d);
      return true;
    }
    // The copy gives the C conversion functions the terminating zero they need.
    return SlowNumber(std::string(start, p_), negative, isFloat, out);
  }

  // Long integers and the rarer floats, converted exactly as the general reader converts them.
  static bool SlowNumber(const std::string& token, bool negative, bool isFloat, JsonValue& out) {
    char* end = nullptr;
    if (!isFloat) {
      // Cleared first because strtoll and strtoull set errno on overflow but do not reset it on
      // success.
      errno = 0;
      if (negative) {
        const long long x = std::strtoll(token.c_str(), &end, 10);
        if (errno == 0) {
          out = JsonValue::Integer(x);
          return true;
        }
      } else {
        const unsigned long long x = std::strtoull(token.c_str(), &end, 10);
        // An integer too large for 64 bits falls through and becomes a Float: 18446744073709551615
        // stays Unsigned, while 18446744073709551616 does not.
        if (errno == 0) {
          out = JsonValue::Unsigned(x);
          return true;
        }
      }
    }
    // That reader writes the locale's decimal point into the text; under another locale, let it read.
    if (*std::localeconv()->decimal_point != '.') return false;
    const double d = std::strtod(token.c_str(), &end);
    if (!std::isfinite(d)) return false;  // the general reader words the overflow
    out = JsonValue::Float(d);
    return true;
  }

  // The next unread byte; compare it with end_ before reading through it.
  const char* p_;
  const char* end_;
  int maxDepth_;
  JsonArena& arena_;
  Scratch& scratch_;
};

}  // namespace

QuickParse ParseJsonQuickly(std::string_view text, int maxDepth, JsonArena& arena, JsonValue& out) {
  // Kept between calls, so later parses on the same thread reuse the memory it has grown to.
  thread_local Scratch scratch;
  return QuickParser(text, maxDepth, arena, scratch).Parse(out);
}

}  // namespace engine
