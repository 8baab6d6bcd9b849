# The page of the web build in build/web: the game as index.html/.js/.wasm (the font is built into the
# program), the app manifest, its icons and the service worker that keeps it playable offline.
set(web_output ${PROJECT_SOURCE_DIR}/build/web)
set_target_properties(game PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${web_output})
target_link_options(game PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sENVIRONMENT=web -sMINIFY_HTML=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap,addRunDependency,removeRunDependency
  --shell-file ${PROJECT_SOURCE_DIR}/web/shell.html --pre-js ${PROJECT_SOURCE_DIR}/web/pre.js)
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/pre.js)

add_custom_command(
  OUTPUT ${web_output}/icon-192.png ${web_output}/icon-512.png
  COMMAND node ${PROJECT_SOURCE_DIR}/web/icons.js ${web_output}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/icons.js
  COMMENT "Drawing the app icons")
add_custom_command(
  OUTPUT ${web_output}/manifest.webmanifest ${web_output}/sw.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_output}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${PROJECT_SOURCE_DIR}/web/sw.js
          ${web_output}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${PROJECT_SOURCE_DIR}/web/sw.js)
add_custom_target(web_page ALL DEPENDS ${web_output}/icon-192.png ${web_output}/icon-512.png
                                       ${web_output}/manifest.webmanifest ${web_output}/sw.js)
