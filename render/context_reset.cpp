/*
 * Reports a reset only through a loaded robustness query, else false.
 */
#include "render/context_reset.h"

#include "render/gl_entry_points.h"

bool currentContextWasReset() {
    return gl.getGraphicsResetStatus != nullptr && gl.getGraphicsResetStatus() != GL_NO_ERROR;
}
