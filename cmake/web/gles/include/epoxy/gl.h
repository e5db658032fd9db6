#pragma once

// WebGL 2 is GLES 3.0: its entry points come straight from the browser, so nothing is loaded at run time.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
    return false;
}
