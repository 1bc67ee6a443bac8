# JUCE's modules compiled once into static libraries, so the plug-in, the tests and the benchmarks
# share one build of the framework instead of compiling it per target.

# Settings every JUCE build in this project agrees on.
set(VANTREL_JUCE_DEFINITIONS
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_ALSA=1
  JUCE_JACK=1
  JUCE_JACK_CLIENT_NAME="Vantrel"
  JUCE_VST3_CAN_REPLACE_VST2=0
  JUCE_STRICT_REFCOUNTEDPOINTER=1
  JUCE_MODAL_LOOPS_PERMITTED=0)

# Decoders for the offline renderer: Debian's JUCE reads FLAC and Ogg Vorbis through the system
# libraries; every other JUCE build here leaves them out.
set(VANTREL_JUCE_CODEC_DEFINITIONS
  JUCE_USE_FLAC=1 JUCE_INCLUDE_FLAC_CODE=0
  JUCE_USE_OGGVORBIS=1 JUCE_INCLUDE_OGGVORBIS_CODE=0
  JUCE_USE_MP3AUDIOFORMAT=1)
set(VANTREL_JUCE_NO_CODEC_DEFINITIONS JUCE_USE_FLAC=0 JUCE_USE_OGGVORBIS=0)

# vantrel_add_juce_library(<name> MODULES <juce targets...> [DEFINITIONS <extra...>])
# Builds the given modules into a static library and re-exports their include paths (as system
# headers, so project warnings stay about project code) and compile definitions.
function(vantrel_add_juce_library name)
  cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
  if(NOT "${ARG_DEFINITIONS}" MATCHES "JUCE_USE_FLAC")
    list(APPEND ARG_DEFINITIONS ${VANTREL_JUCE_NO_CODEC_DEFINITIONS})
  endif()
  add_library(${name} STATIC)
  target_link_libraries(${name}
    PRIVATE ${ARG_MODULES}
    PUBLIC juce::juce_recommended_config_flags)
  # Debian's JUCE draws images with the system libpng and libjpeg.
  if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries(${name} PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
  endif()
  target_compile_definitions(${name}
    PUBLIC ${VANTREL_JUCE_DEFINITIONS} ${ARG_DEFINITIONS}
    INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  target_include_directories(${name} SYSTEM
    INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
  set_target_properties(${name} PROPERTIES
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
endfunction()

# Warning flags for project code; -Werror when the CI asks for it.
add_library(vantrel_warnings INTERFACE)
target_link_libraries(vantrel_warnings INTERFACE juce::juce_recommended_warning_flags)
if(VANTREL_WERROR)
  target_compile_options(vantrel_warnings INTERFACE -Werror)
endif()
