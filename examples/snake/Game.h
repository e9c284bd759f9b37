#pragma once

// The screens hand over through these: the title starts a game, the snake's death ends
// it, the game-over screen goes back to the title.
namespace snake {

// Every game piece in the world: walls, snake, food and the score.
void startGame();
// Marks every object of the world for deletion.
void clearWorld();

// Frames per step of the snake: 10 cells a second at the engine's 30 frames.
inline constexpr int FRAMES_PER_MOVE = 3;
inline constexpr const char* SCORE_LABEL = "Score";

}  // namespace snake
