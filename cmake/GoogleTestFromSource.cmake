# Builds GoogleTest from Debian's sources (package googletest, in
# /usr/src/googletest) with the project's own compiler, for builds where the
# host's libgtest.a cannot link, as with MinGW.
#   include(cmake/GoogleTestFromSource.cmake)
# Provides GTest::gtest, GTest::gtest_main, GTest::gmock and GTest::gmock_main,
# all static libraries, and makes a later find_package(GTest) find them.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")

if(NOT TARGET GTest::gtest)
  if(NOT EXISTS "${GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "No GoogleTest sources in ${GOOGLETEST_SOURCE_DIR}: apt-get install googletest")
  endif()

  # Static libraries, left out of "install"; the CRT setting matters to MSVC
  # only, which would otherwise mix static and DLL runtimes.
  set(_gtest_shared_libs ${BUILD_SHARED_LIBS})
  set(BUILD_SHARED_LIBS OFF)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory("${GOOGLETEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  set(BUILD_SHARED_LIBS ${_gtest_shared_libs})
  unset(_gtest_shared_libs)

  # GoogleTest 1.11 and later name their targets GTest::gtest etc. themselves.
  foreach(_gtest_lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${_gtest_lib})
      add_library(GTest::${_gtest_lib} ALIAS ${_gtest_lib})
    endif()
  endforeach()
  unset(_gtest_lib)
  get_directory_property(_gtest_version DIRECTORY "${GOOGLETEST_SOURCE_DIR}" DEFINITION GOOGLETEST_VERSION)

  # find_package(GTest) looks for a config file first: this one hands it the
  # targets above instead of the host's libraries.
  file(WRITE "${CMAKE_BINARY_DIR}/googletest-config/GTestConfig.cmake"
    "if(NOT TARGET GTest::gtest)\n"
    "  set(GTest_FOUND FALSE)\n"
    "  set(GTest_NOT_FOUND_MESSAGE \"include GoogleTestFromSource.cmake first\")\n"
    "endif()\n")
  file(WRITE "${CMAKE_BINARY_DIR}/googletest-config/GTestConfigVersion.cmake"
    "set(PACKAGE_VERSION \"${_gtest_version}\")\n"
    "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n"
    "  set(PACKAGE_VERSION_COMPATIBLE FALSE)\n"
    "else()\n"
    "  set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
    "endif()\n")
  unset(_gtest_version)
  set(GTest_DIR "${CMAKE_BINARY_DIR}/googletest-config" CACHE PATH "" FORCE)
endif()
