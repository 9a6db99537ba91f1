#pragma once

namespace quireline {

/// Shows the busy pointer while it lives, when a GUI application runs; otherwise nothing.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace quireline
