/*
 * Shows the links in a list, with four boxes for the chosen one, and works on its own copy of
 * them. The click handlers and the widget getters are public, so other code can drive the dialog
 * and look at its state without a mouse. LinksBar does the writing and must outlive the dialog,
 * which keeps only a reference to it.
 */
#pragma once
// "Tidewake Link Editor": the links of the bar, edited, added, deleted, loaded from another
// file or saved to one.
#include <QDialog>

#include "browser/links/LinkEditorModel.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tw::browser {

class LinksBar;

class frmLinkEditor : public QDialog {
    Q_OBJECT
public:
    frmLinkEditor(LinksBar& linksBar, QWidget* parent = nullptr);
    ~frmLinkEditor() override;

    // Becomes "ok" in cmdOK_Click; a cancelled dialog leaves it empty.
    QString result() const { return result_; }
    const LinkEditorModel& model() const { return model_; }
    bool editing() const { return editing_; }

    QListWidget* lstLinks() const { return lstLinks_; }
    QLabel* lblCount() const { return lblCount_; }
    // Takes 0 to 4, without a range check.
    QPushButton* cmdList(int index) const { return cmdList_[index]; }
    QCheckBox* chkEncrypted() const { return chkEncrypted_; }
    QGroupBox* fraEdit() const { return fraEdit_; }
    QLineEdit* txtField(int index) const { return txt_[index]; }  // name, URL, tooltip, position
    QPushButton* cmdUpdate() const { return cmdUpdate_; }
    QPushButton* cmdEditCancel() const { return cmdEditCancel_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdAddNew_Click();
    void cmdLoadFile_Click();
    void cmdSaveAs_Click();
    // False when the entry failed validation.
    bool cmdUpdate_Click();
    void cmdEditCancel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Esc: as "&Cancel", with its question while editing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refreshList(int select);
    void showEntry(int index);
    void setEditing(bool on);
    void fieldChanged();
    QList<LinkRecord> behindEmptyIndex() const;

    LinksBar& linksBar_;
    // Links at 0..n-1, without the empty entry that the shared list has in front.
    LinkEditorModel model_;
    QString result_;
    bool editing_ = false;
    // Set while code fills the list or the boxes, so that the signal handlers do nothing.
    bool filling_ = false;
    int editIndex_ = -1;  // -1: a new link
    // The entry last shown from the list, -1 for none; it keeps its value while a new link is
    // typed.
    int shownIndex_ = -1;
    QListWidget* lstLinks_;
    QLabel* lblCount_;
    QPushButton* cmdList_[5];
    QCheckBox* chkEncrypted_;
    QGroupBox* fraEdit_;
    QLineEdit* txt_[4];
    QPushButton* cmdUpdate_;
    QPushButton* cmdEditCancel_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace tw::browser
