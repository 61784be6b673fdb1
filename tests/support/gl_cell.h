#pragma once

#include <string>

// The OpenGL implementation cell a GL test runs in, as its environment names it
// (ORLINDE_EXPECTED_*, set beside Mesa's variables in cmake/testing.cmake), held against
// the context current on this thread with the program's entry points loaded: empty when
// the context is what the cell names, else what differs. Without a cell it says so: a
// test of the implementation must know which one it meant.
std::string glCellMismatch();

// What the current context is, in one line: "<renderer>, OpenGL <version>".
std::string glContextDescription();
