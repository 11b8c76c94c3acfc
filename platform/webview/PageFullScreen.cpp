/*
 * Moves one web view between its home layout and a temporary full-screen window when the page asks
 * for it. The screen_ pointer is the only state: it is set while the window exists and clears
 * itself when the window is deleted.
 */
#include "platform/webview/PageFullScreen.h"

#include <QBoxLayout>
#include <QShortcut>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace tw::platform {

PageFullScreen::PageFullScreen(QWebEngineView* view, QWidget* home)
    : QObject(home), view_(view), home_(home) {
    QWebEnginePage* page = view->page();
    page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    connect(page, &QWebEnginePage::fullScreenRequested, this,
            [this](QWebEngineFullScreenRequest request) {
                // A request for the state already in force is accepted without moving the view, so
                // a second window is never made.
                if (request.toggleOn() == active()) {
                    request.accept();
                    return;
                }
                request.accept();
                if (request.toggleOn())
                    enter();
                else
                    leave();
            });
}

PageFullScreen::~PageFullScreen() {
    // The view goes with its owner, wherever it is shown.
    delete screen_.data();
}

void PageFullScreen::enter() {
    auto* screen = new QWidget(nullptr, Qt::Window);
    screen->setObjectName(QStringLiteral("pageFullScreen"));
    screen->setWindowTitle(home_->window()->windowTitle());
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the view to this layout also takes it out of the home widget.
    layout->addWidget(view_);
    // Escape only asks the page to leave; the page then sends its own request, which runs leave,
    // so page and window stay in step.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    connect(escape, &QShortcut::activated, view_,
            [this] { view_->page()->triggerAction(QWebEnginePage::ExitFullScreen); });
    screen_ = screen;
    screen->showFullScreen();
    view_->setFocus();
}

void PageFullScreen::leave() {
    if (!screen_) return;
    // The view must be back in the home layout before the window is deleted, because a widget
    // deletes its children. This needs home to have a box layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(home_->layout())) layout->addWidget(view_);
    view_->show();
    delete screen_.data();
    view_->setFocus();
}

}  // namespace tw::platform
