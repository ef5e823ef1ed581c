// The enumerations shared by the kit's blocks.
#pragma once

// The meaning of a button, which chooses its colours.
enum class ButtonType { positive, negative, info };

// How a LabelValueWidget arranges its pair: side by side, or the value below the label.
enum class LabelValueStyle { horizontal, vertical };

// Nine places in a 3 x 3 grid, row by row.
enum class StyleAlignment {
    topLeft,
    topCenter,
    topRight,
    centerLeft,
    center,
    centerRight,
    bottomLeft,
    bottomCenter,
    bottomRight,
};
