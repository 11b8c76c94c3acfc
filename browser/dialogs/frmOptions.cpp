#include "browser/dialogs/frmOptions.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "browser/commands/BrowserWindow.h"
#include "browser/commands/CommandDispatcher.h"
#include "browser/history/History.h"
#include "browser/navigation/PageUrl.h"
#include "browser/program/CompanionPrograms.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/ProgramPictures.h"
#include "browser/program/SettingsValue.h"
#include "browser/program/WindowMessages.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/webview/cBrowser.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::Dialogs;

namespace {

// Passed to regWrite with whole-number values; text values are written without it.
constexpr qint32 kDword = 4;

// Both texts are captions of the same button: the first goes with the disabled state, the second
// with the enabled one.
const QString kIsDefault = QStringLiteral("Tidewake is the default internet browser");
const QString kMakeDefault = QStringLiteral("Make Tidewake the default internet browser NOW!!!");

// Shows a message under the normal title and returns the button pressed, to be compared with the
// vb constants. The parent keeps the box in front of this dialog.
int ask(const QString& text, int style, QWidget* parent) {
    return Dialogs::instance().messageBox(text, style, kTitle, parent);
}

}  // namespace

frmOptions::frmOptions(BrowserWindow& owner) : QDialog(&owner.mainWindow()), owner_(owner) {
    setObjectName(QStringLiteral("frmOptions"));
    setModal(true);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildGeneral(), QStringLiteral("General"));
    tabs_->addTab(buildAppearance(), QStringLiteral("Appearance"));
    tabs_->addTab(buildSettings(), QStringLiteral("Settings"));
    tabs_->addTab(buildSecurity(), QStringLiteral("Security"));
    tabs_->addTab(buildAdvanced(), QStringLiteral("Advanced"));
    lblInfo_ = new QLabel(this);
    lblInfo_->setWordWrap(true);
    lblInfo_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* apply = new QPushButton(QStringLiteral("&Apply"), this);
    cmdMakeDefault_ = new QPushButton(this);
    cmdMakeDefault_->setObjectName(QStringLiteral("cmdMakeDefault"));
    connect(ok, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    connect(cmdMakeDefault_, &QPushButton::clicked, this, &frmOptions::cmdMakeDefault_Click);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(cmdMakeDefault_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(lblInfo_);
    layout->addLayout(buttons);

    load();
    connect(tabs_, &QTabWidget::currentChanged, this, &frmOptions::tabs_Changed);
}

// Builds the page with the start page, Internet Explorer and history groups. Radio buttons exclude
// each other within one parent, so the group boxes keep the start choice and the history choice
// independent.
QWidget* frmOptions::buildGeneral() {
    auto* page = new QWidget(this);
    auto* home = new QGroupBox(QStringLiteral("Home Page"), page);
    auto* homeGrid = new QGridLayout(home);
    homeGrid->addWidget(new QLabel(QStringLiteral("Tidewake starts with:"), home), 0, 0);
    // The position in this array is the number stored as the start page type: 0 for the home page,
    // 1 for the last page, 2 for a blank page. Reordering the texts would change what already
    // saved profiles mean.
    const QString starts[] = {QStringLiteral("Home Page"), QStringLiteral("Last page visited"),
                              QStringLiteral("Blank page")};
    for (int i = 0; i < 3; ++i) {
        optStart_[i] = new QRadioButton(starts[i], home);
        homeGrid->addWidget(optStart_[i], 0, i + 1);
    }
    homeGrid->addWidget(new QLabel(QStringLiteral("Address:"), home), 1, 0);
    txtHome_ = new QLineEdit(home);
    homeGrid->addWidget(txtHome_, 1, 1, 1, 3);
    auto* current = new QPushButton(QStringLiteral("Current"), home);
    auto* online = new QPushButton(QStringLiteral("TW Online"), home);
    auto* offline = new QPushButton(QStringLiteral("TW Offline"), home);
    homeGrid->addWidget(current, 2, 1);
    homeGrid->addWidget(online, 2, 2);
    homeGrid->addWidget(offline, 2, 3);
    connect(current, &QPushButton::clicked, this, &frmOptions::cmdCurrent_Click);
    // This button and the offline one only fill the address box; nothing is stored until save().
    // Without the library object the box keeps its text.
    connect(online, &QPushButton::clicked, this, [this] {
        if (TidewakeL* lib = module1().libraryObject)
            txtHome_->setText(lib->GetUrl(QStringLiteral("home")));
    });
    connect(offline, &QPushButton::clicked, this,
            [this] { txtHome_->setText(module1().goHomePage); });

    auto* ie = new QGroupBox(QStringLiteral("Internet Explorer"), page);
    auto* ieRow = new QHBoxLayout(ie);
    auto* options = new QPushButton(QStringLiteral("Options..."), ie);
    ieRow->addWidget(options);
    ieRow->addWidget(new QLabel(
        QStringLiteral("Click this button to show the Microsoft Internet Explorer Options dialog "
                       "box."),
        ie));
    // Goes through the internal command dispatcher with the owner window, not through this
    // dialog's own settings.
    connect(options, &QPushButton::clicked, this,
            [this] { runInternalCommand(QStringLiteral("tic:options.showinternet"), owner_); });

    auto* history = new QGroupBox(QStringLiteral("History"), page);
    auto* historyGrid = new QGridLayout(history);
    optKeep_ = new QRadioButton(QStringLiteral("Keep my History for"), history);
    txtDays_ = new QLineEdit(history);
    // Blocks signs, letters and spaces as they are typed, but still lets through an empty box and
    // a zero. Those two cases are left to validate().
    txtDays_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDays_));
    optDontKeep_ = new QRadioButton(QStringLiteral("Don't keep my History"), history);
    auto* clear = new QPushButton(QStringLiteral("Clear History Now"), history);
    historyGrid->addWidget(optKeep_, 0, 0);
    historyGrid->addWidget(txtDays_, 0, 1);
    historyGrid->addWidget(new QLabel(QStringLiteral("days"), history), 0, 2);
    historyGrid->addWidget(optDontKeep_, 1, 0);
    historyGrid->addWidget(clear, 1, 2);
    // Follows later changes of the choice. It does not cover the initial state when history is
    // off, which load() sets by hand.
    connect(optKeep_, &QRadioButton::toggled, txtDays_, &QLineEdit::setEnabled);
    connect(clear, &QPushButton::clicked, this, &frmOptions::cmdClearHistory_Click);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(home);
    layout->addWidget(ie);
    layout->addWidget(history);
    return page;
}

