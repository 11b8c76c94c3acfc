# The chrome's widgets live with the window they dress. Paths are relative to browser/.
target_sources(tw_browser_core PRIVATE
  chrome/WindowChrome.cpp
  chrome/cSplitter.cpp
  chrome/frmToolbarEditor.cpp
  chrome/frmLinkEditor.cpp
)
target_link_libraries(tw_browser_core PUBLIC tw_chrome_logic)
