/*
 * Builds a small dialog around one error text and shows it without blocking the caller. The
 * constructor lays out an icon, three labels and an OK button; showModal is the entry point that
 * also arranges modality and deletion.
 */
#include "update/frmError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tw::update {

frmError::frmError(const QString& errorText, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmError"));
    setWindowTitle(QStringLiteral("Tidewake AutoUpdate") + QStringLiteral(" - Error"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/update/rid_error")));
    icon->setAlignment(Qt::AlignTop);
    auto* lblIntro = new QLabel(
        QStringLiteral("An error has occurred while attempting to download the current file. The") +
            QStringLiteral(" description of the error is as follows."),
        this);
    lblError_ = new QLabel(errorText, this);
    lblError_->setObjectName(QStringLiteral("lblError"));
    auto* lblHelp = new QLabel(
        QStringLiteral(
            "You can attempt to download the file again by clicking the Retry button on the ") +
            QStringLiteral("Tidewake AutoUpdate") +
            QStringLiteral(" dialog. If you wish to abort the update, you can click the Cancel") +
            QStringLiteral(" button."),
        this);
    // Plain text makes any markup in an error message appear literally instead of being rendered.
    for (QLabel* l : {lblIntro, lblError_, lblHelp}) {
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
    }
    // The error's own label grows with its text; the labels below move down with it.
    QFont bold = lblError_->font();
    bold.setBold(true);
    lblError_->setFont(bold);
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    // accept hides the dialog and, with the delete-on-close attribute that showModal sets, also
    // destroys it.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(lblIntro);
    text->addWidget(lblError_);
    text->addWidget(lblHelp);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addLayout(buttons);
    setFixedWidth(420);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmError::errorText() const { return lblError_->text(); }

// The returned pointer is valid only until the user closes the window, so a caller must not keep
// it beyond that.
frmError* frmError::showModal(const QString& errorText, QWidget* parent) {
    auto* w = new frmError(errorText, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Modality has to be set before show, because changing it on a visible window has no effect
    // until the window is hidden and shown again.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

}  // namespace tw::update
