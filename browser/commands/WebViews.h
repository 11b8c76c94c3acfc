#pragma once
// The program's web views beyond the window's own: each takes the current profile's web
// profile, and those that may run commands take the main view's trust rules.
class QWidget;

namespace tw::platform {
class cBrowser;
}

namespace tw::browser {

// A new view on the current profile's web profile, following the user's offline switch.
tw::platform::cBrowser* newWebView(QWidget* parent);
// Commands run only when the user, the library's pages or the product site started them.
void trustLikeMainView(tw::platform::cBrowser& view);
// A view that never runs a command, whoever asks (previews, the pager request).
void trustNobody(tw::platform::cBrowser& view);

}  // namespace tw::browser
