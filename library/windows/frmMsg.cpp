/*
 * Runs a frameless modal dialog that closes itself. Showing it starts a single-shot timer; the
 * timeout and a mouse release inside the frame both call accept(), which QDialog passes on to the
 * overridden done(). There the closing animation plays before the base class hides the window, and
 * closing_ turns away a second close request meanwhile.
 */
#include "library/windows/frmMsg.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "library/object/LibraryState.h"
#include "library/windows/ClosingAnimation.h"

namespace tw::library {

frmMsg::frmMsg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Frame1(new QFrame(this)),
      Label1(new QLabel(Frame1)),
      Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(LibraryState::instance().title());
    setModal(true);

    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setStyleSheet(QStringLiteral(
        "QFrame#Frame1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e6f6f7, "
        "stop:1 #b9e3e8); border: 2px solid #1f6f8b; border-radius: 6px; }"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: #0b3954; font-weight: bold;"));
    // Clicks on the text belong to the frame.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* inner = new QVBoxLayout(Frame1);
    inner->setContentsMargins(18, 14, 18, 14);
    inner->addWidget(Label1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Frame1);
    setMinimumSize(360, 70);

    Frame1->installEventFilter(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmMsg::Timer1_Timer);
}

void frmMsg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Started here and not in the constructor, so each showing gets the full interval.
    Timer1->start();
}

bool frmMsg::eventFilter(QObject* watched, QEvent* event) {
    // The position is relative to Frame1, so it is tested against Frame1's own rect; a press
    // dragged outside before the release leaves the window open.
    if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease &&
        Frame1->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Frame1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmMsg::Timer1_Timer() { accept(); }

void frmMsg::Frame1_Click() { accept(); }

void frmMsg::done(int result) {
    // The animation processes events, so a click or the timer may arrive while it runs.
    if (closing_) return;
    closing_ = true;
    Timer1->stop();
    ClosingAnimation::run(this);
    // This hides the window and ends a modal exec(), so it comes after the animation.
    QDialog::done(result);
    // Cleared so that the same object can be shown and closed again.
    closing_ = false;
}

}  // namespace tw::library
