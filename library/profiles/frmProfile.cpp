#include "library/profiles/frmProfile.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "library/object/LibraryState.h"
#include "library/profiles/ProfileShortcut.h"
#include "library/windows/LibraryPictures.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/screen/Twips.h"
#include "platform/text/CaptionFit.h"

namespace tw::library {

using tw::platform::Dialogs;

namespace {

const QString kTitle = QStringLiteral("Tidewake Profiles");
// Appears only in the text of lblInfo; whether a further profile can be created is the answer of
// profiles_.canCreate.
constexpr int kProfileLimit = 24;
// Widest a profile name may be inside a question, in twips.
constexpr int kNameTwips = 2400;

// The parent owns the label, so nobody deletes it by hand, and hiding the parent frame hides the
// label with it.
QLabel* wrappedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then press one of them. With this off, Enter in the name field does not start, create
    // or leave anything.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmProfile::frmProfile(RegistryAccess& registry, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      profiles_(registry) {
    setObjectName(QStringLiteral("frmProfile"));
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(libraryPictures().load(QStringLiteral("rid_icon"))));
    setModal(true);

    const QString blankLine = QStringLiteral("\n\n");
    fraList = new QFrame(this);
    fraList->setObjectName(QStringLiteral("fraList"));
    lblInfo = wrappedLabel(
        QStringLiteral("Tidewake Profiles allow multiple users to share the same copy of "
                       "Tidewake.") +
            blankLine +
            QStringLiteral("A Profile contains all the personal Tidewake browser settings and "
                           "preferences") +
            QStringLiteral(" for a single user.") + blankLine +
            QStringLiteral("You may create up to ") + QString::number(kProfileLimit) +
            QStringLiteral(" different Profiles."),
        "lblInfo", fraList);
    lblProfiles = wrappedLabel(QStringLiteral("Current Profiles:"), "lblProfiles", fraList);
    lstProfiles = new QListWidget(fraList);
    lstProfiles->setObjectName(QStringLiteral("lstProfiles"));
    lblSelected =
        wrappedLabel(QStringLiteral("The currently selected Profile is:"), "lblSelected", fraList);
    txtSelected = new QLineEdit(fraList);
    txtSelected->setObjectName(QStringLiteral("txtSelected"));
    txtSelected->setReadOnly(true);
    lblEnabled = wrappedLabel(QString(), "lblEnabled", fraList);
    cmdCreate = button(QStringLiteral("Create a Profile..."), "cmdCreate", fraList);
    cmdDelete = button(QStringLiteral("Delete Selected Profile"), "cmdDelete", fraList);
    cmdEnable = button(QStringLiteral("Enable Selected Profile"), "cmdEnable", fraList);

    fraCreate = new QFrame(this);
    fraCreate->setObjectName(QStringLiteral("fraCreate"));
    lblCreateInfo = wrappedLabel(
        QStringLiteral("Type in the information to create a new Profile. When you are satisfied "
                       "with your") +
            QStringLiteral(" entries, click Create. If you decide against creating this Profile, "
                           "click Cancel."),
        "lblCreateInfo", fraCreate);
    lblName = wrappedLabel(QStringLiteral("Provide a name for the new Profile (required):"),
                           "lblName", fraCreate);
    txtName = new QLineEdit(fraCreate);
    txtName->setObjectName(QStringLiteral("txtName"));
    lblPerson = wrappedLabel(
        QStringLiteral("Type in your name. If you leave this blank, the name of the Profile") +
            QStringLiteral(" will be used:"),
        "lblPerson", fraCreate);
    txtPerson = new QLineEdit(fraCreate);
    txtPerson->setObjectName(QStringLiteral("txtPerson"));
    lblEmail = wrappedLabel(QStringLiteral("Type in your email address (optional):"), "lblEmail",
                            fraCreate);
    txtEmail = new QLineEdit(fraCreate);
    txtEmail->setObjectName(QStringLiteral("txtEmail"));
    chkShortcut = new QCheckBox(QStringLiteral("Create a shortcut for this Profile on the Desktop"),
                                fraCreate);
    chkShortcut->setObjectName(QStringLiteral("chkShortcut"));
    chkEnable = new QCheckBox(QStringLiteral("Enable this Profile"), fraCreate);
    chkEnable->setObjectName(QStringLiteral("chkEnable"));
    cmdCreateOk = button(QStringLiteral("Create"), "cmdCreateOk", fraCreate);
    cmdCancel = button(QStringLiteral("Cancel"), "cmdCancel", fraCreate);

