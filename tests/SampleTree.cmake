# The sample resource tree of data/sample, made by scripts/sample-tree with
# this build's data builder and key into ${CMAKE_BINARY_DIR}/sample whenever
# a source changes. Tests over it depend on the target sample_tree.
file(GLOB_RECURSE _sample_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/sample/*)
set(_sample_stamp ${CMAKE_BINARY_DIR}/sample/made.stamp)
add_custom_command(
  OUTPUT ${_sample_stamp}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/sample-tree ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/sample
  COMMAND ${CMAKE_COMMAND} -E touch ${_sample_stamp}
  DEPENDS ${_sample_sources} ${PROJECT_SOURCE_DIR}/scripts/sample-tree databuilder_cli
          packbuilder_cli contentbuilder_cli
  COMMENT "Making the sample resource tree"
  VERBATIM)
add_custom_target(sample_tree ALL DEPENDS ${_sample_stamp})
