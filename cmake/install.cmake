# Installing, and the packages made of what is installed (included by CMakeLists.txt).
# The web page goes beside the README's maps: docs/quorbuilder.html as committed, or a page
# just built with emcmake (CI builds, tests and ships its own).
set(QUORBUILDER_WEB_PAGE "${CMAKE_CURRENT_SOURCE_DIR}/docs/quorbuilder.html" CACHE FILEPATH
    "The quorbuilder.html to install")
# The programs (the web page's build has no zoneimport).
set(installed_programs quorbuilder zonecheck)
if(TARGET zoneimport)
  list(APPEND installed_programs zoneimport)
endif()
if(WIN32)
  # The Windows package, a zip: the programs, the example zone beside them as zone.txt, so that
  # quorbuilder.exe starts on it, the README and the licence as text files that open with a
  # double-click, and the pages and maps the README links to where its links expect them.
  # The texts get CR LF, which every Notepad shows as lines (older ones show LF as nothing).
  function(windows_text from to)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
    file(READ ${from} content)
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows/${to} "${content}")
  endfunction()
  windows_text(examples/zone.txt zone.txt)
  windows_text(README.md README.txt)
  windows_text(LICENSE LICENSE.txt)
  file(GLOB doc_pages RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS docs/*.md)
  set(windows_doc_pages)
  foreach(page IN LISTS doc_pages)
    windows_text(${page} ${page})
    list(APPEND windows_doc_pages ${CMAKE_CURRENT_BINARY_DIR}/windows/${page})
  endforeach()
  install(TARGETS ${installed_programs} RUNTIME DESTINATION .)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/windows/zone.txt
                ${CMAKE_CURRENT_BINARY_DIR}/windows/README.txt
                ${CMAKE_CURRENT_BINARY_DIR}/windows/LICENSE.txt DESTINATION .)
  install(FILES docs/example-map.svg docs/town-map.svg docs/lsp-neovim.png ${windows_doc_pages}
          DESTINATION docs)
  install(FILES ${QUORBUILDER_WEB_PAGE} DESTINATION docs RENAME quorbuilder.html)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quorbuilder-windows-x86_64)
else()
  include(GNUInstallDirs)
  install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # A stripped install (--strip, and every package) also drops the compilers' notes, which
  # only say what built the program.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program ${installed_programs})
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
          RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"objcopy failed on \${program}\")
        endif()
      endforeach()
    endif()")

  # Man pages and the changelog gzipped, as Debian keeps them; gzip -n leaves out the time, so
  # that the same sources give the same bytes.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(gzipped)
  foreach(text docs/quorbuilder.1 docs/zonecheck.1 docs/zoneimport.1 packaging/changelog)
    get_filename_component(name ${text} NAME)
    set(zipped ${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz)
    add_custom_command(OUTPUT ${zipped}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gzipped
      COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${text} > ${zipped}
      DEPENDS ${text} VERBATIM)
    list(APPEND gzipped ${zipped})
  endforeach()
  add_custom_target(gzipped_docs ALL DEPENDS ${gzipped})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gzipped/quorbuilder.1.gz
                ${CMAKE_CURRENT_BINARY_DIR}/gzipped/zonecheck.1.gz
                ${CMAKE_CURRENT_BINARY_DIR}/gzipped/zoneimport.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/gzipped/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # The licence in Debian's machine-readable form, made from LICENSE so that its text stands
  # once: the copyright line, then the permission and the disclaimer, each line indented and
  # each empty line a lone dot.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
  file(STRINGS LICENSE license_lines)
  list(FILTER license_lines EXCLUDE REGEX "^MIT License$")
  set(license_text "")
  set(holder "")
  foreach(line IN LISTS license_lines)
    if(line MATCHES "^Copyright \\(c\\) (.*)$")
      set(holder "${CMAKE_MATCH_1}")
    elseif(holder AND (license_text OR NOT line STREQUAL ""))
      if(line STREQUAL "")
        string(APPEND license_text "\n .")
      else()
        string(APPEND license_text "\n ${line}")
      endif()
    endif()
  endforeach()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: QuorBuilder Emulator\n\n"
       "Files: *\nCopyright: ${holder}\nLicense: Expat${license_text}\n")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # lintian's notes on the .deb, in the .deb alone (packaging/cpack_per_package.cmake).
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME quorbuilder COMPONENT deb_only EXCLUDE_FROM_ALL)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/cpack_per_package.cmake)
  # Where the README's links expect them.
  install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.svg"
          PATTERN "*.md" PATTERN "*.png")
  install(FILES ${QUORBUILDER_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
          RENAME quorbuilder.html)
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Tools for those who build a game's worlds, not a game: Debian's games section is for
  # packages that hold one.
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/description.txt)
endif()
set(CPACK_PACKAGE_NAME quorbuilder)
set(CPACK_PACKAGE_VERSION "${QUORBUILDER_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Walk a MUD zone file as a player would, and check it (quorbuilder, zonecheck)")
set(CPACK_PACKAGE_CONTACT "QuorBuilder Emulator <${QUORBUILDER_CONTACT_EMAIL}>")
set(CPACK_STRIP_FILES ON)
include(CPack)
