#pragma once
// Presses on world sprites are ignored while the UI has the pointer: when it is over a shown UI
// element, or a UI element is selected (a UI button was the last thing tapped).
bool PressBlockedByUI();
