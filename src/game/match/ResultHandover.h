#pragma once

namespace game {

class ClassicOver;
class ClearOver;
class LevelOver;
struct MatchResult;

// Hands a result to its screen through the screen's setters, in their fixed order: the match
// controller as a match ends, --screen with a result made from the record. The record's previous
// best goes to the card first, ahead of those setters. Without a hero in the ranking the screens
// show the player's name and the first skin.
void handClassicResult(ClassicOver& screen, const MatchResult& result);
void handClearResult(ClearOver& screen, const MatchResult& result);
void handLevelResult(LevelOver& screen, const MatchResult& result);

}  // namespace game
