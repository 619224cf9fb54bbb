#pragma once
// Sound stops while a full-screen ad covers the game and comes back when it closes.
namespace mediation {

void PauseGameAudio(bool paused);

}  // namespace mediation
