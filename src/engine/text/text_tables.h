#pragma once
// The words the player reads, one table per language: content/text/LANG.json, an object of key to text.
// Scenes and code name a key; the table of the language being played gives the words. Every key is in
// every table, so switching language can never leave a text blank.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextTables {
 public:
  // Reads every content/text/*.json. Problems (a broken file, a key one table lacks) are kept in
  // errors(); a folder without text/ gives no languages and no keys.
  static TextTables Load(const std::filesystem::path& contentDir);

  bool Has(std::string_view key) const;  // in every table
  bool HasLanguage(std::string_view language) const;
  // The words of `key` in `language`; null when either is unknown.
  const std::string* Find(std::string_view language, std::string_view key) const;
  std::vector<std::string> languages() const;
  std::vector<std::string> keys() const;
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  std::map<std::string, Table, std::less<>> tables_;
  std::vector<std::string> errors_;
};

}  // namespace engine
