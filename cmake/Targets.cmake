# How libraries and QML modules are declared, laid out in the build tree and installed.
include(GNUInstallDirs)
include(GenerateExportHeader)

set(NIMBOR_QML_DIR "${PROJECT_BINARY_DIR}/qml")
set(NIMBOR_INSTALL_QMLDIR "${CMAKE_INSTALL_LIBDIR}/qml" CACHE STRING "Where QML modules go, below the prefix")
set(QT_QML_OUTPUT_DIRECTORY "${NIMBOR_QML_DIR}")

# Headers are included as <nimbor/osm/element.h>, here as after installation.
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/include")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src" "${PROJECT_BINARY_DIR}/include/nimbor" SYMBOLIC)

# Gives the target the include paths, and a header <nimbor/FOLDER/export.h> that defines MACRO.
function(_nimbor_set_up_headers target macro)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    target_include_directories(${target} PUBLIC
        "$<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>"
        "$<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>"
        "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
    target_compile_features(${target} PUBLIC cxx_std_20)
    if(macro)
        generate_export_header(${target} EXPORT_MACRO_NAME ${macro}
            EXPORT_FILE_NAME "${PROJECT_BINARY_DIR}/generated/nimbor/${folder}/export.h")
    endif()
endfunction()

# nimbor_add_library(TARGET EXPORT_NAME name EXPORT_MACRO macro)
# A shared library, known as Nimbor::name in this tree and in the installed package.
function(nimbor_add_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPORT_NAME;EXPORT_MACRO" "")
    add_library(${target} SHARED)
    add_library(Nimbor::${arg_EXPORT_NAME} ALIAS ${target})
    _nimbor_set_up_headers(${target} ${arg_EXPORT_MACRO})
    set_target_properties(${target} PROPERTIES
        EXPORT_NAME ${arg_EXPORT_NAME}
        LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib"
        INSTALL_RPATH "$ORIGIN"
        NIMBOR_INSTALLS_HEADERS TRUE)
    if(NOT ANDROID)
        set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    endif()

    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
    install(TARGETS ${target} EXPORT NimborTargets)
    install(FILES "${PROJECT_BINARY_DIR}/generated/nimbor/${folder}/export.h"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/nimbor/${folder}")
endfunction()

# nimbor_add_qml_module(TARGET URI uri [EXPORT_MACRO macro] [QML_FILES file...] [other qt_add_qml_module arguments])
# A QML module in a single plugin, which tests can also link. QML files sit at the top of the module, whatever
# folder holds their source.
function(nimbor_add_qml_module target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI;VERSION;EXPORT_MACRO" "QML_FILES;RESOURCES;IMPORTS;DEPENDENCIES")
    if(NOT arg_VERSION)
        set(arg_VERSION 1.0)
    endif()
    string(REPLACE "." "/" path "${arg_URI}")
    foreach(file IN LISTS arg_QML_FILES)
        cmake_path(GET file FILENAME name)
        set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "${name}")
    endforeach()

    add_library(${target} SHARED)
    _nimbor_set_up_headers(${target} "${arg_EXPORT_MACRO}")
    target_link_libraries(${target} PUBLIC Qt6::Qml)
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    qt_add_qml_module(${target}
        URI ${arg_URI}
        VERSION ${arg_VERSION}
        PLUGIN_TARGET ${target}
        RESOURCE_PREFIX /qt/qml
        OUTPUT_DIRECTORY "${NIMBOR_QML_DIR}/${path}"
        ${arg_UNPARSED_ARGUMENTS}
        QML_FILES ${arg_QML_FILES}
        RESOURCES ${arg_RESOURCES}
        IMPORTS ${arg_IMPORTS}
        DEPENDENCIES ${arg_DEPENDENCIES})

    set(destination "${NIMBOR_INSTALL_QMLDIR}/${path}")
    file(RELATIVE_PATH to_libraries "/${destination}" "/${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_libraries}")
    install(TARGETS ${target} LIBRARY DESTINATION "${destination}")
    install(FILES "${NIMBOR_QML_DIR}/${path}/qmldir" "${NIMBOR_QML_DIR}/${path}/${target}.qmltypes" ${arg_QML_FILES}
        DESTINATION "${destination}")
    set_property(GLOBAL APPEND PROPERTY NIMBOR_QML_MODULES ${target})
endfunction()

# nimbor_sources(TARGET file...)
# Adds sources and headers. A library's headers are installed unless their name ends in _p.h.
function(nimbor_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    # AUTOMOC does not notice by itself that a list in another folder has gained a file.
    get_target_property(home ${target} SOURCE_DIR)
    set_property(DIRECTORY "${home}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_FILE}")
    get_target_property(installs_headers ${target} NIMBOR_INSTALLS_HEADERS)
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file)
        cmake_path(GET file PARENT_PATH directory)
        if(NOT file MATCHES "\\.h$")
            continue()
        elseif(NOT installs_headers)
            # Generated QML type registrations include headers by their bare name.
            target_include_directories(${target} PRIVATE "${directory}")
        elseif(NOT file MATCHES "_p\\.h$")
            file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/src" "${directory}")
            install(FILES "${file}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/nimbor/${folder}")
        endif()
    endforeach()
endfunction()
