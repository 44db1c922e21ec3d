# A fully wired session needs appearance data; the generated one of the test tooling serves.
if(TARGET quelm_assetgenerator)
  quelm_add_fuzzer(session DEPS quelm_session quelm_assetgenerator
    SOURCES "${PROJECT_SOURCE_DIR}/tests/support/fakeclockservice.cpp")
  target_include_directories(session_fuzz PRIVATE "${PROJECT_SOURCE_DIR}/tests")

  # The seeds: the test tooling's scenarios (login, world, steps, creatures, containers, chat)
  # written as the server would send them, into the build tree's corpus folder.
  if(TARGET quelm_testsupport)
    add_executable(session_fuzz_seeds "${CMAKE_CURRENT_SOURCE_DIR}/session_fuzz_seeds.cpp")
    quelm_apply_common(session_fuzz_seeds)
    target_link_libraries(session_fuzz_seeds PRIVATE quelm_testsupport quelm_assetgenerator quelm_appearances)
    add_custom_command(TARGET session_fuzz_seeds POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:session_fuzz_seeds>
        "${CMAKE_CURRENT_BINARY_DIR}/corpus/session")
    add_dependencies(session_fuzz session_fuzz_seeds)
  endif()
endif()
