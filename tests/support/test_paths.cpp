/*
 * Gives the source tree's path, fixed when the tests are compiled.
 */
#include "tests/support/test_paths.h"

std::string sourceDir() { return ORLINDE_SOURCE_DIR; }