    // Starting and leaving stay within reach while a profile is being created.
    cmdStart = button(QStringLiteral("Start Tidewake"), "cmdStart", this);
    cmdExit = button(QStringLiteral("E&xit"), "cmdExit", this);

    auto* listLayout = new QGridLayout(fraList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(lblInfo, 0, 0, 1, 2);
    listLayout->addWidget(lblProfiles, 1, 0);
    listLayout->addWidget(lstProfiles, 2, 0, 4, 1);
    listLayout->addWidget(cmdCreate, 2, 1);
    listLayout->addWidget(cmdDelete, 3, 1);
    listLayout->addWidget(cmdEnable, 4, 1);
    listLayout->setRowStretch(5, 1);
    listLayout->addWidget(lblSelected, 6, 0, 1, 2);
    listLayout->addWidget(txtSelected, 7, 0, 1, 2);
    listLayout->addWidget(lblEnabled, 8, 0, 1, 2);

    auto* createLayout = new QVBoxLayout(fraCreate);
    createLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblCreateInfo, lblName, txtName, lblPerson, txtPerson,
                                         lblEmail, txtEmail, chkShortcut, chkEnable}) {
        createLayout->addWidget(w);
    }
    createLayout->addStretch(1);
    auto* createButtons = new QHBoxLayout;
    createButtons->addStretch(1);
    createButtons->addWidget(cmdCreateOk);
    createButtons->addWidget(cmdCancel);
    createLayout->addLayout(createButtons);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdStart);
    bottom->addWidget(cmdExit);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraList);
    outer->addWidget(fraCreate);
    outer->addLayout(bottom);
    lblInfo->setMinimumWidth(420);
    lblCreateInfo->setMinimumWidth(420);
    // A fixed dialog: it takes the size of the panel it shows and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(lstProfiles, &QListWidget::currentRowChanged, this, &frmProfile::lstProfiles_Click);
    connect(txtSelected, &QLineEdit::textChanged, this, &frmProfile::txtSelected_Change);
    connect(txtName, &QLineEdit::textChanged, this, &frmProfile::txtName_Change);
    connect(cmdCreate, &QPushButton::clicked, this, &frmProfile::cmdCreate_Click);
    connect(cmdCreateOk, &QPushButton::clicked, this, &frmProfile::cmdCreateOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProfile::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmProfile::cmdDelete_Click);
    connect(cmdEnable, &QPushButton::clicked, this, &frmProfile::cmdEnable_Click);
    connect(cmdStart, &QPushButton::clicked, this, &frmProfile::cmdStart_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmProfile::cmdExit_Click);

    Form_Load();
}

// The window lives on the stack and exec() blocks until it closes, so tag can still be read
// afterwards. The answer comes from tag and not from the result code of exec(). Closing with
// Escape or the title bar leaves tag empty, as it was at the start, and gives 0.
qint32 frmProfile::Profiles(RegistryAccess& registry) {
    frmProfile window(registry);
    window.exec();
    return window.tag == QLatin1String("1") ? 1 : 0;
}

// Brings the window to its starting state: the stored profiles in the list, the first one
// selected, the buttons and the enabled name to match, and the list panel in front. The list must
// be filled before showListPanel, which looks at its row count.
void frmProfile::Form_Load() {
    profiles_.load();
    lstProfiles->clear();
    lstProfiles->addItems(profiles_.listed());
    lstProfiles->setCurrentRow(0);
    lstProfiles_Click();
    // textChanged fires only when the text really differs. With no profiles the field goes from
    // empty to empty and the slot would not run, leaving both buttons as they were built, so it is
    // called here directly.
    txtSelected_Change();
    showEnabled();
    showListPanel();
}

QString frmProfile::checkCaption(const QString& cap, bool& fixed, int lmax, bool flag) const {
    const double twipsPerPixel = tw::platform::Twips::perPixelX(this);
    const QFontMetricsF metrics(font());
    return tw::platform::fitCaption(
        cap, fixed, lmax, flag,
        [&](const QString& text) { return metrics.horizontalAdvance(text) * twipsPerPixel; },
        tw::platform::CaptionRule::ExactTwips);
}

