#include "platform/standard_streams.h"

#include <cstdio>

// A GUI program's standard output is whatever its starter handed it, usually nothing;
// the C runtime then drops the text.
void writeStandardOutput(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// Windows gives no standard handle a number another file could take.
void keepStandardStreamsOpen() {}
