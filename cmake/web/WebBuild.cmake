# Compile settings of the web build (emscripten). The engine and game report failures with C++
# exceptions, which emscripten leaves off unless asked. compat/ adds what emscripten's C++ library lacks
# (<coroutine> in std, from_chars for double, ranges::find); its coroutine types are flagged as deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat/include)