QWidget* frmOptions::buildAppearance() {
    // Nothing on this page can be changed or is saved.
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    for (const QString& title :
         {QStringLiteral("Skins"), QStringLiteral("Animations"), QStringLiteral("Language")}) {
        auto* frame = new QGroupBox(title, page);
        if (title == QLatin1String("Language")) {
            auto* row = new QHBoxLayout(frame);
            for (const QString& language :
                 {QStringLiteral("English"), QStringLiteral("Greek"), QStringLiteral("French"),
                  QStringLiteral("German"), QStringLiteral("Other")}) {
                auto* choice = new QRadioButton(language, frame);
                // Each language shows its flag, "rid_greek" and the like.
                choice->setIcon(
                    QIcon(programPictures().load(QStringLiteral("rid_") + language.toLower())));
                choice->setIconSize(QSize(24, 16));
                row->addWidget(choice);
            }
        }
        frame->setEnabled(false);
        layout->addWidget(frame);
    }
    return page;
}

// Creates the settings page with an empty check tree; load() adds the rows from
// OptionsModel::checkList().
QWidget* frmOptions::buildSettings() {
    auto* page = new QWidget(this);
    auto* frame = new QGroupBox(QStringLiteral("Browser Settings"), page);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("User Agent:"), frame), 0, 0);
    txtUserAgent_ = new QLineEdit(frame);
    grid->addWidget(txtUserAgent_, 0, 1);
    tvSettings_ = new QTreeWidget(frame);
    tvSettings_->setHeaderHidden(true);
    grid->addWidget(tvSettings_, 1, 0, 1, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    return page;
}

QWidget* frmOptions::buildSecurity() {
    auto* page = new QWidget(this);
    auto* reset = new QPushButton(QStringLiteral("Reset all User prompts"), page);
    connect(reset, &QPushButton::clicked, this, &frmOptions::cmdResetPrompts_Click);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(reset);
    layout->addStretch(1);
    return page;
}

