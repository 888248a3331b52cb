# Helpers shared by every folder's CMakeLists.txt.
#
# A folder's headers are reachable only by its own target and the targets
# that link it: each target that owns headers gets an include root of its
# own in the build tree, holding one symbolic link named like the include
# texts ("DB" for "DB/X.h", "platform/engine" for "platform/engine/X.h") to
# the folder. The sources keep their include texts; a new include of a
# folder the target does not link fails to compile, and scripts/test's
# layering check also names includes that only reach through a dependency's
# dependency.

add_compile_options(-Wall -Wextra)
if(GAME_SANITIZE)
  string(REPLACE ";" "," _san "${GAME_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_san})
endif()

set(GAME_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)

# game_include_root(TARGET NAME PATH): "NAME/X.h" names PATH/X.h for TARGET
# and the targets that link it. PATH is a folder or, for a single header, a
# file (NAME is then the header's name).
function(game_include_root target name path)
  set(_root ${GAME_INCLUDE_DIR}/${target})
  get_filename_component(_parent ${_root}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  file(CREATE_LINK ${path} ${_root}/${name} SYMBOLIC)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${_root})
  else()
    target_include_directories(${target} PUBLIC ${_root})
  endif()
  set_property(GLOBAL APPEND PROPERTY GAME_LAYERING "root ${target} ${name}")
endfunction()

# Records that the files of the calling folder belong to TARGET, for the
# layering check: they may include what TARGET links directly.
function(game_layering_folder target)
  file(RELATIVE_PATH _dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY GAME_LAYERING_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY GAME_LAYERING "folder ${target} ${_dir}")
endfunction()

# Writes the map the layering check reads: each target's folder, the include
# names it owns and what it links directly. Called once, after every folder.
function(game_write_layering)
  get_property(_lines GLOBAL PROPERTY GAME_LAYERING)
  get_property(_targets GLOBAL PROPERTY GAME_LAYERING_TARGETS)
  list(APPEND _targets game)
  list(REMOVE_DUPLICATES _targets)
  foreach(_t IN LISTS _targets)
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_links ${_t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(_links ${_t} LINK_LIBRARIES)
    endif()
    if(NOT _links)
      set(_links "")
    endif()
    list(JOIN _links " " _links)
    list(APPEND _lines "links ${_t} ${_links}")
  endforeach()
  list(JOIN _lines "\n" _text)
  file(WRITE ${PROJECT_BINARY_DIR}/layering.txt "${_text}\n")
endfunction()

# Generated settings that the host and the tests pass into the library.
add_library(game_build_settings INTERFACE)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
game_include_root(game_build_settings BuildSettings.h
                  ${PROJECT_BINARY_DIR}/generated/BuildSettings.h)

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

# game_library(NAME [HEADERS_ONLY] [DEPS targets...]): the sources of the
# calling folder (recursively) become the object library NAME, part of the
# product; with HEADERS_ONLY the folder is headers only (an interface
# library). Its headers are included as "<folder>/X.h", the folder's path
# below Classes/ (or below the repository root outside Classes/). DEPS are
# public: every game library and external package that the folder's files
# include, each listed here even when another dependency brings it.
function(game_library name)
  cmake_parse_arguments(A "HEADERS_ONLY" "" "DEPS;SOURCES" ${ARGN})
  file(RELATIVE_PATH _dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^Classes/" "" _include_name ${_dir})
  if(A_HEADERS_ONLY)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    if(_sources)
      message(FATAL_ERROR "${_dir} is HEADERS_ONLY but holds sources, which would not be "
                          "built: ${_sources}")
    endif()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  else()
    if(NOT A_SOURCES)
      file(GLOB_RECURSE A_SOURCES CONFIGURE_DEPENDS
           ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    endif()
    add_library(${name} OBJECT ${A_SOURCES})
    target_link_libraries(${name} PUBLIC ${A_DEPS} Threads::Threads)
  endif()
  game_include_root(${name} ${_include_name} ${CMAKE_CURRENT_SOURCE_DIR})
  game_layering_folder(${name})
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
  target_link_libraries(${name} PRIVATE ${A_LIBS} game_test_support game_build_settings
                        GTest::gmock GTest::gtest_main)
  game_layering_folder(${name})
  # A busy machine may run a heavy test at a fraction of its speed; the
  # time-out only ends a stuck one, the presets' figure.
  set(_props TIMEOUT 300)
  if(A_LABELS)
    list(APPEND _props LABELS "${A_LABELS}")
  endif()
  # A parameterised case is named by its suite's name generator; the value
  # CMake would print after it holds the bytes of pointers.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES ${_props})
endfunction()

# One test program per test folder: every .cpp of the calling folder.
function(game_test_folder name)
  cmake_parse_arguments(A "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_src)
    game_test(${name} SOURCES ${_src} LIBS ${A_LIBS} LABELS ${A_LABELS})
  endif()
endfunction()
