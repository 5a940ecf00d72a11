# Level content: the conversion tool, and the build step that turns each language's level
# database into level files (plus one level archive per language) in the packaged data folder,
# next to the language's word database.

# The converter's logic is a library so the tests can drive it; the program is a thin shell.
file(GLOB CONVERT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/convert/*.cpp)
list(FILTER CONVERT_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(lb_convert STATIC ${CONVERT_SOURCES})
target_include_directories(lb_convert PUBLIC ${CMAKE_SOURCE_DIR}/tools/convert)
target_link_libraries(lb_convert PUBLIC lb_game lb_headless PRIVATE nlohmann_json::nlohmann_json)

add_executable(letterbloom-convert ${CMAKE_SOURCE_DIR}/tools/convert/main.cpp)
target_link_libraries(letterbloom-convert PRIVATE lb_convert)
set_target_properties(letterbloom-convert PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

if(TARGET letterbloom_tests)
  target_link_libraries(letterbloom_tests PRIVATE lb_convert)
  target_compile_definitions(letterbloom_tests PRIVATE
    LETTERBLOOM_CONVERT_BINARY="$<TARGET_FILE:letterbloom-convert>"
    LETTERBLOOM_BUILD_DATA_DIR="${LETTERBLOOM_DATA_DIR}")
  add_dependencies(letterbloom_tests letterbloom-convert)
endif()
