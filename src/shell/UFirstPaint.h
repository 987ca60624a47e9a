#pragma once
// The start-up benchmark's stopwatch: with ZELT_EXIT_AT_FIRST_PAINT set in the environment, the
// process ends right after the window's first paint, so that the whole run measures the time
// from the start to the first picture on the screen. Without it nothing happens.

class QWidget;

namespace zelt {

// Call before the window is shown. The bare-window program of the benchmark calls the same.
void ExitAtFirstPaintIfAsked(QWidget* window);

}  // namespace zelt
