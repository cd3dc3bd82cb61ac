# The kit's views, controls, drawing, bitmaps, fonts, frame and editor binding (cairo; fonts
# through fontconfig; the binding on the VST layer). It holds no artwork: its owner installs a
# PNG lookup (CPngLookup.h). The X11 window and the timer come from x11.cmake.
pkg_check_modules(DUSKMERE_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

list(APPEND DUSKMERE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AEffGUIEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CAnimKnob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CCairoDrawContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDrawContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFontDesc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGraphicsPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CKickButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CKnob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMenuItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMenuPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMovieBitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/COffscreenContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/COnOffButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/COptionMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPngLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CParamDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CRecordingDrawContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTextEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTextLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CViewContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CVuMeter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngImages.cpp)
list(APPEND DUSKMERE_GUI_LIBS PkgConfig::DUSKMERE_FONTCONFIG duskmere_vst)
