# The browser build's page in ${CMAKE_BINARY_DIR}/site: knockabout.js, knockabout.wasm, knockabout.data
# (the assets and the interface font, packed at the paths the game reads them from) and the page itself.
set(site "${CMAKE_BINARY_DIR}/site")
set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set_target_properties(knockabout PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
target_link_options(knockabout PRIVATE
  "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_knockabout_state,_malloc,_free"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall"
  # SDL's sound calls these from its own script (a file, since their names start with a dollar sign).
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/sdl-page-functions.json"
  "SHELL:--preload-file ${KNOCKABOUT_ASSETS_DIR}@/assets"
  "SHELL:--preload-file ${font}@${font}")
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${KNOCKABOUT_ASSETS_DIR}/*")
set_property(TARGET knockabout APPEND PROPERTY LINK_DEPENDS "${font}" ${asset_files})

file(GLOB page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/*")
foreach(file ${page_files})
  get_filename_component(name "${file}" NAME)
  configure_file("${file}" "${site}/${name}" COPYONLY)
endforeach()
