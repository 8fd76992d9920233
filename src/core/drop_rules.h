#pragma once
// Which item does what on which scene object. Items and targets are known only by their tags; this
// table is the one place where they meet, shared by every stage.

#include <string>
#include <string_view>
#include <vector>

namespace pomrit {

enum class DropAction {
  BucketOnFish,    // stage two: the bucket scoops the fish
  BucketOnPotato,  // stage two: the bucket takes the potato back
  RodOnPond,       // stage three: the catch
  KeyOnSafe,       // stage four: the safe opens
  ButtonOnSlot,    // stage seven: the hidden button appears
  MortarOnMonkey,  // stage eight: the mortar game over
  BeeOnMonkey,     // stage eight: the bee makes the monkey drop the fish
  WaniPiece,       // stage thirteen: the crocodile's kanji piece
  AsariPiece,      // stage thirteen: the clam's kanji piece
  AziPiece,        // stage thirteen: the fish's kanji piece
  Bone,            // stage sixteen: refine a bone
  BoneMeal,        // stage sixteen: refine bone meal
  Dumbbell,        // stage eighteen: the dumbbell hits Tovali
  Banana,          // stage eighteen: the banana
  DigitBox1,       // stage nineteen: a digit into box 1
  DigitBox2,       // stage nineteen: box 2
  DigitBox3,       // stage nineteen: box 3
};

struct DropRule {
  std::string item;     // tag of the dropped icon
  std::string target;   // tag of the scene object under the finger
  std::string message;  // written to the log when the rule fires; empty writes nothing
  DropAction action;
  int digit = 0;  // the digit of a "Number" item
};

// Every rule, in the order a drop tests them.
const std::vector<DropRule>& DropRules();

// True for the 23 tags that the table knows as items.
bool IsItemTag(std::string_view tag);

}  // namespace pomrit
