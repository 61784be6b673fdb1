#include "platform/display_errors.h"

void installDisplayErrorHandler() {}

// Win32 reports a lost window through return values; nothing ends the process for it.
void setLostWindowMessage(const char*) {}