// Builds the bookmark and startup program groups. Their check boxes and the list selection all
// lead to enableControls(), which touches controls of both groups, so no box may be toggled before
// this method has created them all.
QWidget* frmOptions::buildAdvanced() {
    auto* page = new QWidget(this);
    auto* netscape = new QGroupBox(QStringLiteral("Netscape Bookmarks"), page);
    auto* nGrid = new QGridLayout(netscape);
    chkNetscape_ = new QCheckBox(QStringLiteral("Load Netscape bookmarks on startup"), netscape);
    txtNetscape_ = new QLineEdit(netscape);
    cmdBrowse_ = new QPushButton(QStringLiteral("Browse..."), netscape);
    nGrid->addWidget(chkNetscape_, 0, 0, 1, 3);
    nGrid->addWidget(new QLabel(QStringLiteral("Path:"), netscape), 1, 0);
    nGrid->addWidget(txtNetscape_, 1, 1);
    nGrid->addWidget(cmdBrowse_, 1, 2);
    connect(cmdBrowse_, &QPushButton::clicked, this, &frmOptions::cmdBrowse_Click);
    connect(chkNetscape_, &QCheckBox::toggled, this, &frmOptions::enableControls);

    auto* programs = new QGroupBox(QStringLiteral("Startup Programs"), page);
    auto* pGrid = new QGridLayout(programs);
    chkRun_ = new QCheckBox(QStringLiteral("Run these programs (3 maximium) when Tidewake starts:"),
                            programs);
    lstPrograms_ = new QListWidget(programs);
    // Several programs can be selected together, and cmdRemove_Click deletes the whole selection.
    lstPrograms_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdAdd_ = new QPushButton(QStringLiteral("Add..."), programs);
    cmdRemove_ = new QPushButton(QStringLiteral("Remove"), programs);
    chkClose_ =
        new QCheckBox(QStringLiteral("Close these programs when Tidewake closes:"), programs);
    pGrid->addWidget(chkRun_, 0, 0, 1, 2);
    pGrid->addWidget(lstPrograms_, 1, 0, 2, 1);
    pGrid->addWidget(cmdAdd_, 1, 1);
    pGrid->addWidget(cmdRemove_, 2, 1);
    pGrid->addWidget(chkClose_, 3, 0, 1, 2);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmOptions::cmdAdd_Click);
    connect(cmdRemove_, &QPushButton::clicked, this, &frmOptions::cmdRemove_Click);
    connect(chkRun_, &QCheckBox::toggled, this, &frmOptions::enableControls);
    connect(lstPrograms_, &QListWidget::itemSelectionChanged, this, &frmOptions::enableControls);

    // Not offered on this system.
    auto* shutdown = new QGroupBox(QStringLiteral("Auto Shutdown"), page);
    shutdown->setEnabled(false);
    shutdown->hide();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(netscape);
    layout->addWidget(programs);
    layout->addWidget(shutdown);
    return page;
}

