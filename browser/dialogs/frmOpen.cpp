#include "browser/dialogs/frmOpen.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "browser/commands/WebViews.h"
#include "browser/program/ErrorReport.h"
#include "browser/program/Module1.h"
#include "browser/program/ProgramPictures.h"
#include "browser/program/SettingsLoader.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/screen/Twips.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/ComError.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

namespace {

// Each entry carries its patterns in brackets; Browse joins them with double semicolons, the form
// Qt file dialogs take.
const QStringList kFilters{
    QStringLiteral("HTML Files (*.htm *.html)"), QStringLiteral("Text Files (*.txt)"),
    QStringLiteral("GIF Files (*.gif)"), QStringLiteral("JPEG Files (*.jpg *.jpeg)"),
    QStringLiteral("All Files (*)")};

}  // namespace

frmOpen::frmOpen(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(QStringLiteral("Open Location"));
    cboAddress_ = new QComboBox(this);
    cboAddress_->setObjectName(QStringLiteral("cboAddress"));
    cboAddress_->setEditable(true);
    cboAddress_->setToolTip(
        QStringLiteral("Type the address of the netsite you want to visit here..."));
    auto* explanation = new QLabel(
        QStringLiteral(
            "Fill in the Location where you want to go and Tidewake will find it. If you "
            "just want to open a local file, fill in the address or press the Browse "
            "button below. Use the Preview button to preview local, easy to load pages."),
        this);
    explanation->setWordWrap(true);
    const QString captions[] = {QStringLiteral("GoWake!"), QStringLiteral("Browse..."),
                                QStringLiteral("Preview >>"), QStringLiteral("Cancel")};
    auto* buttons = new QHBoxLayout();
    for (int i = 0; i < 4; ++i) {
        cmd_[i] = new QPushButton(captions[i], this);
        cmd_[i]->setAutoDefault(false);
        buttons->addWidget(cmd_[i]);
        connect(cmd_[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    cmd_[GoWake]->setDefault(true);

    const Module1& m = module1();
    webPrev_ = newWebView(this);
    webPrev_->setObjectName(QStringLiteral("webPrev"));
    webPrev_->setUserAgent(getUserAgent());
    webPrev_->setHostInfo(m.hostInfo);
    webPrev_->setDownloadCtrl(m.downloadCtrl);
    webPrev_->setRegisterAsBrowser(true);
    webPrev_->setSilent(false);
    // A preview shows a page; it never runs a command, whoever asks.
    trustNobody(*webPrev_);
    webPrev_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cboAddress_);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    layout->addWidget(webPrev_, 1);
    connect(cboAddress_, &QComboBox::editTextChanged, this, &frmOpen::cboAddress_Change);
    resize(qRound(6000 / twipsPerPixel()), qRound(kSmallHeight / twipsPerPixel()));
    cboAddress_Change();

    // The main window's picture, tiled from the corner: the brush repeats it edge to edge.
    const QPixmap background = programPictures().load(QStringLiteral("rid_starmarble"));
    if (background.isNull()) {
        reportError(QStringLiteral("0106"),
                    {tw30plus::kErrPictureMissing,
                     QStringLiteral("Couldn't load Background Bitmap."), QStringLiteral("TWBR")});
    } else {
        QPalette tiled = palette();
        tiled.setBrush(QPalette::Window, QBrush(background));
        setPalette(tiled);
        setAutoFillBackground(true);
    }
}

double frmOpen::twipsPerPixel() const { return tw::platform::Twips::perPixelX(this); }

void frmOpen::init(QWidget* parent, const QString& folder, int filter) {
    folder_ = folder;
    filter_ = filter;
    if (parent) {
        const double t = twipsPerPixel();
        // At 96 dpi the dialog lands 13 pixels right of and 53 below the parent's top left corner.
        move(parent->geometry().topLeft() + QPoint(qRound(200 / t), qRound(800 / t)));
    }
    cboAddress_->setFocus();
}

void frmOpen::fillList(const QStringList& list) {
    for (const QString& entry : list) {
        if (!entry.trimmed().isEmpty()) cboAddress_->addItem(entry);
    }
    // The first item added to an empty combo box becomes current and fills the edit field, so the
    // field is cleared again and the dialog opens blank.
    cboAddress_->setEditText(QString());
}

QString frmOpen::address() const { return cboAddress_->currentText(); }

void frmOpen::cboAddress_Change() {
    const bool any = !cboAddress_->currentText().isEmpty();
    cmd_[GoWake]->setEnabled(any);
    cmd_[Preview]->setEnabled(any);
    // The preview shows the address as it was, so a changed text folds it; the user has to ask for
    // the new one.
    if (previewOpen_) setPreview(false);
}

void frmOpen::setPreview(bool open) {
    previewOpen_ = open;
    const double t = twipsPerPixel();
    if (open) {
        resize(width(), qRound(kLargeHeight / t));
        cmd_[Preview]->setText(QStringLiteral("Preview <<"));
        webPrev_->show();
        webPrev_->Navigate(cboAddress_->currentText().trimmed());
    } else {
        resize(width(), qRound(kSmallHeight / t));
        cmd_[Preview]->setText(QStringLiteral("Preview >>"));
        // Stopped before it is hidden, so the page doesn't go on loading out of sight.
        webPrev_->Stop();
        webPrev_->hide();
    }
}

void frmOpen::cmd_Click(int index) {
    switch (index) {
        case GoWake:
            if (cboAddress_->currentText().isEmpty()) return;
            result_ = QStringLiteral("ok");
            accept();
            return;
        case Browse: {
            QString type = kFilters.value(filter_, kFilters.front());
            const QString chosen = tw::platform::Dialogs::instance().openFileOfType(
                QStringLiteral("Choose a Location"), folder_, kFilters.join(QStringLiteral(";;")),
                type, this);
            if (chosen.isEmpty()) return;
            cboAddress_->setEditText(chosen);
            cmd_[GoWake]->setFocus();
            folder_ = QFileInfo(chosen).absolutePath();
            filter_ = std::max(0, static_cast<int>(kFilters.indexOf(type)));
            return;
        }
        case Preview:
            setPreview(!previewOpen_ && !cboAddress_->currentText().trimmed().isEmpty());
            return;
        case Cancel:
            reject();
            return;
        default:
            return;
    }
}

}  // namespace tw::browser
