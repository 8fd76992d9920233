#pragma once
// The controller's sounds as C++ names them, one per row of SoundKeys() (core/game_manager.h); scenes
// and scripts name the same sounds by their keys ("GETSE"), which stay as they are.

namespace pomrit {

enum class Sfx {
  Get,
  Miss,
  GameOver,
  Button,
  Ok,
  Clear,
  Stage3Sao,
  Stage3Azi,
  OpenKey,
  Work,
  Dageki,
  Garvix,
  Saru,
  Bomb,
  Stage11
};

}  // namespace pomrit
