/*
 * Edits a private copy of the bar's links: model_ holds them at 0..n-1, the list shows them all
 * and the four boxes show or change one entry. Typing in a box, or Add New, starts an edit that
 * locks the list and its buttons until Update puts the boxes into model_ or the edit is cancelled.
 * After a change to model_, refreshList and showEntry bring the widgets back in line with it, and
 * filling_ keeps the signals this causes from being taken for the user's. OK writes the links out
 * and hands them to the process's list; Load File already changes the shared current path when it
 * succeeds.
 */
#include "browser/links/frmLinkEditor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "browser/links/LinksBar.h"
#include "browser/links/LinksFile.h"
#include "browser/links/LinksList.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "platform/dialogs/Dialogs.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::Dialogs;

namespace {
// Both questions asked over an unfinished edit start with this; OK and Cancel append their own
// last line.
const QString kEdited = QStringLiteral("This Link has been edited. Do you want to\n");
}  // namespace

frmLinkEditor::frmLinkEditor(LinksBar& linksBar, QWidget* parent)
    : QDialog(parent), linksBar_(linksBar) {
    setObjectName(QStringLiteral("frmLinkEditor"));
    setWindowTitle(QStringLiteral("Tidewake Link Editor"));
    lstLinks_ = new QListWidget(this);
    lblCount_ = new QLabel(this);
    const char* captions[5] = {"&Edit", "&Delete", "&Add New", "&Load File...", "&Save As..."};
    auto* listButtons = new QVBoxLayout();
    // The order of the captions is fixed: the connections below pair each button with its handler
    // by index.
    for (int i = 0; i < 5; ++i) {
        cmdList_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        listButtons->addWidget(cmdList_[i]);
    }
    chkEncrypted_ = new QCheckBox(QStringLiteral("Save as Encrypted file"), this);
    listButtons->addWidget(chkEncrypted_);
    listButtons->addStretch(1);

    fraEdit_ = new QGroupBox(QStringLiteral("Edit/Add"), this);
    auto* form = new QFormLayout(fraEdit_);
    const char* labels[4] = {"Link Name:", "Link URL:", "Link Tooltip:", "Link Bar Position:"};
    for (int i = 0; i < 4; ++i) {
        txt_[i] = new QLineEdit(fraEdit_);
        form->addRow(QString::fromLatin1(labels[i]), txt_[i]);
        // textEdited comes from the user's typing and not from setText, so filling the boxes from
        // code does not start an edit.
        connect(txt_[i], &QLineEdit::textEdited, this, [this] { fieldChanged(); });
    }
    // Digits only (Backspace is the box's own).
    txt_[3]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txt_[3]));
    cmdUpdate_ = new QPushButton(QStringLiteral("&Update"), fraEdit_);
    cmdEditCancel_ = new QPushButton(QStringLiteral("Ca&ncel"), fraEdit_);
    auto* editButtons = new QHBoxLayout();
    editButtons->addWidget(cmdUpdate_);
    editButtons->addWidget(cmdEditCancel_);
    form->addRow(editButtons);

    cmdOK_ = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* left = new QVBoxLayout();
    left->addWidget(new QLabel(QStringLiteral("Select a Link:"), this));
    left->addWidget(lstLinks_, 1);
    left->addWidget(lblCount_);
    auto* top = new QHBoxLayout();
    top->addLayout(left, 1);
    top->addLayout(listButtons);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(fraEdit_);
    all->addLayout(bottom);

    connect(cmdList_[0], &QPushButton::clicked, this, &frmLinkEditor::cmdEdit_Click);
    connect(cmdList_[1], &QPushButton::clicked, this, &frmLinkEditor::cmdDelete_Click);
    connect(cmdList_[2], &QPushButton::clicked, this, &frmLinkEditor::cmdAddNew_Click);
    connect(cmdList_[3], &QPushButton::clicked, this, &frmLinkEditor::cmdLoadFile_Click);
    connect(cmdList_[4], &QPushButton::clicked, this, &frmLinkEditor::cmdSaveAs_Click);
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdEditCancel_, &QPushButton::clicked, this, &frmLinkEditor::cmdEditCancel_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmLinkEditor::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmLinkEditor::cmdCancel_Click);
    // The guard covers the refill in refreshList, where clearing the list also changes the current
    // row.
    connect(lstLinks_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_) return;
        if (editing_) {
            // The entry being edited stays.
            filling_ = true;
            // Setting the row back sends this same signal again; filling_ ends that second call at
            // once.
            lstLinks_->setCurrentRow(shownIndex_);
            filling_ = false;
            return;
        }
        showEntry(row);
    });

    // The bar's links at 0..n-1.
    model_.links = linksBar_.linksFromBar();
    // An encrypted file is saved encrypted again unless the user says otherwise.
    chkEncrypted_->setChecked(linksBar_.linksFile().isEncrypted(linksList().currentLinksFile));
    // OK has nothing to write yet; Update, Delete and Load File enable it once model_ has changed.
    cmdOK_->setEnabled(false);
    fraEdit_->setEnabled(false);
    cmdUpdate_->setEnabled(false);
    refreshList(0);
}

