# What `cmake --install` puts under the prefix:
#   lib/libMorvoEngineNative.so.0.1.0, .so.0 (soname), .so (development link)
#   include/MorvoEngineNative.h, include/morvoengine/*.h, include/MorvoEngineNative.exports.json
#   lib/cmake/MorvoEngineNative/   find_package(MorvoEngineNative)
#   lib/pkgconfig/morvoenginenative.pc
#   share/MorvoEngineNative/        plugins.cfg, resources.cfg, media/, Roboto-Medium.ttf
# Every file refers to the others relative to its own place, so the tree can
# be moved after installation.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(MORVO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/MorvoEngineNative)
set(MORVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/MorvoEngineNative)

# The installed file is the one the post-build step has already renamed the
# decorated exports in: install copies $<TARGET_FILE>, never relinks.
install(TARGETS MorvoEngineNative EXPORT MorvoEngineNativeTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(FILES ${CMAKE_SOURCE_DIR}/bindings/exports.json
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} RENAME MorvoEngineNative.exports.json)

install(EXPORT MorvoEngineNativeTargets NAMESPACE MorvoEngineNative::
  DESTINATION ${MORVO_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/MorvoEngineNativeConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/MorvoEngineNativeConfig.cmake
  INSTALL_DESTINATION ${MORVO_INSTALL_CMAKEDIR}
  PATH_VARS MORVO_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/MorvoEngineNativeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/MorvoEngineNativeConfig.cmake
              ${CMAKE_BINARY_DIR}/package/MorvoEngineNativeConfigVersion.cmake
  DESTINATION ${MORVO_INSTALL_CMAKEDIR})

# pkg-config: the prefix is found from the .pc file's own folder.
foreach(dir LIBDIR INCLUDEDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${dir} must be relative to the prefix for a relocatable install")
  endif()
endforeach()
file(RELATIVE_PATH MORVO_PC_TO_PREFIX
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" MORVO_PC_TO_PREFIX "${MORVO_PC_TO_PREFIX}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/morvoenginenative.pc.in
  ${CMAKE_BINARY_DIR}/package/morvoenginenative.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/morvoenginenative.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The run-directory data a host copies (or links) into its working directory.
# resources.cfg names ./media relative to that working directory; plugins.cfg
# and the shader library's folder are the system's OGRE locations.
configure_file(${CMAKE_SOURCE_DIR}/config/plugins.cfg.in
  ${CMAKE_BINARY_DIR}/package/plugins.cfg @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/config/resources.cfg.in
  ${CMAKE_BINARY_DIR}/package/resources.cfg @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/plugins.cfg
              ${CMAKE_BINARY_DIR}/package/resources.cfg
              ${MORVO_FONT}
  DESTINATION ${MORVO_INSTALL_DATADIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/media DESTINATION ${MORVO_INSTALL_DATADIR})
