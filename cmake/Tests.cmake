# How tests are declared. Every test program links TestSupport, which keeps it off the display and the user's files.

# A connection that Qt refuses is a fault, also when it is only logged at exit, after the last test function.
function(_nimbor_register_test name)
    add_test(NAME ${name} COMMAND ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 FAIL_REGULAR_EXPRESSION "qt\\.core\\.qobject\\.connect")
endfunction()

# nimbor_add_test(NAME [SOURCES file...] [LIBRARIES target...])
# A Qt Test program made of NAME.cpp and further sources.
function(nimbor_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${name}.cpp ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE TestSupport Qt6::Test ${arg_LIBRARIES})
    _nimbor_register_test(${name} ${name})
endfunction()

# nimbor_add_qml_test(NAME FILE [SOURCES file...] [LIBRARIES target...])
# Runs the Qt Quick Test cases in FILE, with all our modules importable. SOURCES replace the stock main function.
function(nimbor_add_qml_test name file)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;LIBRARIES")
    set(runner qmlrunner)
    if(arg_SOURCES)
        set(runner ${name})
        add_executable(${name} ${arg_SOURCES})
        target_link_libraries(${name} PRIVATE TestSupport Qt6::QuickTest Qt6::Quick ${arg_LIBRARIES})
    endif()
    _nimbor_register_test(${name} ${runner} -input "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
endfunction()

# nimbor_add_fuzzer(NAME [LIBRARIES target...])
# The target fuzz-NAME, from NAMEfuzzer.cpp. Without NIMBOR_FUZZ it is a test that replays the files in cases/NAME.
function(nimbor_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
    add_executable(fuzz-${name} ${name}fuzzer.cpp)
    target_link_libraries(fuzz-${name} PRIVATE TestSupport ${arg_LIBRARIES})
    if(NIMBOR_FUZZ)
        target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(fuzz-${name} PRIVATE FuzzReplay)
        _nimbor_register_test(fuzz-${name} fuzz-${name} "${CMAKE_CURRENT_SOURCE_DIR}/cases/${name}")
    endif()
endfunction()
