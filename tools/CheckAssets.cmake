# cmake -DDIR=<assets folder> -P CheckAssets.cmake
# Fails unless DIR holds what a desktop build's velmo_assets writes: the font,
# the atlases (their stamp), the sounds, the movies and the stage files.
foreach(_entry IN ITEMS fonts/Kodomo.ttf fonts/Kodomo-LICENSE.txt atlases/.stamp movies stages sounds)
  if(NOT EXISTS "${DIR}/${_entry}")
    message(FATAL_ERROR "${DIR} is not a built assets folder: ${_entry} is missing "
                        "(build the desktop game first: tools/build.sh --game)")
  endif()
endforeach()
