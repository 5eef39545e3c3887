# What `cmake --install` puts under the prefix (LIB is lib/<multiarch>, as
# Debian's own libraries have it, e.g. lib/x86_64-linux-gnu):
#   LIB/libMorvoEngineNative.so.0.1.0, .so.0 (soname), .so (development link)
#   include/MorvoEngineNative.h, include/morvoengine/*.h, include/MorvoEngineNative.exports.json
#   LIB/cmake/MorvoEngineNative/   find_package(MorvoEngineNative)
#   LIB/pkgconfig/morvoenginenative.pc
#   share/MorvoEngineNative/        plugins.cfg, resources.cfg, media/, Roboto-Medium.ttf
# Every file refers to the others relative to its own place, so the tree can
# be moved after installation. The library finds the share folder from its
# own (native/engine/data_folder.h).
#
# Components: "runtime" (the library and its data) and "dev" (the
# development link, headers, CMake package, pkg-config file): the two Debian
# packages `ninja package` makes (CPack, at the end).
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR})
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (lib/<multiarch>)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(MORVO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/MorvoEngineNative)
set(MORVO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/MorvoEngineNative)

# The installed file is the one the post-build step has already renamed the
# decorated exports in: install copies $<TARGET_FILE>, never relinks.
install(TARGETS MorvoEngineNative EXPORT MorvoEngineNativeTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev FILES_MATCHING PATTERN "*.h")
install(FILES ${CMAKE_SOURCE_DIR}/bindings/exports.json
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} RENAME MorvoEngineNative.exports.json COMPONENT dev)

install(EXPORT MorvoEngineNativeTargets NAMESPACE MorvoEngineNative::
  DESTINATION ${MORVO_INSTALL_CMAKEDIR} COMPONENT dev)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/MorvoEngineNativeConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/MorvoEngineNativeConfig.cmake
  INSTALL_DESTINATION ${MORVO_INSTALL_CMAKEDIR}
  PATH_VARS MORVO_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/MorvoEngineNativeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/MorvoEngineNativeConfig.cmake
              ${CMAKE_BINARY_DIR}/package/MorvoEngineNativeConfigVersion.cmake
  DESTINATION ${MORVO_INSTALL_CMAKEDIR} COMPONENT dev)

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
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The data the library reads: found in the share folder by an installed
# library whose host's working directory has none. resources.cfg names
# ./media relative to the folder that holds it; plugins.cfg and the shader
# library's folder are the system's OGRE locations.
configure_file(${CMAKE_SOURCE_DIR}/config/plugins.cfg.in
  ${CMAKE_BINARY_DIR}/package/plugins.cfg @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/config/resources.cfg.in
  ${CMAKE_BINARY_DIR}/package/resources.cfg @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/plugins.cfg
              ${CMAKE_BINARY_DIR}/package/resources.cfg
              ${MORVO_FONT}
  DESTINATION ${MORVO_INSTALL_DATADIR} COMPONENT runtime)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/media DESTINATION ${MORVO_INSTALL_DATADIR} COMPONENT runtime)

# The share folder as the installed library sees it from its own folder.
file(RELATIVE_PATH MORVO_DATA_FROM_LIBRARY /prefix/${CMAKE_INSTALL_LIBDIR} /prefix/${MORVO_INSTALL_DATADIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/native/engine/data_folder.cpp TARGET_DIRECTORY morvo_objects APPEND
  PROPERTY COMPILE_DEFINITIONS MORVO_INSTALLED_DATA_FROM_LIBRARY="${MORVO_DATA_FROM_LIBRARY}/")

# Debian packages (`ninja package`, or cpack in the build directory):
#   libmorvoenginenative0      the library (stripped by CPack as it splits off the
#                              debug information) and its data
#   libmorvoenginenative-dev   headers, development link, CMake package, pkg-config file
#   libmorvoenginenative0-dbgsym  the library's debug symbols, a separate file
#                              found by its build id (/usr/lib/debug/.build-id/)
# Their dependencies come from dpkg-shlibdeps (dpkg-dev). Installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libmorvoenginenative)
set(CPACK_PACKAGE_VENDOR "MorvoEngineNative")
set(CPACK_PACKAGE_CONTACT "MorvoEngineNative developers <morvo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Game engine and editor runtime with a flat C interface")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libmorvoenginenative${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libmorvoenginenative-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
  "libmorvoenginenative${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "MorvoEngineNative: the shared library and the data it reads")
set(CPACK_COMPONENT_DEV_DESCRIPTION "MorvoEngineNative: headers, pkg-config and CMake files")
include(CPack)
