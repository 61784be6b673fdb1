#pragma once

// The identifiers of the program's embedded resources: the one place they are numbered.
// resources/orlinde.rc reads this file through windres, the Linux embedding through
// cmake/embed_resources.cmake, and the code through ResourceId; plain #defines so that
// all three can.

// Texts of type "TEXTFILE".
#define IDR_GALAXY_FRAGMENT 136  // the galaxy's fragment stage
#define IDR_GALAXY_VERTEX 137    // the galaxy's vertex stage
#define IDR_RECTANGLE_MTL 140    // the full-screen rectangle's material
#define IDR_RECTANGLE_OBJ 141    // the full-screen rectangle

// Bitmaps.
#define IDB_ABOUT_PICTURE 101  // the About window's picture, 110 x 83
#define IDB_NOISE 207          // the galaxy shader's 256 x 256 grey noise

// The icon Windows shows for the .scr; its 64 x 64 image is the saver windows' icon.
#define IDI_SAVER 102

// Strings. Entry 1 is the name Windows lists the screensaver under (without it, the
// file name).
#define IDS_SAVER_NAME 1
