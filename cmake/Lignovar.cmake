# Compiler settings shared by every target, and the helpers the folders use.

# Results of the statistical core must match the fixed operation order to the
# last bit: no fused multiply-add contraction, no fast-math, SSE2 doubles only.
add_compile_options(-ffp-contract=off -fno-fast-math)
add_compile_options(-Wall -Wextra -Wpedantic)

# lignovar_quiet_maybe_uninitialized(SOURCE...): GCC 12 reports false
# positives on moves of std::optional holding a QString or an ordered map
# (inlined through guarded()); silenced in the files where they appear.
function(lignovar_quiet_maybe_uninitialized)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
  endif()
endfunction()
if(LIGNOVAR_WERROR)
  add_compile_options(-Werror)
endif()
# Debian's hardening, as dpkg-buildflags gives it to a package: fortified
# libc calls, the strong stack protector, a read-only relocation table bound
# at start (relro, now), position-independent executables. The build type
# keeps its own optimisation and debug flags, the build its own file paths;
# a Debug build is not fortified (glibc's checks need the optimiser).
option(LIGNOVAR_HARDENING "Build with Debian's hardening flags from dpkg-buildflags" ON)
if(LIGNOVAR_HARDENING AND NOT LIGNOVAR_SANITIZE)
  find_program(LIGNOVAR_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                            "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" ${LIGNOVAR_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(hardening_${kind} UNIX_COMMAND "${flags}")
  endforeach()
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(FILTER hardening_CPPFLAGS EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  endif()
  add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
  add_link_options(${hardening_LDFLAGS})
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
if(LIGNOVAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(LIGNOVAR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

# lignovar_library(NAME [LIBS dep...] [SUBFOLDERS folder...]): one static
# library from every .cpp of the calling folder (and of the subfolders
# named), public include root at the repository top.
function(lignovar_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;SUBFOLDERS" ${ARGN})
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(subfolder ${ARG_SUBFOLDERS})
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder})
  endforeach()
  list(TRANSFORM folders APPEND /*.cpp OUTPUT_VARIABLE source_patterns)
  list(TRANSFORM folders APPEND /*.h OUTPUT_VARIABLE header_patterns)
  file(GLOB sources CONFIGURE_DEPENDS ${source_patterns})
  if(NOT sources)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} holds no .cpp file for the library ${name}")
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${header_patterns})
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# lignovar_test(NAME [OWN_MAIN] [LIBS lib...]): one GoogleTest program from
# every .cpp of the calling folder (OWN_MAIN: one of them defines main, e.g.
# to create a QApplication); its tests run headless through CTest.
function(lignovar_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} holds no .cpp file for the test program ${name}")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS} GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE LIGNOVAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             LIGNOVAR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    # A test that waits for a dialog which never shows fails in minutes,
    # not at CTest's default of 25.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 300)
endfunction()

# lignovar_installed_program(NAME): a program of the package, installed in
# bin/.
function(lignovar_installed_program name)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# The private folder of the GDAL module (formats/gdal), below the prefix: in
# the multiarch folder where the system has one (lib/x86_64-linux-gnu/lignovar,
# which the package's ldconfig never scans), whatever the prefix.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT CMAKE_INSTALL_LIBDIR MATCHES "/${CMAKE_LIBRARY_ARCHITECTURE}$")
  set(LIGNOVAR_MODULE_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/lignovar)
else()
  set(LIGNOVAR_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/lignovar)
endif()
# The module's build folder: at the same place below the build folder.
set(LIGNOVAR_MODULE_BUILD_DIR ${PROJECT_BINARY_DIR}/${LIGNOVAR_MODULE_DIR})

# lignovar_gdal_host(NAME): an executable that may load the GDAL module. The
# module is found through the RUNPATH only: its build folder, or the private
# folder beside the installed program (relative to the program's own folder,
# so that an unpacked package finds its own module, never one of the build
# tree).
function(lignovar_gdal_host name)
  add_dependencies(${name} lignovar-gdal)
  file(RELATIVE_PATH module_from_programs ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${LIGNOVAR_MODULE_DIR})
  set_property(TARGET ${name} PROPERTY INSTALL_RPATH "$ORIGIN/${module_from_programs}")
  # A program whose build folder lies where bin/ lies to the module's
  # folder (the installed ones) keeps its installed RUNPATH in the build
  # tree too. Installation then changes nothing: an RUNPATH edited in place
  # needs the build one padded with empty entries, and the dynamic loader
  # takes each empty entry for the working folder, where anyone may plant a
  # library.
  file(RELATIVE_PATH module_from_here ${CMAKE_CURRENT_BINARY_DIR} ${LIGNOVAR_MODULE_BUILD_DIR})
  if(module_from_here STREQUAL module_from_programs)
    set_property(TARGET ${name} PROPERTY BUILD_WITH_INSTALL_RPATH ON)
  else()
    set_property(TARGET ${name} APPEND PROPERTY BUILD_RPATH ${LIGNOVAR_MODULE_BUILD_DIR})
  endif()
endfunction()
