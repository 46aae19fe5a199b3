#pragma once
// "Kolay oyun", the help for a child who keeps losing: whether it is on, and the count of game
// overs in a row at one level point, after the second of which the game-over panel offers it.
// Both live in the settings store, so a program restart between two game overs loses nothing.
namespace EasyGame {

bool on();
// Switched on from the game-over panel; the count has done its work.
void switchOn();

// A game over at `level`'s `levelPoint`: one more in the row when the last was there too, else
// the first of a new row. With the easy game on nothing is counted. Returns the row's length.
int gameOverAt(int level, int levelPoint);
// The level point's balloon was reached: the row is broken.
void levelPointPassed();
// A level scene starts: a row from before the easy game was switched on (in the settings) is
// over, even if it is switched off again before the next game over.
void levelStarts();
int gameOversInRow();
// Whether the game-over panel offers to switch it on now.
bool offered();

}  // namespace EasyGame
