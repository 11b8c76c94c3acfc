/*
 * Shows the download list as a table, one row per DownloadItem, with buttons that act on the
 * current row. Rows come and go with the list's added and removed signals, and each item's changed
 * signal redraws its own row. The map from item to row is the link between the two sides:
 * redrawing looks up the row by item, and the buttons search it backwards for the item of the
 * current row. Button states are worked out again whenever the current row or its item changes.
 */
#include "browser/downloads/frmDownloads.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "browser/downloads/DownloadList.h"
#include "browser/program/MessageTitles.h"
#include "platform/dialogs/DesktopHandoff.h"
#include "platform/dialogs/Dialogs.h"

namespace tw::browser {

// The list is kept by reference and must outlive the window.
frmDownloads::frmDownloads(DownloadList& list, QWidget* parent)
    : QWidget(parent, Qt::Window), list_(list) {
    setObjectName(QStringLiteral("frmDownloads"));
    setWindowTitle(QStringLiteral("Downloads"));
    resize(640, 280);

    lvwDownloads_ = new QTreeWidget(this);
    lvwDownloads_->setObjectName(QStringLiteral("lvwDownloads"));
    lvwDownloads_->setRootIsDecorated(false);
    lvwDownloads_->setColumnCount(colCount);
    lvwDownloads_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Received"),
                                    QStringLiteral("Rate"), QStringLiteral("Time left"),
                                    QStringLiteral("State")});
    lvwDownloads_->header()->setSectionResizeMode(colName, QHeaderView::Stretch);

    auto makeButton = [this](const QString& name, const QString& text,
                             void (frmDownloads::*slot)()) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    cmdCancel_ = makeButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"),
                            &frmDownloads::cmdCancel_Click);
    cmdOpen_ = makeButton(QStringLiteral("cmdOpen"), QStringLiteral("&Open"),
                          &frmDownloads::cmdOpen_Click);
    cmdFolder_ = makeButton(QStringLiteral("cmdFolder"), QStringLiteral("Show in &Folder"),
                            &frmDownloads::cmdFolder_Click);
    cmdClear_ = makeButton(QStringLiteral("cmdClear"), QStringLiteral("C&lear List"),
                           &frmDownloads::cmdClear_Click);
    // Close only hides the window, so its rows keep following their items and are up to date when
    // it is shown again.
    auto* close = makeButton(QStringLiteral("cmdClose"), QStringLiteral("Close"), &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdCancel_, cmdOpen_, cmdFolder_, cmdClear_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwDownloads_);
    layout->addLayout(buttons);

    // Downloads already in the list get their rows here, since `added` reports only later ones.
    // The selection signal is connected after this loop, which is why the buttons are set once by
    // hand at the end.
    for (DownloadItem* item : list_.items()) addRow(item);
    connect(&list_, &DownloadList::added, this, &frmDownloads::addRow);
    connect(&list_, &DownloadList::removed, this, &frmDownloads::removeRow);
    connect(lvwDownloads_, &QTreeWidget::currentItemChanged, this, &frmDownloads::updateButtons);
    updateButtons();
}

QTreeWidgetItem* frmDownloads::rowOf(const DownloadItem* item) const { return rows_.value(item); }

// Walks the map for the current row. With no current row the pointer is null and matches no entry,
// so the result is null and callers must check it. The map's keys are const, but the items came in
// as non-const through addRow, so the cast gives back what was there.
DownloadItem* frmDownloads::selected() const {
    const QTreeWidgetItem* row = lvwDownloads_->currentItem();
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
        if (it.value() == row) return const_cast<DownloadItem*>(it.key());
    }
    return nullptr;
}

void frmDownloads::addRow(DownloadItem* item) {
    auto* row = new QTreeWidgetItem(lvwDownloads_);
    // Entered in the map before showItem, which looks the row up there, and before the row becomes
    // current, which makes updateButtons search for it.
    rows_.insert(item, row);
    connect(item, &DownloadItem::changed, this, [this, item] { showItem(item); });
    showItem(item);
    // The newest download becomes the current row, so Cancel applies to it at once.
    lvwDownloads_->setCurrentItem(row);
}

void frmDownloads::removeRow(DownloadItem* item) {
    // Taken out of the map before the row is deleted: the deletion can move the current row and
    // run updateButtons, which must not find this item any more.
    delete rows_.take(item);
    // Drops the item's connection to this window, so a later change cannot try to redraw a row
    // that is gone.
    disconnect(item, nullptr, this, nullptr);
    updateButtons();
}

void frmDownloads::showItem(DownloadItem* item) {
    QTreeWidgetItem* row = rows_.value(item);
    if (!row) return;
    const auto figures = item->figures();
    const bool running = item->running();
    row->setText(colName, item->fileName());
    row->setToolTip(colName, item->url().toDisplayString());
    row->setText(colAmount, figures.status);
    // The item's clock keeps running after the end, so a rate worked out then would sink with
    // every redraw; it is blanked instead.
    row->setText(colRate, running ? figures.rate : QString());
    // With an unknown size (total starts at -1) figures() measures the received bytes against
    // themselves, so time left and percentage would mean nothing. Both appear only once a total is
    // known, as in "Downloading 25%".
    row->setText(colLeft, running && item->total() > 0 ? figures.remaining : QString());
    row->setText(colState, running && item->total() > 0
                               ? item->stateText() + QStringLiteral(" %1%").arg(figures.percent)
                               : item->stateText());
    // An item can end while its row is selected, which changes what Cancel, Open and Show in
    // Folder may do without any change of selection.
    if (row == lvwDownloads_->currentItem()) updateButtons();
}

void frmDownloads::updateButtons() {
    const DownloadItem* item = selected();
    cmdCancel_->setEnabled(item && item->running());
    cmdOpen_->setEnabled(item && item->state() == DownloadItem::Completed);
    cmdFolder_->setEnabled(item && item->state() == DownloadItem::Completed);
}

void frmDownloads::cmdCancel_Click() {
    if (DownloadItem* item = selected()) item->cancel();
}

void frmDownloads::cmdOpen_Click() {
    const DownloadItem* item = selected();
    // Until completion the file may still lie under its partial name, so the final path is used
    // only in this state. The check repeats the button's own for calls that do not come from a
    // click.
    if (!item || item->state() != DownloadItem::Completed) return;
    if (!tw::platform::DesktopHandoff::instance().openUrl(QUrl::fromLocalFile(item->finalPath()))) {
        tw::platform::Dialogs::instance().messageBox(
            QStringLiteral("No program on this computer opens \"") + item->fileName() +
                QStringLiteral("\"."),
            tw::platform::vbExclamation, kTitle, this);
    }
}

void frmDownloads::cmdFolder_Click() {
    const DownloadItem* item = selected();
    if (!item || item->state() != DownloadItem::Completed) return;
    // Opens the folder that holds the file; the file itself is not selected in it.
    tw::platform::DesktopHandoff::instance().openUrl(
        QUrl::fromLocalFile(QFileInfo(item->finalPath()).absolutePath()));
}

// Rows are not touched here: they go through removeRow as the list emits `removed`.
void frmDownloads::cmdClear_Click() { list_.clearEnded(); }

}  // namespace tw::browser
