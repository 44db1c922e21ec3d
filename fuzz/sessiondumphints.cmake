quelm_add_fuzzer(sessiondumphints DEPS quelm_tutorial)
# Seeded with the tutorial's own hints script besides the small cases in fuzz/corpus.
configure_file("${PROJECT_SOURCE_DIR}/resources/tutorial/tutorial-sessiondump.hints"
  "${CMAKE_CURRENT_BINARY_DIR}/corpus/sessiondumphints/tutorial-sessiondump.hints" COPYONLY)
