#include "platform/display_errors.h"

void installDisplayErrorHandler() {}
