#pragma once

// A named token that keeps a second preview or switch-less instance from starting: one
// per session on Windows, one per user and display on Linux. It is released only when
// the process ends.
enum class InstanceGuard {
    Held,           // this process created it and keeps it
    HeldElsewhere,  // another process already holds it
    Unavailable,    // it could not be created for another reason
};

InstanceGuard holdInstanceGuard(const char* name);
