# Helpers that keep every folder's CMakeLists.txt short and alike.

set(QUELM_WARNINGS -Wall -Wextra)
set(QUELM_PCH_HEADER "${CMAKE_CURRENT_LIST_DIR}/quelm_pch.h")
if(QUELM_BUILD_FUZZ)
  set(QUELM_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Coverage feedback guides the fuzzers through the code they reach, the libraries; in the tests'
  # and tools' own sources it would only cost a third of their compile time.
  set(QUELM_FUZZ_COVERAGE_FLAGS -fsanitize=fuzzer-no-link)
  # Test binaries and tools built in this tree run under the same sanitizers as the fuzzers.
  add_link_options(-fsanitize=address,undefined)
endif()

# Linking the many test binaries against large static libraries is a good share of a cold build;
# lld does it several times faster than the default linker.
find_program(QUELM_LLD_PROGRAM NAMES ld.lld)
if(QUELM_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# Generated sources (compiled resources and documents) define file-local data under names of
# their own making; they stay out of the unity batches.
function(quelm_keep_generated_sources_apart)
  foreach(source IN LISTS ARGN)
    if(IS_ABSOLUTE "${source}" AND source MATCHES "^${PROJECT_BINARY_DIR}/")
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

function(quelm_apply_common target)
  target_compile_options(${target} PRIVATE ${QUELM_WARNINGS})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  if(QUELM_SANITIZER_FLAGS)
    target_compile_options(${target} PRIVATE ${QUELM_SANITIZER_FLAGS})
  endif()
endfunction()

# Code a fuzz target reaches and learns from: the libraries and the fuzz targets themselves.
function(quelm_apply_fuzz_coverage target)
  if(QUELM_FUZZ_COVERAGE_FLAGS)
    target_compile_options(${target} PRIVATE ${QUELM_FUZZ_COVERAGE_FLAGS})
  endif()
endfunction()

# quelm_add_library(<folder> [DEPS <targets>...] [SOURCES <extra files>...] [NO_PCH])
# Builds src/<folder> into the static library quelm_<folder> from every .cpp and .h in the folder.
function(quelm_add_library folder)
  cmake_parse_arguments(ARG "NO_PCH" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  # A program's entry point stays out of its folder's library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target quelm_${folder})
  # The build order is checked, not a convention: a folder may depend only on folders before it.
  list(FIND QUELM_SOURCE_FOLDERS "${folder}" own_position)
  foreach(dependency IN LISTS ARG_DEPS)
    if(dependency MATCHES "^quelm_(.+)$")
      list(FIND QUELM_SOURCE_FOLDERS "${CMAKE_MATCH_1}" dependency_position)
      if(own_position GREATER_EQUAL 0 AND dependency_position GREATER_EQUAL own_position)
        message(FATAL_ERROR "src/${folder} depends on ${dependency}, which comes at or after it in "
          "QUELM_SOURCE_FOLDERS; move the shared part lower or reverse the dependency")
      endif()
    endif()
  endforeach()
  if(NOT sources AND NOT ARG_SOURCES)
    # A folder that has no code yet still gives its dependents a target to link.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  quelm_keep_generated_sources_apart(${ARG_SOURCES})
  add_library(${target} STATIC ${sources} ${ARG_SOURCES})
  quelm_apply_common(${target})
  quelm_apply_fuzz_coverage(${target})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(NOT ARG_NO_PCH)
    if(CMAKE_UNITY_BUILD)
      # A unity batch parses these headers once anyway; a precompiled copy (some 80 MB per target)
      # costs more to write and to load than it saves. They stay included first, as before, but
      # only in our own batches: forced into each generated document or resource source, they
      # made a file of bytes take seconds instead of a fraction of one.
      set_property(TARGET ${target} PROPERTY UNITY_BUILD_CODE_BEFORE_INCLUDE
        "#include \"${QUELM_PCH_HEADER}\"")
    else()
      target_precompile_headers(${target} PRIVATE "${QUELM_PCH_HEADER}")
    endif()
  endif()
endfunction()

# quelm_add_test_binary(<name> SOURCES <files>... DEPS <targets>... [GUI] [TIMEOUT <s>] [SHARDS <n>]
#                       [COST <c>])
# One GoogleTest binary registered with CTest. Non-drawing tests run on the offscreen platform;
# GUI tests are registered twice under xvfb-run: software scene graph and llvmpipe OpenGL; through
# tests/support/run-under-xvfb, so that a binary that dies by a signal shows as a crash to CTest.
# SHARDS registers each run as that many CTest tests, each running every n-th of the binary's
# tests through GoogleTest's sharding: a large binary then finishes each part well inside its time
# limit on a loaded machine and spreads over the cores, without a second link. COST tells CTest which
# tests to start first when it has no times of its own yet, as on a fresh clone.
function(quelm_add_test_binary name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT;SHARDS;COST" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  quelm_keep_generated_sources_apart(${ARG_SOURCES})
  add_executable(${name} ${ARG_SOURCES})
  quelm_apply_common(${name})
  target_compile_options(${name} PRIVATE ${QUELM_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE quelm_testsupport ${ARG_DEPS})
  if(ARG_GUI)
    set(variants software opengl)
  else()
    set(variants offscreen)
  endif()
  if(NOT ARG_GUI AND NOT QUELM_REGISTER_NONDRAWING_TESTS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    set(variants "")
  endif()
  math(EXPR last_shard "${ARG_SHARDS} - 1")
  foreach(variant IN LISTS variants)
    if(variant STREQUAL "software")
      set(env "QT_QPA_PLATFORM=xcb;QUELM_TEST_RENDERER=software;QT_QUICK_BACKEND=software")
    elseif(variant STREQUAL "opengl")
      set(env "QT_QPA_PLATFORM=xcb;QUELM_TEST_RENDERER=opengl;LIBGL_ALWAYS_SOFTWARE=1;GALLIUM_DRIVER=llvmpipe")
    else()
      set(env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(ARG_GUI)
      set(base_name ${name}_${variant})
      set(command "${PROJECT_SOURCE_DIR}/tests/support/run-under-xvfb" $<TARGET_FILE:${name}>)
    else()
      set(base_name ${name})
      set(command ${name})
    endif()
    foreach(shard RANGE ${last_shard})
      if(ARG_SHARDS EQUAL 1)
        set(test_name ${base_name})
        set(test_env "${env}")
      else()
        math(EXPR part "${shard} + 1")
        set(test_name ${base_name}_part${part}of${ARG_SHARDS})
        set(test_env "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endif()
      add_test(NAME ${test_name} COMMAND ${command})
      set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT ${ARG_TIMEOUT})
      if(ARG_COST)
        set_tests_properties(${test_name} PROPERTIES COST ${ARG_COST})
      endif()
      if(ARG_GUI)
        set_tests_properties(${test_name} PROPERTIES LABELS "gui")
      endif()
    endforeach()
  endforeach()
  if(NOT ARG_GUI)
    quelm_add_to_nondrawing_tests(${name})
  endif()
endfunction()

# The sanitizer tree runs only the tests that draw nothing, so it builds just their binaries (and
# what they depend on) through the target quelm_nondrawing_tests.
function(quelm_add_to_nondrawing_tests target)
  set_property(GLOBAL APPEND PROPERTY QUELM_NONDRAWING_TEST_TARGETS ${target})
endfunction()

# quelm_add_folder_tests(<folder> DEPS <targets>...)
# Every tests/<folder>/*_test.cpp goes into one binary quelm_<folder>_tests.
function(quelm_add_folder_tests folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(sources)
    quelm_add_test_binary(quelm_${folder}_tests SOURCES ${sources} DEPS ${ARG_DEPS} TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()