frmLinkEditor::~frmLinkEditor() { model_.links.clear(); }

// Rebuilds the list from model_ and selects the row nearest to `select`. An empty list takes its
// own branch, because clamp needs an upper bound that is not below 0. showEntry is called directly
// as well, so the boxes are refilled even when the row does not change and no signal comes.
void frmLinkEditor::refreshList(int select) {
    filling_ = true;
    lstLinks_->clear();
    lstLinks_->addItems(model_.entries());
    lblCount_->setText(QStringLiteral("of ") + QString::number(model_.links.size()));
    txt_[3]->setMaxLength(model_.positionLength());
    filling_ = false;
    if (model_.links.isEmpty()) {
        showEntry(-1);
        // showEntry(-1) has just blanked this box, so the 0 must come after it.
        txt_[3]->setText(QStringLiteral("0"));
    } else {
        lstLinks_->setCurrentRow(std::clamp(select, 0, int(model_.links.size()) - 1));
        showEntry(lstLinks_->currentRow());
    }
}

// Fills the boxes from one entry; an index outside the list blanks them. shownIndex_ is what Edit,
// Delete and the row lock go by later. Positions are shown from 1, so index 0 reads "1".
void frmLinkEditor::showEntry(int index) {
    filling_ = true;
    shownIndex_ = index;
    const bool valid = index >= 0 && index < model_.links.size();
    const LinkRecord link = valid ? model_.links.at(index) : LinkRecord{};
    txt_[0]->setText(link.name);
    txt_[1]->setText(link.address);
    txt_[2]->setText(link.tooltip);
    txt_[3]->setText(valid ? QString::number(index + 1) : QString());
    filling_ = false;
}

// Switching on leaves the frame to the caller, which enables it first; switching off also closes
// the frame. OK and Cancel are not locked here, so both must deal with an edit still in progress.
void frmLinkEditor::setEditing(bool on) {
    editing_ = on;
    cmdUpdate_->setEnabled(on);
    for (QPushButton* b : cmdList_) b->setEnabled(!on);
    chkEncrypted_->setEnabled(!on);
    if (!on) fraEdit_->setEnabled(false);
}

// The first keystroke turns an opened entry into an edit; later ones return at once because
// editing_ is set. That also keeps the -1 of Add New from being replaced by the row still selected
// in the list.
void frmLinkEditor::fieldChanged() {
    if (filling_ || editing_) return;
    fraEdit_->setEnabled(true);
    if (editIndex_ != -1 || shownIndex_ >= 0) editIndex_ = shownIndex_;
    setEditing(true);
}

// Only opens the frame. Until something is typed the list stays free, and choosing another row
// shows that entry in the open boxes.
void frmLinkEditor::cmdEdit_Click() {
    if (shownIndex_ < 0) return;
    editIndex_ = shownIndex_;
    fraEdit_->setEnabled(true);
    txt_[0]->setFocus();
    txt_[0]->selectAll();
}

void frmLinkEditor::cmdAddNew_Click() {
    // -1 stands for a link that has no entry yet; Update passes it on to the model.
    editIndex_ = -1;
    fraEdit_->setEnabled(true);
    filling_ = true;
    for (int i = 0; i < 3; ++i) txt_[i]->clear();
    // The limit goes before the text, since a QLineEdit cuts what exceeds its maximum length. The
    // position offered is one past the end: 4 when there are three links.
    txt_[3]->setMaxLength(model_.positionLength());
    txt_[3]->setText(QString::number(model_.links.size() + 1));
    filling_ = false;
    setEditing(true);
    txt_[0]->setFocus();
}

// Returns false when a field is refused and leaves the edit open with its text, which lets OK stop
// as well.
bool frmLinkEditor::cmdUpdate_Click() {
    QString position = txt_[3]->text();
    const QStringList failed = model_.invalidFields(txt_[0]->text(), txt_[1]->text(), position);
    txt_[3]->setText(position);
    if (!failed.isEmpty()) {
        Dialogs::instance().messageBox(LinkEditorModel::invalidMessage(failed),
                                       tw::platform::vbExclamation, kTitle, this);
        // The cursor moves only when the position is the sole field refused.
        if (failed == QStringList{QStringLiteral("Link Bar Position")}) {
            txt_[3]->selectAll();
            txt_[3]->setFocus();
        }
        return false;
    }
    // Blanks around the name and address are dropped; the tooltip is kept as typed.
    const LinkRecord link{txt_[0]->text().trimmed(), txt_[1]->text().trimmed(), txt_[2]->text()};
    const int at = model_.update(editIndex_, link, position.toInt());
    editIndex_ = at;
    // Must come before refreshList: while editing_ is set, the row handler would put the selection
    // back on the old entry.
    setEditing(false);
    cmdOK_->setEnabled(true);
    refreshList(at);
    return true;
}

