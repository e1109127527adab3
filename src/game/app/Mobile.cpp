/*
 * Defines the text language, taken once from the build settings.
 */
#include "app/Mobile.h"

#include "BuildSettings.h"

const std::string Mobile::Lang = settings::LANG;
