# Run by CPack on the staged tree before it is packed: a Debian package of a
# game has its program in /usr/games, not /usr/bin.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${staged}/bin/bluff-table" "${staged}/games/bluff-table")
  file(GLOB left "${staged}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
  endif()
endif()
