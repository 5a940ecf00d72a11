# Warning and sanitizer flags, carried by one INTERFACE target that every target of the build
# links (lb_link_build_flags below), rather than by global options: a target brought in from
# elsewhere keeps its own flags, and the flags follow the compiler in use.
#
# LETTERBLOOM_WERROR turns warnings into errors. tools/test turns it on when CI=true, so a new
# warning fails the continuous build instead of piling up; other builds (the clang fuzz
# build among them) keep warnings as warnings unless asked.
option(LETTERBLOOM_WERROR "Treat compiler warnings as errors" OFF)

add_library(lb_build_flags INTERFACE)
set(_lb_gcc_like "$<OR:$<CXX_COMPILER_ID:GNU>,$<CXX_COMPILER_ID:Clang>,$<CXX_COMPILER_ID:AppleClang>>")
target_compile_options(lb_build_flags INTERFACE
  $<${_lb_gcc_like}:-Wall -Wextra -Wno-unused-parameter>
  $<$<CXX_COMPILER_ID:MSVC>:/W4>)
if(LETTERBLOOM_WERROR)
  target_compile_options(lb_build_flags INTERFACE
    $<${_lb_gcc_like}:-Werror>
    $<$<CXX_COMPILER_ID:MSVC>:/WX>)
endif()
if(LETTERBLOOM_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "LETTERBLOOM_SANITIZE needs GCC or Clang (compiler: ${CMAKE_CXX_COMPILER_ID})")
  endif()
  target_compile_options(lb_build_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lb_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(LETTERBLOOM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LETTERBLOOM_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  # Every library is instrumented for coverage; only the targets link libFuzzer's main.
  # clang 14 cannot emit the function check's prologue data for coroutine frames.
  target_compile_options(lb_build_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(lb_build_flags INTERFACE -fsanitize=address,undefined)
endif()

# Links lb_build_flags into every library and program defined under `dir`. Called once, after
# every subdirectory is added, so no target is missed.
function(lb_link_build_flags dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${t} PRIVATE lb_build_flags)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    lb_link_build_flags(${d})
  endforeach()
endfunction()
