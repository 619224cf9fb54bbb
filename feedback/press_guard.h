#pragma once
// Presses on world sprites are ignored while the UI has the pointer: when the press came down
// on a shown UI element (the UI system's own answer for that press, so the canvases are not
// searched twice), or a UI element is selected (a UI button was the last thing tapped).
bool PressBlockedByUI();
