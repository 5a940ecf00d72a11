# Pictures and fonts of the packaged data folder.
#
# Every SVG under data/art is rasterised with rsvg-convert at the scale of each resolution class
# (SD 0.3, HD 0.6, SHD 1.0 of the 1080 x 1920 reference canvas), then lb_atlas packs each class
# into the atlases named in data/art/atlases.json, under ${LETTERBLOOM_DATA_DIR}/atlases. A
# fourth set, MD ("_md", 0.9), serves the atlas picker, whose medium class covers screens up to
# 960 pixels on their short side. The
# fonts come from Debian's font packages (fonts-comfortaa, fonts-dejavu-core).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# The SDL2 target of src/ is not visible up here: find the libraries the packer needs.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ATLAS_SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
find_package(ZLIB REQUIRED)  # the packer writes its pages' PNG itself
# The packing itself is a library of its own, so the tests can check it without SDL.
add_library(lb_atlas_packing STATIC ${CMAKE_SOURCE_DIR}/tools/atlas/AtlasPacking.cpp)
target_include_directories(lb_atlas_packing PUBLIC ${CMAKE_SOURCE_DIR}/tools/atlas)
add_executable(lb_atlas ${CMAKE_SOURCE_DIR}/tools/atlas/AtlasPacker.cpp)
target_link_libraries(lb_atlas PRIVATE lb_atlas_packing PkgConfig::ATLAS_SDL ZLIB::ZLIB nlohmann_json::nlohmann_json)
if(TARGET letterbloom_tests)
  target_link_libraries(letterbloom_tests PRIVATE lb_atlas_packing)
  # The rasterised pictures, so the tests can hold the packed atlases against them.
  target_compile_definitions(letterbloom_tests PRIVATE LETTERBLOOM_ART_WORK_DIR="${CMAKE_BINARY_DIR}/art")
endif()
set_target_properties(lb_atlas PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(ART_SOURCE_DIR ${CMAKE_SOURCE_DIR}/data/art)
# One manifest per art folder (atlases.json), merged by the packer.
file(GLOB_RECURSE ART_MANIFESTS CONFIGURE_DEPENDS ${ART_SOURCE_DIR}/atlases.json)
set(ART_MANIFEST_ARGS)
foreach(m IN LISTS ART_MANIFESTS)
  list(APPEND ART_MANIFEST_ARGS --manifest ${m})
endforeach()
set(ART_WORK_DIR ${CMAKE_BINARY_DIR}/art)
set(ATLAS_OUT_DIR ${LETTERBLOOM_DATA_DIR}/atlases)
# Sub-folders keep their place: data/art/mascot/face.svg is "mascot/face.svg" in the manifest.
file(GLOB_RECURSE ART_SVGS CONFIGURE_DEPENDS RELATIVE ${ART_SOURCE_DIR} ${ART_SOURCE_DIR}/*.svg)

set(ART_STAMPS)
set(ART_SINGLES)
# Pictures of data/art (paths without ".svg") that a screen shows whole as a single picture,
# each under its own name in Res/<class>/: the screens' background, the game's logo, the game
# scene's background of each pack theme.
set(ART_SINGLE_PICTURES background settings/logo)
file(GLOB GAME_BACKGROUNDS CONFIGURE_DEPENDS RELATIVE ${ART_SOURCE_DIR} ${ART_SOURCE_DIR}/backgrounds/game_theme_*.svg)
foreach(svg IN LISTS GAME_BACKGROUNDS)
  string(REGEX REPLACE "\\.svg$" "" picture ${svg})
  list(APPEND ART_SINGLE_PICTURES ${picture})
endforeach()
foreach(cls IN ITEMS SD MD HD SHD)
  if(cls STREQUAL "SD")
    set(scale 0.3)
    set(suffix _sd)
  elseif(cls STREQUAL "MD")
    set(scale 0.9)
    set(suffix _md)
  elseif(cls STREQUAL "HD")
    set(scale 0.6)
    set(suffix _hd)
  else()
    set(scale 1.0)
    set(suffix "")
  endif()
  set(pngs)
  foreach(svg IN LISTS ART_SVGS)
    string(REGEX REPLACE "\\.svg$" ".png" rel_png ${svg})
    set(png ${ART_WORK_DIR}/${cls}/${rel_png})
    get_filename_component(png_dir ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND ${RSVG_CONVERT} --zoom=${scale} --format=png --output=${png} ${ART_SOURCE_DIR}/${svg}
      DEPENDS ${ART_SOURCE_DIR}/${svg}
      COMMENT "Rasterising ${svg} (${cls})"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  # The single full-screen pictures also go to Res/<class>/ as files of their own, where
  # ResourseQualityPicker swaps them by the screen's class (SD, HD and SHD only).
  if(NOT cls STREQUAL "MD")
    foreach(single IN LISTS ART_SINGLE_PICTURES)
      get_filename_component(single_name ${single} NAME)
      set(single_out ${LETTERBLOOM_DATA_DIR}/Res/${cls}/${single_name}.png)
      add_custom_command(OUTPUT ${single_out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${LETTERBLOOM_DATA_DIR}/Res/${cls}
        COMMAND ${CMAKE_COMMAND} -E copy ${ART_WORK_DIR}/${cls}/${single}.png ${single_out}
        DEPENDS ${ART_WORK_DIR}/${cls}/${single}.png
        COMMENT "Single picture ${single} (${cls})"
        VERBATIM)
      list(APPEND ART_SINGLES ${single_out})
    endforeach()
  endif()
  set(stamp ${ART_WORK_DIR}/${cls}.stamp)
  set(catalog_flag)
  if(cls STREQUAL "SHD")
    set(catalog_flag --catalog)
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND lb_atlas ${ART_MANIFEST_ARGS} --input ${ART_WORK_DIR}/${cls} --class ${cls} --scale ${scale}
            --suffix "${suffix}" --out ${ATLAS_OUT_DIR} ${catalog_flag}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS lb_atlas ${ART_MANIFESTS} ${pngs}
    COMMENT "Packing the ${cls} atlases"
    VERBATIM)
  list(APPEND ART_STAMPS ${stamp})
endforeach()

set(FONT_FILES
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(FONT_OUTPUTS)
foreach(font IN LISTS FONT_FILES)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font ${font} is missing: run tools/bootstrap (fonts-comfortaa, fonts-dejavu-core)")
  endif()
  get_filename_component(fname ${font} NAME)
  set(out ${LETTERBLOOM_DATA_DIR}/fonts/${fname})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LETTERBLOOM_DATA_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${font} ${out}
    DEPENDS ${font}
    COMMENT "Font ${fname}"
    VERBATIM)
  list(APPEND FONT_OUTPUTS ${out})
endforeach()

add_custom_target(art ALL DEPENDS ${ART_STAMPS} ${ART_SINGLES} ${FONT_OUTPUTS})
add_dependencies(letterbloom art)
