# Every dependency is a Debian 12 package installed by scripts/install-deps.
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC OFF)
set(CMAKE_AUTOUIC OFF)

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Concurrent Qml Quick QuickTest Test)
find_package(Qt5QuickCompiler QUIET)
# Protobuf and Crypto++ are linked statically: as shared libraries they bring tens of thousands of
# symbol relocations that the dynamic loader resolves at every start of the client, before its
# window can show; linked in, only the parts the code uses remain.
set(Protobuf_USE_STATIC_LIBS ON)
find_package(Protobuf 3.21 REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CRYPTOPP REQUIRED libcrypto++)
find_library(QUELM_CRYPTOPP_STATIC_LIBRARY NAMES libcrypto++.a HINTS ${CRYPTOPP_LIBRARY_DIRS} REQUIRED)
if(NOT TARGET quelm_cryptopp)
  add_library(quelm_cryptopp STATIC IMPORTED)
  set_target_properties(quelm_cryptopp PROPERTIES
    IMPORTED_LOCATION "${QUELM_CRYPTOPP_STATIC_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${CRYPTOPP_INCLUDE_DIRS}")
endif()
pkg_check_modules(LZMA REQUIRED IMPORTED_TARGET liblzma)
find_package(Threads REQUIRED)

if(QUELM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QUELM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# easylogging++ ships as one header and one source file; it is built once as its own library.
find_path(EASYLOGGINGPP_INCLUDE_DIR easylogging++.h REQUIRED)
if(NOT TARGET quelm_easyloggingpp)
  add_library(quelm_easyloggingpp STATIC "${EASYLOGGINGPP_INCLUDE_DIR}/easylogging++.cc")
  target_include_directories(quelm_easyloggingpp SYSTEM PUBLIC "${EASYLOGGINGPP_INCLUDE_DIR}")
  target_compile_definitions(quelm_easyloggingpp PUBLIC
    ELPP_THREAD_SAFE ELPP_NO_DEFAULT_LOG_FILE ELPP_DISABLE_DEFAULT_CRASH_HANDLING ELPP_NO_CHECK_MACROS)
  set_target_properties(quelm_easyloggingpp PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
endif()
