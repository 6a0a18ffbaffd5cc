# arx_library(<name> [DEPS <target>...])
#
# One static library per source folder, named arx_<name> with the alias
# arx::<name>, made of every source of that folder and of no other. Sources
# are picked up by glob so that adding a file needs no edit here. A folder
# that holds no source yet gives an interface target.
function(arx_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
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

# arx_test(<folder> [GUI] [GROUPS <suite>...] DEPS <target>...): one
# GoogleTest program per test folder, built from tests/<folder>/*.cpp and
# registered with CTest under the folder's name ("snmplib/binding"). The
# folder is named after the source folder it covers; the program is
# test_<folder> with '/' as '_' (test_snmplib_binding). A GUI test gets a
# main() that creates a QApplication; Qt runs offscreen. With GROUPS each
# test suite is a CTest test of its own (<folder>.<suite>), so a failure
# names its group.
function(arx_test folder)
  cmake_parse_arguments(ARG "GUI" "" "DEPS;GROUPS" ${ARGN})
  string(REPLACE "/" "_" name ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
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
      add_test(NAME ${folder}.${group} COMMAND test_${name} --gtest_filter=${group}.*)
      list(APPEND tests ${folder}.${group})
    endforeach()
  else()
    add_test(NAME ${folder} COMMAND test_${name})
    set(tests ${folder})
  endif()
  set_tests_properties(${tests} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ARX_SOURCE_DIR=${PROJECT_SOURCE_DIR};ARX_BINARY_DIR=${PROJECT_BINARY_DIR}"
    TIMEOUT 600)
endfunction()
