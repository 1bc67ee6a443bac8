# What `cmake --install` (make install PREFIX=...) and the Debian package lay out, relative to the
# prefix: the plug-in bundles where Linux hosts look for them, the two programs, the desktop entry
# with its icon, the renderer's man page and the folder for presets every user gets.

install(DIRECTORY "$<TARGET_FILE_DIR:Vantrel_VST3>/../../" DESTINATION lib/vst3/Vantrel.vst3 USE_SOURCE_PERMISSIONS)
install(DIRECTORY "$<TARGET_FILE_DIR:Vantrel_LV2>/" DESTINATION lib/lv2/Vantrel.lv2 USE_SOURCE_PERMISSIONS)
install(PROGRAMS "$<TARGET_FILE:Vantrel_Standalone>" DESTINATION bin RENAME vantrel)
install(TARGETS vantrel-render RUNTIME DESTINATION bin)

set(VANTREL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${VANTREL_PACKAGING_DIR}/audio.quillmoor.vantrel.desktop DESTINATION share/applications)
install(FILES ${VANTREL_PACKAGING_DIR}/audio.quillmoor.vantrel.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${VANTREL_PACKAGING_DIR}/vantrel-render.1 DESTINATION share/man/man1)
# Empty as installed: administrators put .vtp files here for every user.
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/Quillmoor/Vantrel/Presets\")")

# make package: a .deb with its runtime libraries found by dpkg-shlibdeps, plus those the framework
# opens at run time (X11 for windows, JACK for audio) that no linker sees.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR Quillmoor)
set(CPACK_PACKAGE_CONTACT "Quillmoor <support@quillmoor.audio>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "DJ mixer channel: isolator EQ, sweep filter and MotionRec (VST3, LV2, standalone)")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantrel models one channel of a DJ mixer: a three-band isolator EQ with kills, a bipolar sweep filter, auto gain, output gain with limiting and metering, MotionRec automation lanes, settings presets and MIDI learn. This package holds the VST3 and LV2 plug-ins, the standalone application and the offline renderer vantrel-render.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quillmoor.audio")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6, libxrandr2, libxinerama1, libxcursor1, libjack-jackd2-0 | libjack0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "jackd2")
include(CPack)
