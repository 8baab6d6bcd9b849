# The libraries of the web build: SDL2, Bullet and SQLite compiled for WebAssembly from Debian's source
# packages by scripts/web-deps.sh (cached outside the checkout), OpenAL and WebGL 2 from emscripten itself,
# and the header-only libraries from the host.
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-deps.sh
  OUTPUT_VARIABLE web_deps_prefix
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE web_deps_result)
if(NOT web_deps_result EQUAL 0)
  message(FATAL_ERROR "scripts/web-deps.sh could not build the web libraries")
endif()
set(web_sdl2 ${web_deps_prefix}/sdl2)
set(web_bullet ${web_deps_prefix}/bullet)
set(web_sqlite ${web_deps_prefix}/sqlite)

# OpenAL Soft's headers (the standard API plus the extension names the engine asks for) live among the
# host's system headers, which the WebAssembly compiler must not see as a whole: a folder with a link
# picks them out. Emscripten's OpenAL implements the same standard calls and reports none of the
# extensions, and the engine asks before it uses one.
set(web_host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${web_host_headers})
if(NOT EXISTS ${web_host_headers}/AL)
  file(CREATE_LINK /usr/include/AL ${web_host_headers}/AL SYMBOLIC)
endif()

add_library(dep_sdl2 INTERFACE)
target_include_directories(dep_sdl2 SYSTEM INTERFACE ${web_sdl2}/include ${web_sdl2}/include/SDL2)
target_link_libraries(dep_sdl2 INTERFACE ${web_sdl2}/lib/libSDL2.a)

add_library(dep_epoxy INTERFACE)
target_link_options(dep_epoxy INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(dep_bullet INTERFACE)
target_include_directories(dep_bullet SYSTEM INTERFACE ${web_bullet}/include/bullet)
target_link_libraries(dep_bullet INTERFACE ${web_bullet}/lib/libBulletDynamics.a
                                           ${web_bullet}/lib/libBulletCollision.a
                                           ${web_bullet}/lib/libLinearMath.a)

add_library(dep_openal INTERFACE)
target_include_directories(dep_openal SYSTEM INTERFACE ${web_host_headers})
target_link_options(dep_openal INTERFACE -lopenal)

add_library(dep_sqlite3 INTERFACE)
target_include_directories(dep_sqlite3 SYSTEM INTERFACE ${web_sqlite}/include)
target_link_libraries(dep_sqlite3 INTERFACE ${web_sqlite}/lib/libsqlite3.a)
