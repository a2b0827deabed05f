# Read by cpack once for each package it makes: the .deb also holds what only a Debian system
# uses, the install's component deb_only.
if(CPACK_GENERATOR STREQUAL "DEB")
  list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build_dir}" quorbuilder deb_only /)
endif()
