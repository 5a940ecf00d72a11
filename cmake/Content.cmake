# Level content: the conversion tool, and the build step that turns each language's level
# database into level files (plus one level archive per language) in the packaged data folder,
# next to the language's word database, with the language's pack configuration
# (config/GameConfigData_<lang>.json) made to match the generated packs.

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

if(TARGET content_bench)
  target_compile_definitions(content_bench PRIVATE LETTERBLOOM_BUILD_DATA_DIR="${LETTERBLOOM_DATA_DIR}")
endif()

# --- The content build -------------------------------------------------------------------
# The level generator (tools/levelgen) provides the `levelgen` target and LEVELGEN_OUT with
# <lang>/levels.db, <lang>/words_<lang>.db and <lang>/summary.json. A game without content
# cannot be played, so a missing generator or missing word lists stop the configuration.
include(${CMAKE_SOURCE_DIR}/tools/levelgen/levelgen.cmake)
if(NOT TARGET levelgen OR NOT DEFINED LEVELGEN_OUT)
  message(FATAL_ERROR "Content: tools/levelgen/levelgen.cmake did not define the levelgen target and LEVELGEN_OUT")
endif()
if(NOT IS_DIRECTORY ${LEVELGEN_NPM_DIR})
  message(FATAL_ERROR "Content: the npm word lists are missing (${LEVELGEN_NPM_DIR}): run tools/bootstrap")
endif()

find_package(Python3 COMPONENTS Interpreter REQUIRED)
if(DEFINED LEVELGEN_LANGS)
  set(CONTENT_LANGUAGES ${LEVELGEN_LANGS})
else()
  set(CONTENT_LANGUAGES en es ru tr)
endif()

set(CONTENT_WORK_DIR ${CMAKE_BINARY_DIR}/content-build)
file(GLOB CONTENT_TOOL_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/convert/*.cpp ${CMAKE_SOURCE_DIR}/tools/convert/*.h
  ${CMAKE_SOURCE_DIR}/tools/convert/*.py
  ${CMAKE_SOURCE_DIR}/src/content/LevelData.* ${CMAKE_SOURCE_DIR}/src/content/LetterData.*
  ${CMAKE_SOURCE_DIR}/src/content/Utf8Text.* ${CMAKE_SOURCE_DIR}/src/content/LevelFilesArchive.*)
set(CONTENT_OUTPUTS)
foreach(lang IN LISTS CONTENT_LANGUAGES)
  set(levels_db ${LEVELGEN_OUT}/${lang}/levels.db)
  set(words_db ${LEVELGEN_OUT}/${lang}/words_${lang}.db)
  set(lang_dir ${LETTERBLOOM_DATA_DIR}/content/${lang})
  set(stamp ${CONTENT_WORK_DIR}/${lang}.stamp)
  set(summary ${LEVELGEN_OUT}/${lang}/summary.json)
  # The language folder is made anew from the database, so a level the generator dropped
  # never lingers in the package; the same database always gives the same files.
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${lang_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CONTENT_WORK_DIR}/${lang}
    COMMAND $<TARGET_FILE:letterbloom-convert> convert --db ${levels_db} --language ${lang}
            --out ${LETTERBLOOM_DATA_DIR}/content --errors-file ${CONTENT_WORK_DIR}/${lang}/Errors.txt
            --log-file ${CONTENT_WORK_DIR}/${lang}/convert.log --quiet
    COMMAND $<TARGET_FILE:letterbloom-convert> pack --language ${lang} --out ${LETTERBLOOM_DATA_DIR}/content --quiet
    # The daily puzzle's pool: content/<lang>/daily/, its own files and archive.
    COMMAND $<TARGET_FILE:letterbloom-convert> convert --daily --db ${levels_db} --language ${lang}
            --out ${LETTERBLOOM_DATA_DIR}/content --errors-file ${CONTENT_WORK_DIR}/${lang}/DailyErrors.txt
            --log-file ${CONTENT_WORK_DIR}/${lang}/convert-daily.log --quiet
    COMMAND $<TARGET_FILE:letterbloom-convert> pack --daily --language ${lang} --out ${LETTERBLOOM_DATA_DIR}/content --quiet
    # Where the word database manager finds the packaged copy of its file.
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${words_db} ${LETTERBLOOM_DATA_DIR}/words_${lang}.db
    # One pack configuration per generated pack: the pack count comes from the generator.
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/convert/make_pack_configs.py ${summary}
            ${LETTERBLOOM_DATA_DIR}/config/GameConfigData_${lang}.json
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    # The converter's own sources, not its binary: the binary is relinked whenever any game
    # code changes, and that alone must not regenerate the content.
    DEPENDS ${levels_db} ${words_db} ${summary} ${CONTENT_TOOL_INPUTS}
    COMMENT "Content ${lang}: level files, level archives (packs, daily pool) and word database"
    VERBATIM)
  list(APPEND CONTENT_OUTPUTS ${stamp})
endforeach()

add_custom_target(content ALL DEPENDS ${CONTENT_OUTPUTS})
add_dependencies(content letterbloom-convert levelgen)
add_dependencies(letterbloom content)
if(TARGET letterbloom_tests)
  target_compile_definitions(letterbloom_tests PRIVATE LETTERBLOOM_LEVELGEN_OUT="${LEVELGEN_OUT}")
  add_dependencies(letterbloom_tests content)
endif()
