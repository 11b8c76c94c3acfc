/*
 * Builds the toolbar editor's dialog and turns its controls back into a toolbar state. The caller
 * runs Init, then exec(), and reads state() only if result() is "ok"; any other way of closing
 * leaves result() empty. Init keeps a valid copy of the given state, which fill() shows at the
 * start and after "&Reset", and which state() uses for the digits the dialog does not offer.
 */
#include "browser/toolbars/frmToolbarEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "browser/toolbars/ToolbarButtons.h"
#include "browser/toolbars/ToolbarState.h"

namespace tw::browser {

frmToolbarEditor::frmToolbarEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmToolbarEditor"));
    setWindowTitle(QStringLiteral("Tidewake Toolbar Editor"));
    lstButtons_ = new QListWidget(this);
    for (const ToolbarButton& b : ToolbarButtons::table()) {
        // Items are added in table order, so row i is slot i + 1. fill() and state() rely on that.
        auto* item =
            new QListWidgetItem(b.caption.isEmpty() ? QStringLiteral("<separator>") : b.caption);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        lstButtons_->addItem(item);
    }
    auto* appearance = new QGroupBox(QStringLiteral("Appearance"), this);
    auto* appearanceLayout = new QVBoxLayout(appearance);
    optAppearance_ = new QButtonGroup(this);
    const char* options[3] = {"Show Toolbar Text", "Show Toolbar Icons", "Show Text and Icons"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(options[i]), appearance);
        // The button's id is the appearance digit itself, so the order of the options must stay 0
        // text, 1 icons, 2 both.
        optAppearance_->addButton(option, i);
        appearanceLayout->addWidget(option);
    }
    chk_[0] = new QCheckBox(QStringLiteral("Show Toolbar ToolTips"), this);
    chk_[1] = new QCheckBox(QStringLiteral("Use Equal Button Width"), this);
    const char* captions[4] = {"&OK", "&Reset", "&Cancel", "&Help"};
    auto* buttons = new QVBoxLayout();
    for (int i = 0; i < 4; ++i) {
        cmd_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        buttons->addWidget(cmd_[i]);
    }
    buttons->addStretch(1);
    auto* right = new QVBoxLayout();
    right->addWidget(appearance);
    right->addWidget(chk_[0]);
    right->addWidget(chk_[1]);
    right->addStretch(1);
    auto* top = new QHBoxLayout(this);
    top->addWidget(lstButtons_, 1);
    top->addLayout(right);
    top->addLayout(buttons);

    connect(lstButtons_, &QListWidget::itemChanged, this, [this] { changed(); });
    // Choosing another option toggles two buttons, the old one off and the new one on; only the
    // second counts as a change.
    connect(optAppearance_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) changed();
    });
    for (QCheckBox* c : chk_) connect(c, &QCheckBox::toggled, this, [this] { changed(); });
    // result_ is set before done() ends exec(), so the caller finds it when exec() returns.
    connect(cmd_[0], &QPushButton::clicked, this, [this] {
        result_ = QStringLiteral("ok");
        hide();
        done(Accepted);
    });
    connect(cmd_[1], &QPushButton::clicked, this, [this] { fill(); });
    connect(cmd_[2], &QPushButton::clicked, this, [this] {
        hide();
        done(Rejected);
    });
}

void frmToolbarEditor::Init(const QString& state) {
    initial_ = ToolbarState::validOrDefault(state);
    fill();
}

void frmToolbarEditor::fill() {
    // Setting the controls fires the same signals as a click. The flag makes changed() ignore
    // them, so OK and Reset stay disabled until the user changes something.
    filling_ = true;
    for (int slot = 1; slot <= ToolbarButtons::kSlots; ++slot) {
        lstButtons_->item(slot - 1)->setCheckState(
            ToolbarState::digit(initial_, slot) == 1 ? Qt::Checked : Qt::Unchecked);
    }
    // initial_ went through validOrDefault, so the digit is 0 to 2 and button() finds an option.
    optAppearance_->button(ToolbarState::digit(initial_, 16))->setChecked(true);
    chk_[0]->setChecked(ToolbarState::digit(initial_, 17) == 1);
    chk_[1]->setChecked(ToolbarState::digit(initial_, 18) == 1);
    filling_ = false;
    cmd_[0]->setEnabled(false);
    cmd_[1]->setEnabled(false);
}

void frmToolbarEditor::changed() {
    if (filling_) return;
    cmd_[0]->setEnabled(true);
    cmd_[1]->setEnabled(true);
}

QString frmToolbarEditor::state() const {
    QList<bool> shown;
    for (int i = 0; i < lstButtons_->count(); ++i)
        shown.append(lstButtons_->item(i)->checkState() == Qt::Checked);
    // checkedId() is -1 when no option is chosen; the state then gets 0, text only.
    return ToolbarState::fromEditor(initial_, shown, std::max(0, optAppearance_->checkedId()),
                                    chk_[0]->isChecked(), chk_[1]->isChecked());
}

}  // namespace tw::browser
