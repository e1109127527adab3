# The libraries the game is built on. Each becomes one interface target
# velmo::<name>, filled from the first of:
#   1. targets an outer project already made (the Android build adds SDL's
#      sources beside ours, so SDL2::SDL2 exists before we look);
#   2. the package's own CMake config (find_package CONFIG), where it ships one;
#   3. pkg-config.
# A cross build points CMAKE_PREFIX_PATH (configs) and PKG_CONFIG_LIBDIR
# (.pc files) at the prefix its libraries were installed into.

find_package(PkgConfig)

# The phone builds link every library statically (one libmain.so, one app
# binary): a .pc file then also has to give the libraries its library needs
# (cairo: pixman), its Libs.private.
if(ANDROID OR CMAKE_SYSTEM_NAME STREQUAL "iOS")
  set(_velmo_static_default ON)
else()
  set(_velmo_static_default OFF)
endif()
option(VELMO_STATIC_DEPENDENCIES "Link the pkg-config libraries with their private libraries (static builds)"
       ${_velmo_static_default})

# Sets `out` to TRUE when every one of the targets exists.
function(_velmo_targets_exist out)
  set(_all TRUE)
  foreach(_t IN LISTS ARGN)
    if(NOT TARGET ${_t})
      set(_all FALSE)
    endif()
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# velmo_dependency(<name> [PACKAGE <config package> TARGETS <target>...]
#                  [MODULES <pkg-config module>...])
function(velmo_dependency name)
  cmake_parse_arguments(ARG "" "PACKAGE" "TARGETS;MODULES" ${ARGN})
  add_library(velmo_dependency_${name} INTERFACE)
  add_library(velmo::${name} ALIAS velmo_dependency_${name})

  set(_found FALSE)
  if(ARG_TARGETS)
    _velmo_targets_exist(_found ${ARG_TARGETS})
    if(_found)
      set(_how "targets of the outer project")
    elseif(ARG_PACKAGE)
      find_package(${ARG_PACKAGE} CONFIG QUIET GLOBAL)
      if(${ARG_PACKAGE}_FOUND)
        _velmo_targets_exist(_found ${ARG_TARGETS})
        set(_how "CMake package ${ARG_PACKAGE}")
        if(${ARG_PACKAGE}_VERSION MATCHES "^[0-9]")  # Debian's SDL2_image leaves it unfilled
          string(APPEND _how " ${${ARG_PACKAGE}_VERSION}")
        endif()
      endif()
    endif()
  endif()

  if(_found)
    target_link_libraries(velmo_dependency_${name} INTERFACE ${ARG_TARGETS})
  elseif(ARG_MODULES)
    if(NOT PKG_CONFIG_FOUND)
      message(FATAL_ERROR "${name}: no CMake package found and pkg-config is not installed")
    endif()
    pkg_check_modules(VELMO_PC_${name} REQUIRED IMPORTED_TARGET GLOBAL ${ARG_MODULES})
    target_link_libraries(velmo_dependency_${name} INTERFACE PkgConfig::VELMO_PC_${name})
    if(VELMO_STATIC_DEPENDENCIES)
      target_link_libraries(velmo_dependency_${name} INTERFACE ${VELMO_PC_${name}_STATIC_LDFLAGS})
    endif()
    set(_how "pkg-config ${ARG_MODULES}")
  else()
    message(FATAL_ERROR "${name}: none of ${ARG_TARGETS} found (CMake package ${ARG_PACKAGE})")
  endif()
  message(STATUS "${name}: ${_how}")
endfunction()

# The SDL family: SDL2 ships a config since 2.0.12, the satellites since their
# 2.6 releases. Debian's SDL2_image, SDL2_ttf and SDL2_mixer configs name the
# shared targets; a static-only build (iOS) defines the same names as aliases.
velmo_dependency(sdl PACKAGE SDL2 TARGETS SDL2::SDL2 MODULES sdl2)
velmo_dependency(sdl_image PACKAGE SDL2_image TARGETS SDL2_image::SDL2_image MODULES SDL2_image)
velmo_dependency(sdl_ttf PACKAGE SDL2_ttf TARGETS SDL2_ttf::SDL2_ttf MODULES SDL2_ttf)
velmo_dependency(sdl_mixer PACKAGE SDL2_mixer TARGETS SDL2_mixer::SDL2_mixer MODULES SDL2_mixer)
velmo_dependency(box2d PACKAGE box2d TARGETS box2d::box2d MODULES box2d)
velmo_dependency(pugixml PACKAGE pugixml TARGETS pugixml::pugixml MODULES pugixml)
# curl's config exists when curl itself was built with CMake (the phone
# builds); Debian's package has only the .pc file.
velmo_dependency(curl PACKAGE CURL TARGETS CURL::libcurl MODULES libcurl)
# Header-only decimal reading (the phones' C++ library has no floating-point
# from_chars); its CMake install ships FastFloatConfig.cmake.
velmo_dependency(fast_float PACKAGE FastFloat TARGETS FastFloat::fast_float)
# cairo (meson) and nettle (autotools) ship no CMake config.
velmo_dependency(cairo MODULES cairo)
velmo_dependency(nettle MODULES nettle)
find_package(Threads REQUIRED)
