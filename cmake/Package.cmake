# The files that find_package(Nimbor) reads.
include(CMakePackageConfigHelpers)

set(package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/Nimbor")
configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/NimborConfig.cmake.in" NimborConfig.cmake
    INSTALL_DESTINATION "${package_dir}"
    PATH_VARS NIMBOR_INSTALL_QMLDIR)
write_basic_package_version_file(NimborConfigVersion.cmake COMPATIBILITY SameMajorVersion)

install(EXPORT NimborTargets NAMESPACE Nimbor:: DESTINATION "${package_dir}")
install(FILES "${PROJECT_BINARY_DIR}/NimborConfig.cmake" "${PROJECT_BINARY_DIR}/NimborConfigVersion.cmake"
    DESTINATION "${package_dir}")
