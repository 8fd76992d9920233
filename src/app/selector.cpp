/*
 * Turns a selector as written in a script into a filled Selector or an error message.
 * ParseSelector stores the raw text first, because the helpers quote it in their errors, then
 * picks one helper by prefix and moves the half-filled Selector into it. That helper sets the kind
 * and its own fields, so a caller sees either a finished selector or none.
 */
#include "app/selector.h"

#include <cctype>
#include <limits>

#include "app/numbers.h"

namespace app {
namespace {

// The casts to unsigned char matter: passing a negative char, such as a UTF-8 byte, to the cctype
// functions is undefined.
bool IsIdentifier(std::string_view s) {
  if (s.empty()) return false;
  if (!(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

SelectorParse Error(std::string message) {
  return SelectorParse{std::nullopt, std::move(message)};
}

SelectorParse ParseTagLike(Selector::Kind kind, std::string_view prefix, std::string_view rest,
                           Selector sel) {
  if (rest.empty())
    return Error("selector '" + sel.text + "' needs a tag after '" + std::string(prefix) + "'");
  sel.kind = kind;
  sel.tag = std::string(rest);
  return SelectorParse{std::move(sel), {}};
}

SelectorParse ParseField(std::string_view rest, Selector sel) {
  std::string_view member = rest;
  if (!rest.empty() && rest.back() == ']') {
    const auto open = rest.find('[');
    if (open == std::string_view::npos) return Error("selector '" + sel.text + "' has ']' without '['");
    // The length drops both brackets: "A.B[12]" has 7 characters with '[' at 3, so 7 - 3 - 2 = 2
    // characters, "12", remain.
    const auto digits = rest.substr(open + 1, rest.size() - open - 2);
    const auto index = ParseInt(digits);
    // The range is checked before the narrowing cast below, which could otherwise change a large
    // index into a different one.
    if (!index || *index < 0 || *index > std::numeric_limits<int>::max()) {
      return Error("selector '" + sel.text + "' needs a non-negative index, found '" + std::string(digits) +
                   "'");
    }
    sel.index = static_cast<int>(*index);
    member = rest.substr(0, open);
  }
  if (!SplitTypeMember(member, sel.type, sel.member)) {
    return Error("selector '" + sel.text + "' must be field:Type.Field or field:Type.Field[i]");
  }
  sel.kind = Selector::Kind::Field;
  return SelectorParse{std::move(sel), {}};
}

SelectorParse ParseButton(std::string_view rest, Selector sel) {
  std::string_view op = rest;
  if (!rest.empty() && rest.back() == ')') {
    const auto open = rest.find('(');
    if (open == std::string_view::npos) return Error("selector '" + sel.text + "' has ')' without '('");
    // Empty parentheses give an empty argument, while no parentheses leave it unset. The first '('
    // opens it and the last ')' closes it, so "T.Op(a(b))" yields "a(b)".
    sel.arg = std::string(rest.substr(open + 1, rest.size() - open - 2));
    op = rest.substr(0, open);
  }
  if (!SplitTypeMember(op, sel.type, sel.member)) {
    return Error("selector '" + sel.text + "' must be button:Type.Operation or button:Type.Operation(ARG)");
  }
  sel.kind = Selector::Kind::Button;
  return SelectorParse{std::move(sel), {}};
}

SelectorParse ParsePath(std::string_view text, Selector sel) {
  std::size_t start = 0;
  while (true) {
    const auto slash = text.find('/', start);
    const auto name =
        text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Catches a leading, doubled or trailing slash: for "A/" the second round starts at the end of
    // the text and finds an empty name.
    if (name.empty()) return Error("selector '" + sel.text + "' has an empty name in its path");
    sel.names.emplace_back(name);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  sel.kind = Selector::Kind::Path;
  return SelectorParse{std::move(sel), {}};
}

}  // namespace

// Splits at the first dot, so "A.B.C" fails because "B.C" is no identifier. The outputs are
// written only once both parts pass; on failure they keep their old values.
bool SplitTypeMember(std::string_view text, std::string& type, std::string& member) {
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) return false;
  const auto t = text.substr(0, dot);
  const auto m = text.substr(dot + 1);
  if (!IsIdentifier(t) || !IsIdentifier(m)) return false;
  type = std::string(t);
  member = std::string(m);
  return true;
}

SelectorParse ParseSelector(std::string_view text) {
  Selector sel;
  sel.text = std::string(text);
  if (text.empty()) return Error("empty selector");

  struct Prefix {
    std::string_view prefix;
    Selector::Kind kind;
  };
  static constexpr Prefix kTagLike[] = {
      {"tag:", Selector::Kind::Tag}, {"item:", Selector::Kind::Item}, {"icon:", Selector::Kind::Icon}};
  for (const auto& p : kTagLike) {
    if (text.substr(0, p.prefix.size()) == p.prefix) {
      return ParseTagLike(p.kind, p.prefix, text.substr(p.prefix.size()), std::move(sel));
    }
  }
  if (text.substr(0, 6) == "field:") return ParseField(text.substr(6), std::move(sel));
  if (text.substr(0, 7) == "button:") return ParseButton(text.substr(7), std::move(sel));
  // An unknown prefix is no error: "foo:Bar" becomes a path with the single name "foo:Bar".
  return ParsePath(text, std::move(sel));
}

}  // namespace app
