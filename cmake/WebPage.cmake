# The page of the web build in build/web: the game as index.html/.js/.wasm (the font is built into the
# program), the app manifest, its icons and the service worker that keeps it playable offline. The linker
# and the icon and copy steps write into a staging folder; web/pack.js then names the program's files
# after their contents, compresses them (brotli and gzip) and writes the page and its service worker.
set(web_stage ${CMAKE_BINARY_DIR}/page)
set(web_output ${PROJECT_SOURCE_DIR}/build/web)
set_target_properties(game PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${web_stage})
target_link_options(game PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sENVIRONMENT=web -sMINIFY_HTML=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap,addRunDependency,removeRunDependency
  --shell-file ${PROJECT_SOURCE_DIR}/web/shell.html --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js)
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/pre.js)

add_custom_command(
  OUTPUT ${web_stage}/icon-192.png ${web_stage}/icon-512.png
  COMMAND node ${PROJECT_SOURCE_DIR}/web/icons.js ${web_stage}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/icons.js
  COMMENT "Drawing the app icons")
add_custom_command(
  OUTPUT ${web_output}/index.html
  COMMAND node ${PROJECT_SOURCE_DIR}/web/pack.js ${web_stage} ${web_output}
  DEPENDS $<TARGET_FILE:game> ${web_stage}/icon-192.png ${web_stage}/icon-512.png
          ${PROJECT_SOURCE_DIR}/web/pack.js ${PROJECT_SOURCE_DIR}/web/sw.js
          ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
  COMMENT "Packing the page: content-named, compressed files and their service worker")
add_custom_target(web_page ALL DEPENDS ${web_output}/index.html)
