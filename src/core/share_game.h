#pragma once
// Hands the phone's share sheet the game's fixed message and its web page address: the stage menu, the
// clear scene and the epilogue all share the same words.
namespace engine {
class Engine;
}

namespace pomrit {

inline constexpr const char* kShareText = "アプリ『ポムリット -脱出ゲーム-』";

void ShareGame(engine::Engine& engine);

}  // namespace pomrit