// For display in questions only. Creating, deleting and enabling must go on using the full name,
// because the fitted text may differ from it.
QString frmProfile::shortName(const QString& name) const {
    bool fixed = false;
    return checkCaption(name, fixed, kNameTwips, false);
}

// Gives the question this window as parent and the common title, and returns the code of the
// pressed button, which callers compare with vbYes. Anything other than vbYes counts as a refusal.
int frmProfile::ask(const QString& text, int style) {
    return Dialogs::instance().messageBox(text, style, kTitle, this);
}

// Used after loading, creating and cancelling. It undoes the disabling done by cmdCreate_Click,
// judging by the rows present at the time of the call.
void frmProfile::showListPanel() {
    fraCreate->hide();
    fraList->show();
    lstProfiles->setEnabled(lstProfiles->count() > 0);
}

void frmProfile::showEnabled() {
    lblEnabled->setText(QStringLiteral("The currently enabled profile is: ") + profiles_.enabled());
}

// isVisibleTo asks whether the panel would show if the dialog did, so the answer depends on the
// panel's own state. The Create button stands for an acceptable name: with an empty form, where
// cmdCreate_Click has disabled it, this is false and the user may leave without being asked.
bool frmProfile::creating() const {
    return fraCreate->isVisibleTo(this) && cmdCreateOk->isEnabled();
}

// Without a current item the field is emptied, so a name that has left the list cannot be acted on
// later.
void frmProfile::lstProfiles_Click() {
    const QListWidgetItem* item = lstProfiles->currentItem();
    txtSelected->setText(item ? item->text() : QString());
}

// Decides again for the name now in the field. Call it by hand after a change in profiles_ that
// leaves the text as it was, since no signal comes then.
void frmProfile::txtSelected_Change() {
    const QString name = txtSelected->text();
    cmdEnable->setEnabled(profiles_.canEnable(name));
    cmdDelete->setEnabled(ProfileManager::canDelete(name));
}

// Runs at each change of the name, so the button's state always answers for the text in the field.
// creating() and cmdCreateOk_Click read that state instead of asking profiles_ again.
void frmProfile::txtName_Change() { cmdCreateOk->setEnabled(profiles_.canCreate(txtName->text())); }

// Switches to an empty form. The text fields are cleared here and not on cancelling, while the two
// check boxes keep their last setting.
void frmProfile::cmdCreate_Click() {
    lstProfiles->setEnabled(false);
    txtName->clear();
    txtPerson->clear();
    txtEmail->clear();
    // Clearing a field that is already empty emits no textChanged. On the first visit the button
    // would still be enabled as it was built, so it is disabled directly.
    cmdCreateOk->setEnabled(false);
    fraList->hide();
    fraCreate->show();
    txtName->setFocus();
}

// Checks the email address, asks for confirmation, creates the profile and then does the optional
// extras. Up to the confirmation each return leaves the form open with its entries, so the user
// can correct them.
void frmProfile::cmdCreateOk_Click() {
    if (!cmdCreateOk->isEnabled()) return;
    const QChar lf = QChar(10);
    if (!ProfileManager::isValidEmail(txtEmail->text())) {
        ask(QStringLiteral("The email address you entered") + lf +
                QStringLiteral("was not in a valid format."),
            tw::platform::vbOKOnly);
        return;
    }
    // Blanks around the name are dropped once here, and the profile, shortcut, enabling and list
    // row all use this same value.
    const QString name = txtName->text().trimmed();
    if (ask(QStringLiteral("Are you sure you want to create a Profile") + lf +
                QStringLiteral("named ") + shortName(name) + QStringLiteral("?"),
            tw::platform::vbYesNo | tw::platform::vbQuestion) != tw::platform::vbYes) {
        txtName->setFocus();
        // After a refusal the whole name is selected, so typing replaces it at once.
        txtName->selectAll();
        return;
    }
    profiles_.create(name, txtPerson->text(), txtEmail->text());
    showListPanel();

    // Comes after create() because the shortcut starts the program with this profile. Switch and
    // name are separate list entries, so a name with blanks needs no quoting at this point.
    if (chkShortcut->isChecked()) {
        const LibraryState& state = LibraryState::instance();
        const QString made = ProfileShortcut::createProfileShortcut(
            state.programFile(), {QStringLiteral("-p"), name},
            QStringLiteral("Tidewake for ") + name);
        // An empty result is taken as failure. The user is told, but the profile stays and the
        // remaining steps still run.
        if (made.isEmpty()) {
            Dialogs::instance().messageBox(
                QStringLiteral("An error has occurred while attempting") + lf +
                    QStringLiteral("to create the Desktop shortcut.") + lf +
                    QStringLiteral("It will not be created."),
                tw::platform::vbInformation, state.title(), this);
        }
    }
    if (chkEnable->isChecked()) {
        profiles_.enable(name);
        showEnabled();
        // The selected name has not changed, yet another profile has just been enabled, so its
        // buttons are worked out again.
        txtSelected_Change();
    }
    // Avoids a second row for a name already listed. The comparison is exact, so names that differ
    // only in case get rows of their own.
    if (lstProfiles->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
        lstProfiles->addItem(name);
    }
}

