# Sound: the engine's Ogg Vorbis decoder, and the game's sounds, synthesised at build time by
# tools/sounds/SoundGen.cpp into the packaged data folder (effects as WAV, the music loops
# encoded to Ogg Vorbis with oggenc). The catalogue data/sounds/sounds.json is copied with the
# rest of data/.

find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
target_link_libraries(lb_engine PRIVATE PkgConfig::VORBISFILE)

# The audio output test opens SDL's audio device (with SDL's dummy driver).
if(TARGET letterbloom_tests AND TARGET lb_sdl)
  target_link_libraries(letterbloom_tests PRIVATE lb_sdl)
endif()

find_program(LETTERBLOOM_OGGENC oggenc)
if(NOT LETTERBLOOM_OGGENC)
  message(FATAL_ERROR "oggenc not found: run tools/bootstrap (it installs vorbis-tools)")
endif()

# A build tool: always optimised, the sanitizers only slow the synthesis down.
add_executable(lb_soundgen ${CMAKE_SOURCE_DIR}/tools/sounds/SoundGen.cpp)
target_compile_options(lb_soundgen PRIVATE -O2 -fno-sanitize=all)
target_link_options(lb_soundgen PRIVATE -fno-sanitize=all)

set(LETTERBLOOM_SOUND_EFFECTS
  letter_tap letter_return word_found word_wrong extra_word hint star level_complete
  button_click popup_open popup_close shuffle)
set(_sounds_dir ${LETTERBLOOM_DATA_DIR}/sounds)
set(_sounds_work ${CMAKE_BINARY_DIR}/sounds)
set(_effect_files)
foreach(name IN LISTS LETTERBLOOM_SOUND_EFFECTS)
  list(APPEND _effect_files ${_sounds_dir}/${name}.wav)
endforeach()

# The music pieces (tools/sounds/SoundGen.cpp names them): music_<piece>.ogg.
set(LETTERBLOOM_MUSIC_PIECES calm meadow focus)
set(_music_wavs)
set(_music_oggs)
set(_track_args)
foreach(piece IN LISTS LETTERBLOOM_MUSIC_PIECES)
  list(APPEND _music_wavs ${_sounds_work}/music_${piece}.wav)
  list(APPEND _music_oggs ${_sounds_dir}/music_${piece}.ogg)
  list(APPEND _track_args --track ${piece} ${_sounds_work}/music_${piece}.wav)
endforeach()

add_custom_command(
  OUTPUT ${_effect_files} ${_music_wavs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_sounds_dir} ${_sounds_work}
  COMMAND lb_soundgen --effects ${_sounds_dir} ${_track_args}
  DEPENDS lb_soundgen
  COMMENT "Synthesising sound effects and music"
  VERBATIM)

foreach(piece IN LISTS LETTERBLOOM_MUSIC_PIECES)
  add_custom_command(
    OUTPUT ${_sounds_dir}/music_${piece}.ogg
    COMMAND ${LETTERBLOOM_OGGENC} --quiet --quality=4 --output=${_sounds_dir}/music_${piece}.ogg ${_sounds_work}/music_${piece}.wav
    DEPENDS ${_sounds_work}/music_${piece}.wav
    COMMENT "Encoding music_${piece}"
    VERBATIM)
endforeach()

add_custom_target(sounds ALL DEPENDS ${_effect_files} ${_music_oggs})
add_dependencies(letterbloom sounds)
