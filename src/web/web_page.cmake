# The web page, quorbuilder.html, from a build with emcmake: both programs as WebAssembly
# modules and the page's own sources, made into one file by build_page.mjs.
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/src/web)
# Debian's emcc runs its JavaScript tools with a node that may not search Debian's modules.
if(EXISTS /usr/share/nodejs)
  set(node_path "/usr/share/nodejs")
  if(DEFINED ENV{NODE_PATH})
    set(node_path "$ENV{NODE_PATH}:${node_path}")
  endif()
  set_property(TARGET quorbuilder zonecheck PROPERTY RULE_LAUNCH_LINK
               "${CMAKE_COMMAND} -E env NODE_PATH=${node_path}")
endif()

# Both are factories that build a fresh module, so that each walk starts the program anew;
# the page hands them their WebAssembly, so neither loads a file.
set(web_link_options -sMODULARIZE -sALLOW_MEMORY_GROWTH -sINVOKE_RUN=0
    -sEXIT_RUNTIME=0 "--js-library=${web_dir}/page_library.js")
# The emulator waits for typed lines and key presses in the middle of its loop: ASYNCIFY
# lets it, so the loop runs in the browser as it stands. Its stack holds the calls down to the
# wait, "load" and its file's reading the deepest; 64 KB leaves room to spare.
target_link_options(quorbuilder PRIVATE ${web_link_options} -sEXPORT_NAME=createQuorbuilder
  -sENVIRONMENT=web
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_IMPORTS=[quorbuilder_page_read,quorbuilder_page_wait_for_key,quorbuilder_page_open_file]"
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]" "-sEXPORTED_RUNTIME_METHODS=[ccall,FS]")
target_sources(zonecheck PRIVATE ${web_dir}/zone_line_room.cpp ${web_dir}/page_language_server.cpp
               ${web_dir}/page_import.cpp)
# The page runs zonecheck in a worker, so that the walk never waits for it.
target_link_options(zonecheck PRIVATE ${web_link_options} -sEXPORT_NAME=createZonecheck
  -sENVIRONMENT=web,worker
  "-sEXPORTED_FUNCTIONS=[_main,_zoneLineRoom,_zonecheckServe,_zonecheckImportArea,\
_zonecheckImportedZone,_zonecheckImportedZoneSize,_malloc,_free]"
  "-sEXPORTED_RUNTIME_METHODS=[callMain,FS,UTF8ToString]")
set_property(TARGET quorbuilder zonecheck APPEND PROPERTY LINK_DEPENDS
             ${web_dir}/page_library.js)

set(web_page_sources build_page.mjs page.html page.css byte_text.js zonecheck_runner.js
    page_bytes.js console_pane.js zone_source.js walk.js command_line.js map_view.js
    zonecheck_checker.js findings_list.js saved_page.js zone_text.js language_client.js
    editor_modules.js editor_bytes.js editor_pane.js zone_link.js file_follow.js area_opening.js
    page.js page_start.js package-lock.json)
list(TRANSFORM web_page_sources PREPEND ${web_dir}/)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/quorbuilder.html
  COMMAND node ${web_dir}/build_page.mjs ${CMAKE_CURRENT_BINARY_DIR}/quorbuilder.html
          $<TARGET_FILE:quorbuilder> $<TARGET_FILE:zonecheck>
  DEPENDS quorbuilder zonecheck ${web_page_sources} ${CMAKE_CURRENT_SOURCE_DIR}/examples/zone.txt
  COMMENT "Making quorbuilder.html"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/quorbuilder.html)