// Copies the current settings into the controls, once, from the constructor. Calling it again
// would append the tree rows and programs a second time, since neither list is cleared first.
// Without the library object, values come from Module1 or fall back to defaults where the code
// provides them.
void frmOptions::load() {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    setWindowTitle(kTitle + QStringLiteral(" Options for ") + m.profileName());
    // An invalid QVariant stands for "no library"; it and a value never stored are meant to end at
    // the same fallback, the shared goHomePage.
    const QVariant home =
        lib ? lib->regRead(m.userKey, QStringLiteral("User HomePage")) : QVariant();
    txtHome_->setText(isMissingValue(home) ? m.goHomePage : home.toString());
    const std::optional<qint32> start =
        lib ? integerValue(lib->regRead(m.userKey, QStringLiteral("User StartPage Type")))
            : std::nullopt;
    // A missing, unreadable or out-of-range number selects the first choice. A stored 2 selects
    // the blank page, while a stored 5 or -1 would otherwise index past the three buttons.
    optStart_[start && *start >= 0 && *start <= 2 ? *start : 0]->setChecked(true);
    // Zero days means that no history is kept, so there is no separate stored flag for the two
    // radio buttons.
    if (m.historyDays != 0) {
        optKeep_->setChecked(true);
        txtDays_->setText(QString::number(m.historyDays));
    } else {
        optDontKeep_->setChecked(true);
        // optKeep_ starts unchecked, so choosing the other button does not make it emit toggled.
        // The days box therefore has to be disabled explicitly.
        txtDays_->setEnabled(false);
    }

    OptionsValues v;
    v.useAutoUpdate = m.useAutoUpdate;
    v.useHeadlines = m.useHeadlines;
    v.allowPopups = m.allowPopups;
    // The live web view has priority over the shared copy, so the ticks show what this window
    // really uses. The shared values serve when the owner has no view. values() picks its source
    // the same way.
    v.downloadCtrl = owner_.web1() ? owner_.web1()->DownloadCtrl() : m.downloadCtrl;
    v.hostInfo = owner_.web1() ? owner_.web1()->HostInfo() : m.hostInfo;
    QTreeWidgetItem* group = nullptr;
    const QList<OptionsModel::Entry>& entries = OptionsModel::checkList();
    for (int i = 0; i < entries.size(); ++i) {
        // A group entry becomes a top-level row, and the entries after it become its children
        // until the next group. The list has to begin with a group, since an item created before
        // one would have no parent and would not appear.
        if (entries[i].kind == OptionsModel::Kind::Group) {
            group = new QTreeWidgetItem(tvSettings_, QStringList(entries[i].text));
            group->setExpanded(true);
            continue;
        }
        auto* item = new QTreeWidgetItem(group, QStringList(entries[i].text));
        // Keeps the entry's index in checkList(), group entries counted. values() needs it to tell
        // which option a row stands for, as its position in the tree differs: with a group at 0,
        // the group's first child carries 1.
        item->setData(0, Qt::UserRole, i);
        item->setCheckState(0, OptionsModel::checked(v, i) ? Qt::Checked : Qt::Unchecked);
    }
    tvSettings_->expandAll();

    chkNetscape_->setChecked(m.useNetscapeBmks);
    txtNetscape_->setText(m.netscapeBmkPath);
    if (lib) {
        QStringList list;
        // The call fills the list with the stored programs, and its result sets the check box.
        chkRun_->setChecked(CompanionPrograms::instance().runApps(*lib, m.userKey, false, list, 0));
        for (const QString& program : list) {
            // Unused slots are stored as empty text by save(), so they are skipped here.
            if (!program.isEmpty()) lstPrograms_->addItem(program);
        }
        // A missing or non-numeric value gives an empty optional, which never equals 1, so the box
        // stays clear.
        chkClose_->setChecked(
            integerValue(lib->regRead(m.userKey, QStringLiteral("RunApp Close"))) == 1);
        const bool isDefault = lib->IsDefaultBrowser();
        cmdMakeDefault_->setText(isDefault ? kIsDefault : kMakeDefault);
        cmdMakeDefault_->setEnabled(!isDefault);
    }
    // Needed even though the check boxes are connected: a box that keeps its initial unchecked
    // state emits no toggled signal, and adding programs emits no selection change.
    enableControls();
    tabs_->setCurrentIndex(OptionsModel::General);
    // tabs_Changed is not connected yet, so the remembered page and its info text are set here
    // directly.
    shownPage_ = OptionsModel::General;
    lblInfo_->setText(OptionsModel::infoText(shownPage_));
}

// Recomputes the enabled state of the whole Advanced page from the check boxes, the program count
// and the selection. It keeps no state of its own, so it can be called after any change and in any
// order.
void frmOptions::enableControls() {
    txtNetscape_->setEnabled(chkNetscape_->isChecked());
    cmdBrowse_->setEnabled(chkNetscape_->isChecked());
    // An empty list stays disabled even when the programs are to be run; adding the first one
    // enables it through cmdAdd_Click.
    lstPrograms_->setEnabled(chkRun_->isChecked() && lstPrograms_->count() > 0);
    cmdAdd_->setEnabled(chkRun_->isChecked());
    cmdRemove_->setEnabled(chkRun_->isChecked() && !lstPrograms_->selectedItems().isEmpty());
    chkClose_->setEnabled(chkRun_->isChecked());
}

