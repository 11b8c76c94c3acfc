#include "browser/bookmarks/frmBmkFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "browser/program/ErrorReport.h"
#include "browser/program/RuntimeError.h"

namespace tw::browser {

FindOptions& frmBmkFind::searchOptions() {
    static FindOptions options;
    return options;
}

SearchHistory& frmBmkFind::searchHistory() {
    static SearchHistory history;
    return history;
}

frmBmkFind::frmBmkFind(std::function<void()> findNext, QWidget* parent)
    : QDialog(parent), findNext_(std::move(findNext)) {
    setObjectName(QStringLiteral("frmBmkFind"));
    // Cancel, Esc and the close box unload the dialog; the options and the history stay.
    setAttribute(Qt::WA_DeleteOnClose);
    combo1_ = new QComboBox(this);
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo2_ = new QComboBox(this);
    combo2_->addItems({QStringLiteral("All"), QStringLiteral("Down"), QStringLiteral("Up")});
    auto* search = new QGroupBox(QStringLiteral("Search"), this);
    auto* searchLayout = new QVBoxLayout(search);
    option1_[0] = new QRadioButton(QStringLiteral("Search Names"), search);
    option1_[1] = new QRadioButton(QStringLiteral("Search All Data"), search);
    option1_[1]->setEnabled(false);
    option1_[0]->setChecked(true);  // the search mode is always names
    searchLayout->addWidget(option1_[0]);
    searchLayout->addWidget(option1_[1]);
    check1_[0] = new QCheckBox(QStringLiteral("Find Whole Word Only"), this);
    check1_[1] = new QCheckBox(QStringLiteral("Match Case"), this);
    command1_[0] = new QPushButton(QStringLiteral("Find &Next"), this);
    command1_[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    command1_[0]->setDefault(true);
    command1_[0]->setEnabled(false);

    auto* form = new QFormLayout();
    form->addRow(QStringLiteral("Find What:"), combo1_);
    form->addRow(QStringLiteral("Direction:"), combo2_);
    auto* left = new QVBoxLayout();
    left->addLayout(form);
    left->addWidget(search);
    left->addWidget(check1_[0]);
    left->addWidget(check1_[1]);
    auto* right = new QVBoxLayout();
    right->addWidget(command1_[0]);
    right->addWidget(command1_[1]);
    right->addStretch(1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);

    try {
        Form_Load(parent);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("0406"), RuntimeError::from(e));
    }

    connect(combo2_, &QComboBox::currentIndexChanged, this,
            [](int index) { searchOptions().direction = static_cast<FindDirection>(index); });
    connect(check1_[0], &QCheckBox::toggled, this, [](bool on) { searchOptions().wholeWord = on; });
    connect(check1_[1], &QCheckBox::toggled, this, [](bool on) { searchOptions().matchCase = on; });
    connect(combo1_, &QComboBox::editTextChanged, this, [this] { boxChanged(); });
    connect(combo1_, &QComboBox::activated, this, [this] {
        boxChanged();
        if (!combo1_->currentText().isEmpty()) {
            combo1_->lineEdit()->selectAll();
            combo1_->setFocus();
        }
    });
    connect(command1_[0], &QPushButton::clicked, this, &frmBmkFind::findNextClick);
    connect(command1_[1], &QPushButton::clicked, this, &QDialog::close);
}

void frmBmkFind::Form_Load(QWidget* parent) {
    if (parent) setWindowIcon(parent->windowIcon());
    setWindowTitle(QStringLiteral("Tidewake Bookmark Find"));
    const FindOptions& o = searchOptions();
    // With three entries 0 to 2 are valid; a 3 throws before the check boxes and the history are
    // loaded.
    const int direction = static_cast<int>(o.direction);
    // A stored direction the list does not hold is an invalid property value, not a
    // silently empty box.
    if (direction < 0 || direction >= combo2_->count()) {
        throw BrowserError({380, QStringLiteral("Invalid property value"), QStringLiteral("TWBR")});
    }
    combo2_->setCurrentIndex(direction);
    check1_[0]->setChecked(o.wholeWord);
    check1_[1]->setChecked(o.matchCase);
    fillHistory();
}

// Makes the first shown history entry the box's text. An empty history leaves the box empty and
// Find Next disabled.
void frmBmkFind::fillHistory() {
    combo1_->clear();
    combo1_->addItems(searchHistory().shown());
    if (combo1_->count() > 0) {
        combo1_->setCurrentIndex(0);
        combo1_->setEditText(combo1_->itemText(0));
    }
    // Called directly because editTextChanged is not yet connected when Form_Load gets here.
    boxChanged();
}

void frmBmkFind::boxChanged() { command1_[0]->setEnabled(!combo1_->currentText().isEmpty()); }

// Runs at every showing, so a dialog that was hidden and is shown again also has its text selected
// for overtyping.
void frmBmkFind::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!combo1_->currentText().isEmpty()) {
        command1_[0]->setEnabled(true);
        combo1_->lineEdit()->selectAll();
    }
}

// Public, so it can be called while the button is disabled; hence its own test for an empty text.
void frmBmkFind::findNextClick() {
    const QString text = combo1_->currentText();
    if (text.isEmpty()) return;
    // The history update reports its own faults; the search goes on with what it has.
    try {
        searchHistory().add(text);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("0407"), RuntimeError::from(e));
    }
    fillHistory();
    // Calling an empty std::function would throw.
    if (findNext_) findNext_();
}

}  // namespace tw::browser
