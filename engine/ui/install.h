#pragma once
// Registers the UI components (RectTransform, Canvas, Image, Text, Button, Slider,
// EventSystem), adds the UI system: a render overlay, the first pointer handler (priority 0)
// and the ScreenLocator service. Call after InstallRender.
namespace eng {
class Engine;
void InstallUI(Engine& engine);
}  // namespace eng
