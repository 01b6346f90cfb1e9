# What the browser build (Debian's emscripten, run through emcmake) needs in place of the desktop's
# packages. Included from the top-level CMakeLists.txt.

# C++ exceptions are off by default in emscripten, and a throw then aborts: nlohmann-json reports a
# malformed saved file by exception, which the game catches.
add_compile_options(-fexceptions)
# Its libc++ has coroutines only as <experimental/coroutine> (see engine/CoroutineCompat.h), and says so at
# every coroutine.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# nlohmann-json is header-only; reaching it with -I/usr/include would pull glibc's headers into the
# wasm build, so the build gets a folder that holds only a link to it.
set(TOBRELIN_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${TOBRELIN_WEB_INCLUDE})
if(NOT EXISTS ${TOBRELIN_WEB_INCLUDE}/nlohmann)
    if(NOT EXISTS /usr/include/nlohmann/json.hpp)
        message(FATAL_ERROR "nlohmann-json not found: run ./scripts/setup.sh (nlohmann-json3-dev)")
    endif()
    file(CREATE_LINK /usr/include/nlohmann ${TOBRELIN_WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${TOBRELIN_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# No threads in the browser build (the simulated ads deliver on the main thread); the mutexes of
# the shared code compile to nothing.
add_library(Threads::Threads INTERFACE IMPORTED)

set(TOBRELIN_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)

# The tests run under node; emcmake's emulator setting carries a second word that GoogleTest's
# discovery would take as part of the program's path.
find_program(TOBRELIN_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOBRELIN_NODE})
