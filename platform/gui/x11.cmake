# The X11 platform window (xcb, keys through xkbcommon-x11) and the kit's timer.
pkg_check_modules(DUSKMERE_XCB REQUIRED IMPORTED_TARGET xcb xkbcommon xkbcommon-x11)

list(APPEND DUSKMERE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CVSTGUITimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CX11Keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CX11Window.cpp)
list(APPEND DUSKMERE_GUI_LIBS PkgConfig::DUSKMERE_XCB)
