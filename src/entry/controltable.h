#pragma once

#include <vector>

namespace kv {

enum class ControlKind {
    GroupBox, // a top-level group with a caption
    Frame,    // a frame without caption (subordinate pads)
    Option,
    Check,
    Button,
    Label,
    List,
    ScrollBar,
};

// One control of the entry window: its name (the objectName), its caption,
// its container (nullptr for the window itself) and its place in twips
// relative to the container.
struct WindowControl {
    const char *name;
    ControlKind kind;
    const char *caption;
    const char *parent;
    int left;
    int top;
    int width;
    int height;
};

// Every control of the entry window, containers before what they contain.
const std::vector<WindowControl> &entryWindowControls();

// The window's outer size in twips.
inline constexpr int kEntryWindowWidth = 9885;
inline constexpr int kEntryWindowHeight = 8460;

} // namespace kv
