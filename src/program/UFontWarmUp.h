#pragma once

#include <thread>

namespace zelt {

// The fonts' part of the start, readied beside it. The desktop's font configuration (a few
// dozen configuration files and the font caches) is read while the application connects to the
// display, which is mostly waiting for the display server; Qt's font database is filled as soon
// as the application exists, while the start reads its settings and makes the splash. The first
// text drawn then finds both ready instead of building them. Qt's font database is safe to use
// from any thread, and the font configuration library's start is too.
class TFontWarmUp {
public:
    // Starts reading the font configuration: before the application is made.
    TFontWarmUp();
    // Once the application exists: fills Qt's font database on a thread of its own.
    void ApplicationMade();
    // Waits for both: before the application goes. Going waits for them as well.
    void Finish();

private:
    std::jthread FConfiguration, FDatabase;
};

}  // namespace zelt
