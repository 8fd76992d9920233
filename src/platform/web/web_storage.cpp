/*
 * Keeps each settings file as one localStorage entry and reconciles it with what other tabs write.
 * known_ is the text this page last read, wrote or heard; Replace reads the entry again before
 * writing and merges when it differs from known_. A merge that changed the caller's values waits
 * in merged_ until TakeMerged collects it, while HeardOtherTab returns its merge directly.
 */
#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/store/settings_merge.h"

// Each answers with a code letter and its text: "T" and the stored text, "M" when nothing is stored,
// "E" and the browser's reason when it refused.
EM_JS(char*, pomrit_local_read, (const char* key), {
  var answer;
  try {
    // Even touching window.localStorage can throw where the browser blocks it, so the access
    // stands inside the try.
    var text = window.localStorage.getItem(UTF8ToString(key));
    answer = text === null ? "M" : "T" + text;
  } catch (e) {
    answer = "E" + (e && e.name ? e.name + ": " + e.message : String(e));
  }
  var size = lengthBytesUTF8(answer) + 1;
  var copy = _malloc(size);
  stringToUTF8(answer, copy, size);
  return copy;
});

EM_JS(char*, pomrit_local_write, (const char* key, const char* text), {
  var answer = "T";
  try {
    // Tests the pointer, not the text: null removes the entry, while an empty string has an
    // address and is stored.
    if (text) window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    else window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
    answer = "E" + (e && e.name ? e.name + ": " + e.message : String(e));
  }
  var size = lengthBytesUTF8(answer) + 1;
  var copy = _malloc(size);
  stringToUTF8(answer, copy, size);
  return copy;
});

namespace web {
namespace {

class TabLock : public engine::FolderLock {
 public:
  // Tabs do not shut each other out; the merging in Replace deals with several writers.
  State state() const override { return State::Held; }
};

struct Answer {
  char code = 'E';
  std::string text;
};

// Takes ownership of the buffer the JavaScript allocated and frees it on return. A stored empty
// text comes as "T" alone and gives code 'T' with empty text; a null or empty answer keeps the
// default 'E'.
Answer Take(char* raw) {
  std::unique_ptr<char, decltype(&std::free)> owned(raw, &std::free);
  Answer answer;
  if (raw && *raw) {
    answer.code = raw[0];
    answer.text = raw + 1;
  }
  return answer;
}

Answer ReadKey(const std::string& key) {
  return Take(pomrit_local_read(key.c_str()));
}

Answer WriteKey(const std::string& key, const char* text) {
  return Take(pomrit_local_write(key.c_str(), text));
}

std::string Refused(const Answer& answer) {
  return "the browser refuses this page its storage (" + answer.text + ")";
}

}  // namespace

WebStorage::WebStorage(std::vector<std::string> growing) : growing_(std::move(growing)) {}

// Folder and extension drop out: "a/settings.json" becomes "pomrit.settings", so files with the
// same stem share an entry.
std::string WebStorage::KeyOf(const std::filesystem::path& file) {
  return "pomrit." + file.stem().string();
}

std::unique_ptr<engine::FolderLock> WebStorage::LockFolder(const std::filesystem::path&) {
  return std::make_unique<TabLock>();
}

engine::ReadOutcome WebStorage::Read(const std::filesystem::path& file, std::size_t maxBytes) {
  const Answer answer = ReadKey(KeyOf(file));
  engine::ReadOutcome outcome;
  if (answer.code == 'E') {
    // Unknown, not lost: play starts from the defaults, and a later write merges whatever is stored.
    known_.reset();
    return outcome;
  }
  // Nothing stored is known as an empty string, unlike the unset known_ after a refusal. If
  // another tab then writes, its text differs from "" and Replace merges it.
  known_ = answer.code == 'T' ? answer.text : std::string();
  outcome.exists = answer.code == 'T';
  outcome.contents = answer.text;
  if (outcome.contents.size() > maxBytes) outcome.error = "is larger than any settings file";
  return outcome;
}

std::string WebStorage::Replace(const std::filesystem::path& file, std::string_view contents) {
  const std::string key = KeyOf(file);
  const Answer stored = ReadKey(key);
  if (stored.code == 'E') return Refused(stored);
  std::string text(contents);
  if (stored.code == 'T' && (!known_ || stored.text != *known_)) {
    // Written by someone this page has not heard: merged, never overwritten by less.
    const engine::ParsedSettings theirs = engine::ParseSettingsText(stored.text);
    const engine::ParsedSettings ours = engine::ParseSettingsText(text);
    if (theirs.error.empty() && ours.error.empty()) {
      // The later writer goes second: this page here, the other tab in HeardOtherTab.
      engine::SettingsValues merged = engine::MergeSettings(theirs.values, ours.values, growing_);
      // When the merge equals our own values the caller has nothing to take in, so its text is
      // written unchanged.
      if (merged != ours.values) {
        text = engine::FormatSettingsText(merged);
        merged_ = std::move(merged);
      }
    }
  }
  const Answer written = WriteKey(key, text.c_str());
  if (written.code == 'E') return Refused(written);
  // Set only after the write succeeded, so a refused write leaves the comparison for the next
  // Replace as it was.
  known_ = text;
  return {};
}

engine::Storage::SetAsideOutcome WebStorage::SetAside(const std::filesystem::path& file) {
  SetAsideOutcome outcome;
  const std::string key = KeyOf(file);
  const Answer stored = ReadKey(key);
  if (stored.code == 'E') {
    outcome.error = stored.text;
    return outcome;
  }
  if (stored.code == 'M') {
    outcome.result = SetAsideOutcome::Result::Gone;
    return outcome;
  }
  // Takes the first free name: with ".bad-1" in use, the text goes to ".bad-2". A key that cannot
  // be read counts as in use.
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = key + ".bad-" + std::to_string(n);
    const Answer taken = ReadKey(aside);
    if (taken.code != 'M') continue;
    Answer written = WriteKey(aside, stored.text.c_str());
    // The original goes only once its copy is stored, so a refusal at either step loses nothing.
    if (written.code == 'T') written = WriteKey(key, nullptr);
    if (written.code == 'E') {
      outcome.error = written.text;
      return outcome;
    }
    known_ = std::string();
    outcome.result = SetAsideOutcome::Result::Moved;
    outcome.aside = aside;
    return outcome;
  }
  outcome.error = "no free key to keep it under";
  return outcome;
}

engine::SettingsValues WebStorage::HeardOtherTab(const std::filesystem::path&, const std::string& text,
                                                 const engine::SettingsValues& ours) {
  const engine::ParsedSettings theirs = engine::ParseSettingsText(text);
  if (!theirs.error.empty()) return ours;  // half a write, or not ours: the next one will come whole
  // Marks the other tab's text as seen, so the next Replace does not merge it again.
  known_ = text;
  return engine::MergeSettings(ours, theirs.values, growing_);
}

std::optional<engine::SettingsValues> WebStorage::TakeMerged() {
  return std::exchange(merged_, std::nullopt);
}

}  // namespace web
