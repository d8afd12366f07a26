# Install rules (file system hierarchy and freedesktop layout) and the Debian package.
set(CATGAME_ICON_SIZES 48 128 256)
set(CATGAME_ICONS)
foreach(size ${CATGAME_ICON_SIZES})
  set(out ${CMAKE_BINARY_DIR}/icons/${size}x${size}/catgame.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:catgame_icon> ${CATGAME_DATA_DIR} ${size} ${out}
    DEPENDS catgame_icon ${CATGAME_DATA_DIR}/art/screens-more.json
    COMMENT "Drawing the ${size} px icon")
  list(APPEND CATGAME_ICONS ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(catgame_icons ALL DEPENDS ${CATGAME_ICONS})

# The changelog and the manual page, compressed as Debian wants them.
set(CATGAME_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
set(CATGAME_MANPAGE ${CMAKE_BINARY_DIR}/packaging/catgame.6.gz)
foreach(pair "changelog;${CATGAME_CHANGELOG}" "catgame.6;${CATGAME_MANPAGE}")
  list(GET pair 0 src)
  list(GET pair 1 out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${src} > ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${src})
endforeach()
add_custom_target(catgame_packaging_docs ALL DEPENDS ${CATGAME_CHANGELOG} ${CATGAME_MANPAGE})
install(FILES ${CATGAME_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(TARGETS catgame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CATGAME_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/catgame
        PATTERN "__pycache__" EXCLUDE PATTERN "README.md" EXCLUDE)
install(FILES packaging/catgame.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/copyright ${CATGAME_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME catgame)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Cat Game developers <catgame@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hidden-object game: find the cat in illustrated scenes")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tap the objects of an illustrated scene (a bedroom, a backyard, a street,
 a puzzle) to find the cat hidden behind, inside or under one of them.
 Episodes of levels open one after another; progress is kept on the computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The program goes to bin/, not games/, so the section is not "games".
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text is drawn with Debian's Noto fonts, found at run time; sound and HTTP load their
# libraries at first use, so the linker's list lacks them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, libsdl2-mixer-2.0-0, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
include(CPack)
