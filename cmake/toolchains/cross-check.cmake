# A cross toolchain aimed at the build machine itself. Naming the system makes
# CMake treat the build as a cross build (CMAKE_CROSSCOMPILING), so the project
# takes the path a phone build takes: no tests, benchmarks or development tools,
# and the asset generators imported from a desktop build (VELMO_HOST_TOOLS)
# instead of compiled. The compiler and libraries stay the host's, so CI can
# check that path without a phone toolchain (tools/cross-check.sh).
set(CMAKE_SYSTEM_NAME ${CMAKE_HOST_SYSTEM_NAME})
set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_HOST_SYSTEM_PROCESSOR})
