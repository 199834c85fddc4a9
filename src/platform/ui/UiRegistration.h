#pragma once

namespace sl {

// Makes the UI widgets loadable by name (Canvas, RectTransform, Button, Slider, Text, UiImage),
// adds the console's `click PATH` and `expect-text PATH "TEXT"`, and shows labels, buttons,
// sliders, images and canvases in `print PATH`. Once per run; later calls do nothing.
void registerUiComponents();

}  // namespace sl
