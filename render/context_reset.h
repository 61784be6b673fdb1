#pragma once

// Whether the current context was reset and lost its objects (after a driver update, or
// a GPU that hung): then only a new context, and a scene built on it, draw again. Asked
// once a frame; always false where the context cannot tell.
bool currentContextWasReset();
