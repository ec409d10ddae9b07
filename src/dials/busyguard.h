#pragma once
// Marks a redraw as running for its whole length, so a redraw asked for from inside
// one (a handler reached through a drawing step) returns at once.

namespace dials {

class BusyGuard {
public:
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace dials
