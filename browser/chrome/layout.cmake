# Toolbars, bands, window modes and placement, layout arithmetic and the links bar's rules:
# plain logic, built under the sanitizers too. Paths are relative to browser/.
add_library(tw_chrome_logic STATIC
  chrome/ToolbarButtons.cpp
  chrome/WindowModes.cpp
  chrome/WindowPlacement.cpp
  chrome/WindowLayout.cpp
  chrome/LinkNaming.cpp
  chrome/LinkEditorModel.cpp
)
target_include_directories(tw_chrome_logic PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tw_chrome_logic PUBLIC tw_browser_logic Qt6::Core)
