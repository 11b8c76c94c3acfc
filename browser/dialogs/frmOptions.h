/*
 * Declares a modal-style settings form around one owner window: five builder methods each return a
 * page widget, load and save move settings in and out, and values() reads the controls as they
 * stand. Pages are addressed by integer index throughout, in selectPage, currentPage, validate and
 * tabs_Changed, so a change in tab order has to be carried through all of them.
 */
#pragma once
// The options dialog: five pages of the profile's settings, read when it opens and written
// on OK and Apply.
#include <QDialog>

#include "browser/dialogs/OptionsModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

namespace tw::browser {

class BrowserWindow;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(BrowserWindow& owner);

    // What the controls hold now.
    OptionsValues values() const;
    // Selects a page as a click on its tab does (validating the page it leaves).
    void selectPage(int page);
    int currentPage() const;
    QString infoText() const;

    // The buttons.
    void cmdOK_Click();
    // The one button handler with a result. A signal connected to it drops that result, so only a
    // direct call can see it.
    bool cmdApply_Click();
    void cmdCurrent_Click();
    void cmdClearHistory_Click();
    void cmdResetPrompts_Click();
    void cmdMakeDefault_Click();
    void cmdBrowse_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();

    // These accessors hand out the live controls, not copies: a caller can change what values()
    // will report, and must not delete them.
    QPushButton* makeDefaultButton() const { return cmdMakeDefault_; }
    QTreeWidget* checkList() const { return tvSettings_; }
    QLineEdit* daysBox() const { return txtDays_; }
    QRadioButton* keepHistory() const { return optKeep_; }
    QRadioButton* dontKeepHistory() const { return optDontKeep_; }
    QLineEdit* homePageBox() const { return txtHome_; }
    QListWidget* programList() const { return lstPrograms_; }
    QCheckBox* runProgramsBox() const { return chkRun_; }
    QCheckBox* closeProgramsBox() const { return chkClose_; }
    QCheckBox* netscapeBox() const { return chkNetscape_; }
    QLineEdit* netscapePathBox() const { return txtNetscape_; }
    QTabWidget* pages() const { return tabs_; }

private:
    QWidget* buildGeneral();
    QWidget* buildAppearance();
    QWidget* buildSettings();
    QWidget* buildSecurity();
    QWidget* buildAdvanced();
    void load();
    bool validate(int page);
    void save();
    void tabs_Changed(int index);
    void enableControls();

    // Held by reference, so the owner window must outlive the dialog.
    BrowserWindow& owner_;
    QTabWidget* tabs_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    // Qt makes radio buttons with the same parent exclude each other by default, so these three
    // and the optKeep_ pair need separate parents or button groups if they share a page.
    QRadioButton* optStart_[3] = {};
    QLineEdit* txtHome_ = nullptr;
    QRadioButton* optKeep_ = nullptr;
    QRadioButton* optDontKeep_ = nullptr;
    QLineEdit* txtDays_ = nullptr;
    QTreeWidget* tvSettings_ = nullptr;
    QLineEdit* txtUserAgent_ = nullptr;
    QCheckBox* chkNetscape_ = nullptr;
    QLineEdit* txtNetscape_ = nullptr;
    QPushButton* cmdBrowse_ = nullptr;
    QListWidget* lstPrograms_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdRemove_ = nullptr;
    QCheckBox* chkRun_ = nullptr;
    QCheckBox* chkClose_ = nullptr;
    QPushButton* cmdMakeDefault_ = nullptr;
    int shownPage_ = 0;
    bool changingPage_ = false;
};

}  // namespace tw::browser
