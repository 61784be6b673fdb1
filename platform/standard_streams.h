#pragma once

#include <string_view>

// The program's standard streams, which belong to whoever started it.

// Writes the loader's progress text. It never holds the program up: text that standard
// output does not take at once (a pipe nobody reads any more, a closed stream) is dropped.
void writeStandardOutput(std::string_view text);

// Opens the null device on standard input, output or error where the starter left one
// closed. Otherwise the next file the program opens takes its number, and what is meant
// for the stream goes there (the display connection, for one).
void keepStandardStreamsOpen();