void frmProfile::cmdCancel_Click() { showListPanel(); }

void frmProfile::cmdDelete_Click() {
    // Copied before anything is removed: taking out the current row moves the selection, and the
    // connected slots then overwrite txtSelected.
    const QString name = txtSelected->text();
    if (!ProfileManager::canDelete(name)) return;
    const QString blankLine = QString(2, QChar(10));
    // The second button, No, is the default, so pressing Enter without reading does not delete the
    // profile.
    if (ask(QStringLiteral("Warning! This will delete the") + blankLine + shortName(name) +
                blankLine + QStringLiteral("Profile and all it's related data. Continue?"),
            tw::platform::vbYesNo | tw::platform::vbQuestion | tw::platform::vbDefaultButton2) !=
        tw::platform::vbYes) {
        return;
    }
    // On failure the row and the selection stay as they are, and the user can try again.
    if (!profiles_.remove(name)) {
        ask(QStringLiteral("An error has occurred while attempting") + QChar(10) +
                QStringLiteral("to delete the specified Profile."),
            tw::platform::vbExclamation);
        return;
    }
    const QList<QListWidgetItem*> items =
        lstProfiles->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // takeItem detaches the row from the widget and hands over its ownership, so it must be
    // deleted here. Rows are looked up anew for each item because earlier removals shift the
    // numbers.
    for (QListWidgetItem* item : items) delete lstProfiles->takeItem(lstProfiles->row(item));
    showEnabled();
    lstProfiles->setCurrentRow(0);
    // If the removal already made row 0 current, setCurrentRow emits nothing. These direct calls
    // bring the field and the buttons up to date in that case and when the list is now empty.
    lstProfiles_Click();
    txtSelected_Change();
}

void frmProfile::cmdEnable_Click() {
    const QString name = txtSelected->text();
    if (!profiles_.canEnable(name)) return;
    if (ask(QStringLiteral("Are you sure you want to enable the") + QChar(10) + shortName(name) +
                QStringLiteral(" Profile?"),
            tw::platform::vbYesNo | tw::platform::vbQuestion) != tw::platform::vbYes) {
        return;
    }
    profiles_.enable(name);
    showEnabled();
    txtSelected_Change();
}

// Asks only when a creatable profile is still in the form; otherwise the && skips the question. On
// a refusal the window stays open with the form untouched.
void frmProfile::cmdStart_Click() {
    if (creating() &&
        ask(QStringLiteral("You have not finished creating this Profile.") + QChar(10) +
                QStringLiteral("Are you sure you want to start Tidewake?"),
            tw::platform::vbYesNo | tw::platform::vbQuestion | tw::platform::vbDefaultButton2) !=
            tw::platform::vbYes) {
        return;
    }
    tag = QStringLiteral("1");
    accept();
}

void frmProfile::cmdExit_Click() {
    if (creating() && ask(QStringLiteral("Are you sure you want to quit before") + QChar(10) +
                              QStringLiteral("you create this Profile?"),
                          tw::platform::vbYesNo | tw::platform::vbQuestion |
                              tw::platform::vbDefaultButton2) != tw::platform::vbYes) {
        return;
    }
    // An empty tag makes Profiles return 0.
    tag.clear();
    reject();
}

}  // namespace tw::library
