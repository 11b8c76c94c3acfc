#include "library/windows/ShrinkingDialog.h"

#include "library/windows/ClosingAnimation.h"

namespace tw::library {

ShrinkingDialog::ShrinkingDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
}

void ShrinkingDialog::done(int result) {
    // The animation processes events, so a second click may arrive while it runs.
    if (closing_) return;
    closing_ = true;
    ClosingAnimation::run(this);
    QDialog::done(result);
    closing_ = false;
}

}  // namespace tw::library
