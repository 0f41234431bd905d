# The libraries of the browser build. SDL2 and Bullet are Debian's sources built for WebAssembly by
# scripts/install-web-deps.sh; glm, nlohmann-json, CLI11 and stb are Debian's header-only packages, seen
# through a folder of links so that no other system header can shadow emscripten's own.
set(KNOCKABOUT_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where scripts/install-web-deps.sh installed SDL2 and Bullet for WebAssembly")
if(NOT EXISTS "${KNOCKABOUT_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${KNOCKABOUT_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "No SDL2 or Bullet for WebAssembly in ${KNOCKABOUT_WEB_DEPS}: run scripts/install-web-deps.sh")
endif()

set(headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${headers}/GL")
foreach(name glm nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${name}")
    message(FATAL_ERROR "/usr/include/${name} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${name}" "${headers}/${name}" SYMBOLIC)
endforeach()
# The renderer names its functions by the desktop header's types; their values are the same in ES 3.0.
file(CREATE_LINK "/usr/include/GL/glcorearb.h" "${headers}/GL/glcorearb.h" SYMBOLIC)

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE "${headers}")
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} ALIAS web_headers)
endforeach()

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${KNOCKABOUT_WEB_DEPS}/lib/libSDL2.a")
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${KNOCKABOUT_WEB_DEPS}/include"
  "${KNOCKABOUT_WEB_DEPS}/include/SDL2")

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${KNOCKABOUT_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${KNOCKABOUT_WEB_DEPS}/lib/libBulletDynamics.a"
  "${KNOCKABOUT_WEB_DEPS}/lib/libBulletCollision.a" "${KNOCKABOUT_WEB_DEPS}/lib/libLinearMath.a")

# WebGL 2 is OpenGL ES 3.0. Exceptions (bad JSON, bad files) are WebAssembly's own, far cheaper than
# emscripten's emulated ones; a routine hands over to the one it awaits by a tail call. clang 14 warns
# that it finds the routines' coroutine traits in std::experimental, which is where libc++ 13 has them.
set(KNOCKABOUT_GLES ON)
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)

# Types register themselves from static initialisers: the engine and game libraries are linked whole.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