// Reads the controls into a fresh OptionsValues without changing anything. Both validate() and
// save() use it, so what was checked is what gets written.
OptionsValues frmOptions::values() const {
    const Module1& m = module1();
    OptionsValues v;
    v.homePage = txtHome_->text();
    // Stays -1 if no start button is checked, and save() then leaves the stored type alone.
    v.startType = -1;
    for (int i = 0; i < 3; ++i) {
        if (optStart_[i]->isChecked()) v.startType = i;
    }
    v.keepHistory = optKeep_->isChecked();
    // Passed on as raw text, and it may still hold a number while history is switched off.
    // keepHistory has to be considered together with it.
    v.historyDays = txtDays_->text();
    // The checklist fields start from the settings in force, and the rows are then applied on top.
    // Anything in the two numeric values that no row changes is thus carried through to save()
    // unchanged.
    v.useAutoUpdate = m.useAutoUpdate;
    v.useHeadlines = m.useHeadlines;
    v.allowPopups = m.allowPopups;
    v.downloadCtrl = owner_.web1() ? owner_.web1()->DownloadCtrl() : m.downloadCtrl;
    v.hostInfo = owner_.web1() ? owner_.web1()->HostInfo() : m.hostInfo;
    for (int g = 0; g < tvSettings_->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = tvSettings_->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c) {
            const QTreeWidgetItem* item = group->child(c);
            // The stored index, not the row position, selects the option to set.
            OptionsModel::setChecked(v, item->data(0, Qt::UserRole).toInt(),
                                     item->checkState(0) == Qt::Checked);
        }
    }
    v.useNetscapeBmks = chkNetscape_->isChecked();
    v.netscapeBmkPath = txtNetscape_->text();
    // The programs are collected even when running them is switched off, so clearing that box does
    // not lose the list.
    for (int i = 0; i < lstPrograms_->count(); ++i) v.programs << lstPrograms_->item(i)->text();
    v.runPrograms = chkRun_->isChecked();
    v.closePrograms = chkClose_->isChecked();
    return v;
}

int frmOptions::currentPage() const { return tabs_->currentIndex(); }

QString frmOptions::infoText() const { return lblInfo_->text(); }

// Goes through the tab signal, so a failed check puts the old page back. Callers should read
// currentPage() to learn whether the change held.
void frmOptions::selectPage(int page) { tabs_->setCurrentIndex(page); }

// Handles a page change that has already happened: index is the new page, while shownPage_ still
// names the one being left. If that one fails its check, the tabs are turned back to it.
void frmOptions::tabs_Changed(int index) {
    if (changingPage_) return;
    if (!validate(shownPage_)) {
        // The page that failed stays.
        changingPage_ = true;
        // setCurrentIndex emits currentChanged at once and re-enters this method. Without the flag
        // the failed page would be checked again and the user would see the same message twice.
        tabs_->setCurrentIndex(shownPage_);
        changingPage_ = false;
        return;
    }
    // Moves on only after a successful check, so shownPage_ keeps naming the last accepted page.
    shownPage_ = index;
    lblInfo_->setText(OptionsModel::infoText(index));
}

// Returns whether the given page may be left or saved. OptionsModel makes the decision from the
// current control values, and this method turns a problem into a message. It does not correct the
// input itself.
bool frmOptions::validate(int page) {
    const Module1& m = module1();
    // The file test is handed in as a function. isFile() is false for a missing path and also for
    // a folder, so neither passes as a bookmarks file.
    switch (OptionsModel::validate(page, values(),
                                   [](const QString& p) { return QFileInfo(p).isFile(); })) {
        case OptionsModel::Problem::None:
            return true;
        case OptionsModel::Problem::DaysMissing:
            ask(QStringLiteral("You must provide a value for History 'Days to Keep'."),
                tw::platform::vbExclamation, this);
            return false;
        case OptionsModel::Problem::DaysZero:
            // The question is whether to change the zero, so the answer is inverted: Yes returns
            // false and keeps the user on the page, while No accepts the zero and returns true.
            return ask(QStringLiteral("Choosing 0 for 'Days to Keep' is the same as") +
                           m.lineBreak +
                           QStringLiteral("choosing 'Don't keep my History. Do you want") +
                           m.lineBreak + QStringLiteral("to change the zero?"),
                       tw::platform::vbYesNo | tw::platform::vbQuestion,
                       this) != tw::platform::vbYes;
        case OptionsModel::Problem::NetscapeFileMissing:
            ask(QStringLiteral("The specified Netscape bookmarks file does") + m.lineBreak +
                    QStringLiteral("not exist. Please choose another."),
                tw::platform::vbExclamation, this);
            return false;
    }
    // Reached only for a problem without a case above; it counts as a failed check.
    return false;
}

// Checks only the page on show, because the user could leave the others only by passing their
// checks. A failure keeps the dialog open.
void frmOptions::cmdOK_Click() {
    if (!validate(tabs_->currentIndex())) return;
    save();
    accept();
}

