#pragma once
// How long to wait before asking again after failures in a row: `first` seconds, doubling with
// each failure, never more than `most`. Whatever asks outside the game (ads, downloads) retries
// on this, so a dead network costs a request a minute at most, not one a frame.
namespace eng {

float BackOffDelay(int failuresInARow, float first = 1, float most = 60);

}  // namespace eng
