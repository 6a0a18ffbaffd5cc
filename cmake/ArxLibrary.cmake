# arx_library(<name> [SOURCES_FROM <dir>...] [EXCLUDE <regex>] [DEPS <target>...])
#
# One static library per source folder, named arx_<name> with the alias
# arx::<name>. Sources are picked up by glob so that adding a file needs no
# edit here. A folder that holds no source yet gives an interface target.
function(arx_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "SOURCES_FROM;EXTRA_GLOBS;DEPS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_SOURCES_FROM})
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(pattern IN LISTS ARG_EXTRA_GLOBS)
    file(GLOB found CONFIGURE_DEPENDS ${pattern})
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(arx_${name} STATIC ${sources})
    target_include_directories(arx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(arx_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(arx_${name} INTERFACE)
    target_include_directories(arx_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(arx_${name} INTERFACE ${ARG_DEPS})
  endif()
  add_library(arx::${name} ALIAS arx_${name})
endfunction()

# arx_test(<name> [GUI] [GROUPS <suite>...] DEPS <target>...): one GoogleTest
# program per module, built from tests/<name>/*.cpp and registered with CTest.
# A GUI test gets a main() that creates a QApplication; Qt runs offscreen.
# With GROUPS each test suite is a CTest test of its own (<name>.<suite>),
# so a failure names its group.
function(arx_test name)
  cmake_parse_arguments(ARG "GUI" "" "DEPS;GROUPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_GUI)
    set(test_main arx_testmain_gui)
  else()
    set(test_main arx_testmain)
  endif()
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} arx_testsupport ${test_main} GTest::gtest)
  set(tests)
  if(ARG_GROUPS)
    foreach(group IN LISTS ARG_GROUPS)
      add_test(NAME ${name}.${group} COMMAND test_${name} --gtest_filter=${group}.*)
      list(APPEND tests ${name}.${group})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND test_${name})
    set(tests ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ARX_SOURCE_DIR=${PROJECT_SOURCE_DIR};ARX_BINARY_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 600)
endfunction()