// Saves like OK but leaves the dialog open. The result is false only when the check failed.
bool frmOptions::cmdApply_Click() {
    if (!validate(tabs_->currentIndex())) return false;
    save();
    return true;
}

// Writes all pages, not just the visible one, to the profile and updates the shared Module1 fields
// alongside. It expects validate() to have been called first and does nothing without the library
// object.
void frmOptions::save() {
    Module1& m = module1();
    TidewakeL* lib = m.libraryObject;
    if (!lib) return;
    const OptionsValues v = values();
    const QString& key = m.userKey;
    if (v.startType >= 0)
        lib->regWrite(key, QStringLiteral("User StartPage Type"), v.startType, kDword);
    const QString home = v.homePage.trimmed();
    // A blank or all-space address is replaced by the library's "home" address, so an empty home
    // page is not what the user's input stores.
    lib->regWrite(key, QStringLiteral("User HomePage"),
                  home.isEmpty() ? lib->GetUrl(QStringLiteral("home")) : home);

    m.historyDays = OptionsModel::historyDaysToSave(v);
    // Derived from the number of days and refreshed with it: 20 days puts the cutoff 20 days
    // before now, and 0 puts it at the present moment. cmdClearHistory_Click passes this value on.
    m.historyCutoff = QDateTime::currentDateTime().addDays(-m.historyDays);
    lib->regWrite(key, QStringLiteral("History Expiry"), m.historyDays, kDword);

    m.useNetscapeBmks = v.useNetscapeBmks;
    lib->regWrite(key, QStringLiteral("Use Netscape Bmks"), v.useNetscapeBmks ? 1 : 0, kDword);
    const QString path = v.netscapeBmkPath.trimmed();
    // An empty or missing path leaves both the stored and the shared path as they were, though the
    // use flag above has already been written.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        lib->regWrite(key, QStringLiteral("Netscape Bmk Path"), path);
        // Has to run before the shared path is overwritten below, or the two would always be equal
        // and the notice flag would never be reset.
        if (path.compare(m.netscapeBmkPath, Qt::CaseInsensitive) != 0) {
            // A new file: the reformatting notice shows again.
            lib->regWrite(key, QStringLiteral("Netscape Bmk Err"), 0, kDword);
        }
        m.netscapeBmkPath = path;
    }

    lib->regWrite(key, QStringLiteral("RunApp Use"), v.runPrograms ? 1 : 0, kDword);
    lib->regWrite(key, QStringLiteral("RunApp Close"), v.closePrograms ? 1 : 0, kDword);
    // All three slots are written each time, so removed programs do not linger. With two programs
    // in the list, RunApp1 and RunApp2 get their paths and RunApp3 gets empty text.
    for (int i = 0; i < 3; ++i) {
        lib->regWrite(key, QStringLiteral("RunApp%1").arg(i + 1),
                      i < v.programs.size() ? v.programs[i].trimmed() : QString());
    }

    m.useAutoUpdate = v.useAutoUpdate;
    m.useHeadlines = v.useHeadlines;
    m.allowPopups = v.allowPopups;
    m.downloadCtrl = v.downloadCtrl;
    m.hostInfo = v.hostInfo;
    lib->regWrite(key, QStringLiteral("Use AutoUpdate"), v.useAutoUpdate ? 1 : 0, kDword);
    lib->regWrite(key, QStringLiteral("Use Headlines"), v.useHeadlines ? 1 : 0, kDword);
    lib->regWrite(key, QStringLiteral("Allow Popups"), v.allowPopups ? 1 : 0, kDword);
    lib->regWrite(key, QStringLiteral("Download Ctrl"), v.downloadCtrl, kDword);
    lib->regWrite(key, QStringLiteral("Host Info"), v.hostInfo, kDword);
    // Sent last, when the shared fields and the stored values already agree, so a window that
    // reacts to it can read the new settings.
    WindowMessages::broadcastGeneral(WindowMessages::kApplyOptions);
}

// Puts the owner's current address into the home page box if it passes the page check. Otherwise
// the box keeps its text and the user is told why.
void frmOptions::cmdCurrent_Click() {
    const Module1& m = module1();
    QString address = owner_.currentAddress();
    if (isValidPageUrl(address, 0, m.blankPage)) {
        txtHome_->setText(address);
    } else {
        ask(QStringLiteral("The current page is an invalid Home Page.") + m.lineBreak +
                QStringLiteral("You cannot select it."),
            tw::platform::vbExclamation, this);
    }
}

