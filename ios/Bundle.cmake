# The iOS app bundle, made with CMake's Xcode generator (the ios preset):
# Info.plist from ios/Info.plist.in (portrait only, full screen, the launch
# screen, HTTPS only), the app icon from ios/Assets.xcassets, and the whole
# assets folder copied into the bundle as assets/, where the game looks for it
# (SDL_GetBasePath is the bundle's resource folder). Included by the root
# CMakeLists.txt for the target velmo.
set(VELMO_BUNDLE_ID "com.kesaro.velmo" CACHE STRING "The iOS bundle identifier")
set(VELMO_IOS_TEAM "" CACHE STRING "The Apple development team that signs the app (Xcode's DEVELOPMENT_TEAM)")

set(_catalog ${PROJECT_SOURCE_DIR}/ios/Assets.xcassets)
target_sources(velmo PRIVATE ${_catalog})
set_source_files_properties(${_catalog} PROPERTIES MACOSX_PACKAGE_LOCATION Resources)

set_target_properties(velmo PROPERTIES
  OUTPUT_NAME Velmo
  MACOSX_BUNDLE_INFO_PLIST ${PROJECT_SOURCE_DIR}/ios/Info.plist.in
  MACOSX_BUNDLE_GUI_IDENTIFIER ${VELMO_BUNDLE_ID}
  MACOSX_BUNDLE_BUNDLE_NAME Velmo
  MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION}
  MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
  XCODE_ATTRIBUTE_PRODUCT_BUNDLE_IDENTIFIER ${VELMO_BUNDLE_ID}
  XCODE_ATTRIBUTE_TARGETED_DEVICE_FAMILY "1,2"
  XCODE_ATTRIBUTE_ASSETCATALOG_COMPILER_APPICON_NAME AppIcon
  XCODE_ATTRIBUTE_CODE_SIGN_STYLE Automatic
  XCODE_ATTRIBUTE_DEVELOPMENT_TEAM "${VELMO_IOS_TEAM}"
  XCODE_ATTRIBUTE_ENABLE_BITCODE NO)

# SDL2main supplies main() on iOS and starts the UIKit app around SDL_main
# (SDL.h renames the game's main). SDL's CMake package names it; through
# pkg-config, sdl2.pc's own link flags carry -lSDL2main.
if(TARGET SDL2::SDL2main)
  target_link_libraries(velmo PRIVATE SDL2::SDL2main)
endif()

add_custom_command(TARGET velmo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm -rf $<TARGET_BUNDLE_CONTENT_DIR:velmo>/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${VELMO_ASSET_DIR} $<TARGET_BUNDLE_CONTENT_DIR:velmo>/assets
  COMMENT "Copying the assets into the app bundle"
  VERBATIM)
