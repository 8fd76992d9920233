#pragma once
// What the engine needs to know of clips: which names exist and how long each is. The engine never sees
// the sounds themselves: the game's catalog is the synthesiser's bank, handed in by whoever made the bank
// (app::GameSounds); tests may give a small table of their own.

#include <map>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipCatalog {
 public:
  virtual ~ClipCatalog() = default;
  virtual bool Has(const std::string& name) const = 0;
  // The clip of that name; an empty clip when unknown.
  virtual AudioClip Clip(const std::string& name) const = 0;
};

// A fixed table of clips.
class TableClipCatalog : public ClipCatalog {
 public:
  void Add(std::string name, double duration, bool loops = false) {
    clips_[name] = AudioClip{name, duration, loops};
  }
  bool Has(const std::string& name) const override { return clips_.count(name) != 0; }
  AudioClip Clip(const std::string& name) const override {
    auto it = clips_.find(name);
    return it == clips_.end() ? AudioClip{} : it->second;
  }

 private:
  std::map<std::string, AudioClip> clips_;
};

}  // namespace engine