// Nothing has reached model_ yet, so reloading the selected row is enough to undo the typing.
// After Add New this brings back the entry selected before.
void frmLinkEditor::cmdEditCancel_Click() {
    setEditing(false);
    editIndex_ = shownIndex_;
    showEntry(lstLinks_->currentRow());
}

void frmLinkEditor::cmdDelete_Click() {
    if (shownIndex_ < 0) return;
    if (Dialogs::instance().messageBox(QStringLiteral("Are you sure you want to delete this Link?"),
                                       tw::platform::vbYesNo, kTitle,
                                       this) != tw::platform::vbYes) {
        lstLinks_->setFocus();
        return;
    }
    model_.remove(shownIndex_);
    // shownIndex_ still holds the removed index, so the link that followed is selected next.
    // Deleting index 2 of three links asks for row 2 and gets row 1, the new last one.
    refreshList(shownIndex_);
    cmdOK_->setEnabled(true);
}

void frmLinkEditor::cmdLoadFile_Click() {
    const QString file = Dialogs::instance().openFileName(
        QStringLiteral("Choose a Link File to Open"), QString(),
        QStringLiteral("Link Files (*.qdf4 *.qdf4s *.hvn);;All Files (*)"), this);
    if (file.isEmpty()) return;
    // Read into a list of its own, so a refused or empty file leaves the links being edited as
    // they were.
    QList<LinkRecord> links;
    LinksFile::ReadStatus status = LinksFile::ReadStatus::NotValid;
    linksBar_.linksFile().readLinks(links, file, &status);
    if (status != LinksFile::ReadStatus::Read) {
        Dialogs::instance().messageBox(LinksFile::invalidChosenMessage(),
                                       tw::platform::vbInformation, kTitle, this);
        return;
    }
    QList<LinkRecord> named;
    // Starts at 1 because index 0 of a links file holds no link; entries without a name are
    // dropped too.
    for (int i = 1; i < links.size(); ++i) {
        if (!links.at(i).name.isEmpty()) named.append(links.at(i));
    }
    if (named.isEmpty()) {
        Dialogs::instance().messageBox(
            QStringLiteral(
                "There are no Links in this this file.\nThe previous Links file will be reloaded."),
            tw::platform::vbInformation, kTitle, this);
        return;
    }
    linksBar_.offerAsDefault(file);
    // Set whatever the answer about the default was: OK takes this path as the file to write.
    linksList().currentLinksFile = file;
    chkEncrypted_->setChecked(linksBar_.linksFile().isEncrypted(file));
    model_.links = named;
    refreshList(0);
    cmdOK_->setEnabled(true);
}

// The file and the process's list keep index 0 empty while model_ starts at 0, so links A, B
// become empty, A, B.
QList<LinkRecord> frmLinkEditor::behindEmptyIndex() const {
    QList<LinkRecord> list{LinkRecord{}};
    list += model_.links;
    return list;
}

// The empty path makes writeLinks ask for a file. Its outcome is not used here, and the editor
// stays open.
void frmLinkEditor::cmdSaveAs_Click() {
    linksBar_.writeLinks(behindEmptyIndex(), QString(), chkEncrypted_->isChecked(), false);
}

// An edit in progress is either taken over first or keeps the editor open: answering No, the
// default button, returns with the typing intact, and so does a refused field.
void frmLinkEditor::cmdOK_Click() {
    if (editing_) {
        if (Dialogs::instance().messageBox(kEdited + QStringLiteral("update this Link data?"),
                                           tw::platform::vbYesNo | tw::platform::vbDefaultButton2,
                                           kTitle, this) != tw::platform::vbYes) {
            return;
        }
        if (!cmdUpdate_Click()) return;
    }
    result_ = QStringLiteral("ok");
    // Hidden before the write, so the editor is not on screen while writeLinks asks its questions.
    hide();
    LinksList& ll = linksList();
    // A copy, because adoptWrittenFile needs the path that was replaced even if the shared one
    // changes on the way.
    const QString current = ll.currentLinksFile;
    // The bars show the file written, in the form it was written in.
    linksBar_.adoptWrittenFile(current, linksBar_.writeLinks(behindEmptyIndex(), current,
                                                             chkEncrypted_->isChecked(), true));
    ll.links = behindEmptyIndex();
    done(Accepted);
}

// Asks only about an edit in progress; changes already taken into model_ are dropped without a
// question.
void frmLinkEditor::cmdCancel_Click() {
    if (editing_ && Dialogs::instance().messageBox(
                        kEdited + QStringLiteral("exit the Editor without making any changes?"),
                        tw::platform::vbYesNo | tw::platform::vbDefaultButton2, kTitle,
                        this) != tw::platform::vbYes) {
        return;
    }
    hide();
    done(Rejected);
}

// Escape reaches a QDialog through reject, so it gets the same question. cmdCancel_Click ends with
// done and not reject, which would call itself.
void frmLinkEditor::reject() { cmdCancel_Click(); }

void frmLinkEditor::closeEvent(QCloseEvent* event) {
    // Ignored first so that the window stays when the user declines; otherwise done closes it.
    event->ignore();
    cmdCancel_Click();
}

}  // namespace tw::browser