void frmOptions::cmdClearHistory_Click() {
    Module1& m = module1();
    // The second button, No, is the default, so pressing Enter by habit does not clear the
    // history.
    if (ask(QStringLiteral("Are you sure you want to clear your") + m.lineBreak +
                QStringLiteral("Tidewake History?"),
            tw::platform::vbYesNo | tw::platform::vbQuestion | tw::platform::vbDefaultButton2,
            this) != tw::platform::vbYes) {
        return;
    }
    // Changes the history file straight away, without waiting for OK. The broadcast comes
    // afterwards so that history views refresh from the file's new content.
    compactHistory(m.historyFile, ClearHistory, m.historyCutoff);
    WindowMessages::broadcastHistory();
}

void frmOptions::cmdResetPrompts_Click() {
    Module1& m = module1();
    if (ask(QStringLiteral("Are you sure you want to reset all User prompts?"),
            tw::platform::vbYesNo | tw::platform::vbQuestion, this) != tw::platform::vbYes) {
        return;
    }
    // Written directly to the profile, independent of save(). Without the library object nothing
    // is stored.
    if (TidewakeL* lib = m.libraryObject) {
        lib->regWrite(m.userKey, QStringLiteral("Default Browser"), 0, kDword);
        lib->regWrite(m.userKey, QStringLiteral("Connection Check"), 0, kDword);
    }
}

void frmOptions::cmdMakeDefault_Click() {
    Module1& m = module1();
    if (ask(QStringLiteral("Are you sure you want to make Tidewake Browser") + m.lineBreak +
                QStringLiteral("the default browser?"),
            tw::platform::vbYesNo | tw::platform::vbQuestion, this) != tw::platform::vbYes) {
        return;
    }
    // A missing library object and a failed call end in the same error message, and the button
    // then stays enabled for another try.
    if (m.libraryObject && m.libraryObject->BeTheDefaultBrowser()) {
        cmdMakeDefault_->setText(kIsDefault);
        cmdMakeDefault_->setEnabled(false);
        return;
    }
    // Calls the dialog service directly because ask() always uses the normal title, while this
    // message needs the error title.
    Dialogs::instance().messageBox(
        QStringLiteral("An error has occurred while attempting to make") + m.lineBreak +
            QStringLiteral("Tidewake then default browser."),
        tw::platform::vbExclamation, kErrorTitle, this);
}

void frmOptions::cmdBrowse_Click() {
    const QString chosen = Dialogs::instance().openFileName(
        QStringLiteral("Choose a Netscape Bookmark file"), QString(),
        QStringLiteral("Bookmark Files (*.htm *.html);;All Files (*)"), this);
    // A cancelled file dialog returns an empty string, which must not wipe the path already
    // entered.
    if (!chosen.isEmpty()) txtNetscape_->setText(chosen);
}

// Adds one program chosen by the user. The limit is tested before the file dialog opens, so nobody
// picks a file only to have it refused for lack of room.
void frmOptions::cmdAdd_Click() {
    const Module1& m = module1();
    if (lstPrograms_->count() >= OptionsModel::kMaxPrograms) {
        ask(QStringLiteral("You can only add 3 programs to the list.") + m.lineBreak +
                QStringLiteral("Please remove at least one before you") + m.lineBreak +
                QStringLiteral("attempt to Add another."),
            tw::platform::vbExclamation, this);
        return;
    }
    const QString chosen =
        Dialogs::instance().openFileName(QStringLiteral("Choose a Program to Add"), QString(),
                                         QStringLiteral("Program Files (*);;All Files (*)"), this);
    if (chosen.isEmpty()) return;
    // A scratch copy holding just the listed programs lets OptionsModel apply its own rules for
    // adding. Only if it accepts the choice does the visible list change.
    OptionsValues v;
    for (int i = 0; i < lstPrograms_->count(); ++i) v.programs << lstPrograms_->item(i)->text();
    if (OptionsModel::addProgram(v, chosen)) lstPrograms_->addItem(chosen);
    // The first program added turns the list from disabled to enabled.
    enableControls();
}

void frmOptions::cmdRemove_Click() {
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list of pointers, so the deletions do not disturb the loop.
    qDeleteAll(lstPrograms_->selectedItems());
    enableControls();
}

}  // namespace tw::browser
