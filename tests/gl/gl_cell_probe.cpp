// The OpenGL implementation a program started on a stage gets, against the cell its
// environment names (tests/support/gl_cell.h): the end-to-end picture cells start it
// beside the saver. Prints what it found; status 0 when it is what the cell names.
#include "tests/support/gl_cell.h"
#include "tests/support/gl_test_context.h"

#include <cstdio>
#include <exception>
#include <string>

int main() {
    try {
        GlTestContext context;
        const std::string mismatch = glCellMismatch();
        std::printf("%s\n", mismatch.empty() ? ("as named: " + glContextDescription()).c_str() : mismatch.c_str());
        return mismatch.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
}
