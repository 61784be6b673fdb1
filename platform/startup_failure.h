#pragma once

// A start-up that cannot go on: shows `reason` in a "Debug" box, releases the windowing
// library (a changed video mode is restored, a wrapped preview window handed back) and
// ends the process with status 0, the only status the program ends with.
[[noreturn]] void failStartUp(const char* reason);
// The same with what the failed step itself said (the windowing library's own reason, say),
// in one message: "reason (cause)"; a null `cause` adds nothing.
[[noreturn]] void failStartUp(const char* reason, const char* cause);
