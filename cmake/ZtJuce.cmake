# JUCE is compiled once into one static library that every layer above the device
# layer links as zt_juce_gui.
find_package(JUCE CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZT_JUCE_SYS REQUIRED IMPORTED_TARGET freetype2 fontconfig libcurl libpng zlib libjpeg)

set(ZT_JUCE_DEFINITIONS
  JUCE_STANDALONE_APPLICATION=1
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=1
  JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_STRICT_REFCOUNTEDPOINTER=1
  DONT_SET_USING_JUCE_NAMESPACE=1)

add_library(zt_juce STATIC)
target_link_libraries(zt_juce PRIVATE
  juce::juce_core juce::juce_events juce::juce_data_structures
  juce::juce_graphics juce::juce_gui_basics juce::juce_gui_extra
  juce::juce_recommended_config_flags)
target_compile_definitions(zt_juce PUBLIC ${ZT_JUCE_DEFINITIONS})
target_compile_options(zt_juce PRIVATE -w)
# Consumers see the modules' headers and settings without recompiling the modules.
target_include_directories(zt_juce SYSTEM INTERFACE
  $<TARGET_PROPERTY:zt_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(zt_juce INTERFACE
  $<TARGET_PROPERTY:zt_juce,COMPILE_DEFINITIONS>)
target_link_libraries(zt_juce PUBLIC PkgConfig::ZT_JUCE_SYS Threads::Threads ${CMAKE_DL_LIBS} rt)

add_library(zt_juce_gui ALIAS zt_juce)
