# Helpers shared by every folder's CMakeLists.txt.

add_compile_options(-Wall -Wextra)
if(GAME_SANITIZE)
  string(REPLACE ";" "," _san "${GAME_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_san})
endif()

# Generated settings that the host and the tests pass into the library.
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(game_build_settings INTERFACE)
target_include_directories(game_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(game_add_subdirectories dir)
  file(GLOB _children RELATIVE ${PROJECT_SOURCE_DIR}/${dir}
       CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT _children)
  foreach(_c IN LISTS _children)
    get_filename_component(_sub ${_c} DIRECTORY)
    add_subdirectory(${PROJECT_SOURCE_DIR}/${dir}/${_sub} ${PROJECT_BINARY_DIR}/${dir}/${_sub})
  endforeach()
endfunction()

# game_library(NAME [DEPS targets...]): the sources of the calling folder
# (recursively) become the object library NAME, part of the product.
# DEPS are public: other game libraries and external packages.
function(game_library name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB_RECURSE A_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  add_library(${name} OBJECT ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Classes ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY GAME_LIBRARIES ${name})
endfunction()

# The product: one shared library holding every game library.
function(game_product)
  get_property(_libs GLOBAL PROPERTY GAME_LIBRARIES)
  add_library(game SHARED ${PROJECT_SOURCE_DIR}/cmake/product.cpp)
  target_link_libraries(game PUBLIC ${_libs})
endfunction()

# game_test(NAME SOURCES files... [LIBS targets...] [LABELS labels...])
# Tests link the product unless LIBS names what they need instead.
function(game_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT A_LIBS)
    set(A_LIBS game)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} game_test_support GTest::gmock GTest::gtest_main)
  set(_props TIMEOUT 120)
  if(A_LABELS)
    list(APPEND _props LABELS "${A_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${_props})
endfunction()

# One test program per test folder: every .cpp of the calling folder.
function(game_test_folder name)
  cmake_parse_arguments(A "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_src)
    game_test(${name} SOURCES ${_src} LIBS ${A_LIBS} LABELS ${A_LABELS})
  endif()
endfunction()
