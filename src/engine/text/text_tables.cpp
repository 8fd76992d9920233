/*
 * Loads one key-to-text table per language file and answers lookups from them. Load records each
 * problem as a message and carries on, then compares the tables with one another once all are
 * read. The lookups accept string views without building a string, because the maps use a
 * transparent comparison.
 */
#include "engine/text/text_tables.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/scene_reader.h"

namespace engine {

TextTables TextTables::Load(const std::filesystem::path& contentDir) {
  TextTables out;
  const std::filesystem::path dir = contentDir / "text";
  std::error_code ec;
  // With an error code, a missing folder is simply not a directory and nothing is thrown.
  if (!std::filesystem::is_directory(dir, ec)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the order of the error messages the same from
  // run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string language = file.stem().string();
    const std::string label = ContentLabel(contentDir, "text/" + file.filename().string());
    nlohmann::json doc;
    std::string error;
    if (!ReadJsonFile(file, label, doc, error)) {
      out.errors_.push_back(error);
      // A file that cannot be read adds no table, so its language is unknown and it is left out of
      // the missing-key comparison.
      continue;
    }
    if (!doc.is_object()) {
      out.errors_.push_back(label + ": expected an object of text keys");
      continue;
    }
    // Created before any key is read, so an empty object still counts as a language and is
    // reported for every key the others have.
    Table& table = out.tables_[language];
    for (const auto& [key, value] : doc.items()) {
      if (!value.is_string()) {
        out.errors_.push_back(label + ": key '" + key + "': expected a string");
        // The skipped key stays out of the table, so it is also reported as missing below if
        // another language has it.
        continue;
      }
      table.emplace(key, value.get<std::string>());
    }
  }
  // A key only some tables have would show nothing in the others.
  for (const auto& [language, table] : out.tables_) {
    // Every ordered pair is compared. With three languages, a key that one of them lacks is
    // reported twice, once for each table that has it.
    for (const auto& [other, otherTable] : out.tables_) {
      if (other == language) continue;
      for (const auto& [key, value] : otherTable) {
        if (!table.count(key))
          out.errors_.push_back(ContentLabel(contentDir, "text/" + language + ".json") + ": key '" + key +
                                "' is missing (text/" + other + ".json has it)");
      }
    }
  }
  return out;
}

bool TextTables::Has(std::string_view key) const {
  // Without this, an empty set of tables would pass the loop and claim to have every key.
  if (tables_.empty()) return false;
  for (const auto& [language, table] : tables_) {
    if (table.find(key) == table.end()) return false;
  }
  return true;
}

bool TextTables::HasLanguage(std::string_view language) const {
  return tables_.find(language) != tables_.end();
}

const std::string* TextTables::Find(std::string_view language, std::string_view key) const {
  const auto table = tables_.find(language);
  if (table == tables_.end()) return nullptr;
  const auto it = table->second.find(key);
  return it == table->second.end() ? nullptr : &it->second;
}

std::vector<std::string> TextTables::languages() const {
  std::vector<std::string> out;
  for (const auto& [language, table] : tables_) out.push_back(language);
  return out;
}

std::vector<std::string> TextTables::keys() const {
  std::vector<std::string> out;
  if (tables_.empty()) return out;
  // Takes the keys of the first language by name; they stand for all languages only when no key is
  // reported missing.
  for (const auto& [key, value] : tables_.begin()->second) out.push_back(key);
  return out;
}

}  // namespace engine
