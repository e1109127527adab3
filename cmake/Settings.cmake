# Reads settings.ini (KEY = value lines, '#' comments) and writes the generated
# header BuildSettings.h into the build tree. Values never appear in the sources.
set(VELMO_SETTINGS_FILE ${CMAKE_CURRENT_LIST_DIR}/../settings.ini)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMO_SETTINGS_FILE})
file(STRINGS ${VELMO_SETTINGS_FILE} _velmo_setting_lines)
set(VELMO_SETTINGS_BODY "")
foreach(_line IN LISTS _velmo_setting_lines)
  if(_line MATCHES "^[ \t]*#" OR _line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT _line MATCHES "^[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*=[ \t]*(.*)$")
    message(FATAL_ERROR "settings.ini: cannot read line '${_line}'")
  endif()
  set(_key ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" _value)
  # Allow a command-line override: -DVELMO_SETTING_<KEY>=...
  if(DEFINED VELMO_SETTING_${_key})
    set(_value "${VELMO_SETTING_${_key}}")
  endif()
  string(REPLACE "\\" "\\\\" _escaped "${_value}")
  string(REPLACE "\"" "\\\"" _escaped "${_escaped}")
  string(APPEND VELMO_SETTINGS_BODY "inline constexpr const char* ${_key} = \"${_escaped}\";\n")
  set(VELMO_SETTING_VALUE_${_key} "${_value}")
endforeach()
# The placement id goes into the offer request unencoded: only a UUID is taken.
set(_hex "[0-9A-Fa-f]")
if(NOT VELMO_SETTING_VALUE_OFFER_PLACEMENT_ID MATCHES
   "^${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}-${_hex}${_hex}${_hex}${_hex}-${_hex}${_hex}${_hex}${_hex}-${_hex}${_hex}${_hex}${_hex}-${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}${_hex}$")
  message(FATAL_ERROR "settings.ini: OFFER_PLACEMENT_ID must be a UUID (8-4-4-4-12 hexadecimal digits), "
                      "not '${VELMO_SETTING_VALUE_OFFER_PLACEMENT_ID}'")
endif()
# The save files' key text: exactly 15 printable ASCII characters (a 120-bit key).
if(NOT DEFINED VELMO_SETTING_VALUE_SAVE_KEY)
  message(FATAL_ERROR "settings.ini: SAVE_KEY is missing (15 ASCII characters)")
endif()
string(LENGTH "${VELMO_SETTING_VALUE_SAVE_KEY}" _key_length)
if(NOT _key_length EQUAL 15 OR NOT VELMO_SETTING_VALUE_SAVE_KEY MATCHES "^[ -~]+$")
  message(FATAL_ERROR "settings.ini: SAVE_KEY must be exactly 15 printable ASCII characters "
                      "(it has ${_key_length} bytes)")
endif()
set(VELMO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${VELMO_GENERATED_DIR}/BuildSettings.h CONTENT
"// Generated from settings.ini at configure time. Do not edit.
#pragma once
namespace settings {
@VELMO_SETTINGS_BODY@}
" @ONLY)
