/*
 * Builds the address row of the window and turns what happens in it into navigation. Enter goes
 * through decideAddressEntry(), whose answer is applied to the controls and may press GoWake;
 * GoWake works out the target from the box text and the mode and hands it to the command target.
 * Picking a recent address or a suggestion navigates directly. Visited addresses come back through
 * addRecentAddress(), which refills the list under a flag that keeps the refill from navigating. A
 * second flag records whether the box counts as focused for edit commands.
 */
#include "browser/window/AddressBand.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>

#include "browser/commands/CommandTarget.h"
#include "browser/navigation/AddressEntry.h"
#include "browser/navigation/PageUrl.h"
#include "browser/program/Module1.h"
#include "browser/suggestions/AddressSuggestions.h"
#include "browser/suggestions/SuggestionService.h"
#include "browser/window/StatusBar.h"
#include "platform/cmdbar/cToolbar.h"

namespace tw::browser {

AddressBand::AddressBand(QMainWindow& window, QWidget& rebar, CommandTarget& target,
                         StatusBar& status)
    : QObject(&window), window_(window), target_(target), status_(status) {
    tbrAddress_ = new QWidget(&rebar);
    tbrAddress_->setObjectName(QStringLiteral("tbrAddress"));
    auto* addressLayout = new QHBoxLayout(tbrAddress_);
    addressLayout->setContentsMargins(4, 2, 4, 2);
    lblAddress_ = new QLabel(QStringLiteral("Location:"), tbrAddress_);
    // Reserves room for a longer label, so that changing the text up to this width does not shift
    // the controls beside it.
    lblAddress_->setMinimumWidth(
        lblAddress_->fontMetrics().horizontalAdvance(QStringLiteral(">>Search:  ")));
    cboMode_ = new QComboBox(tbrAddress_);
    cboMode_->setObjectName(QStringLiteral("cboMode"));
    // The item index is cast straight to AddressMode elsewhere, so the order of these two items
    // must match that enum.
    cboMode_->addItems({QStringLiteral("Url Mode"), QStringLiteral("Search Mode")});
    // The program sets the mode; the user cannot.
    cboMode_->setEnabled(false);
    cboAddress_ = new QComboBox(tbrAddress_);
    cboAddress_->setObjectName(QStringLiteral("cboAddress"));
    cboAddress_->setEditable(true);
    cboAddress_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Entries come only from addRecentAddress(); the combo box must not add typed text by itself.
    cboAddress_->setInsertPolicy(QComboBox::NoInsert);
    cboAddress_->setMaxCount(RecentAddressList::kMax);
    tbrAddressButtons_ = new tw::platform::cToolbar(tbrAddress_);
    tbrAddressButtons_->setTextMode(tw::platform::cToolbar::textOnly);
    tbrAddressButtons_->addButton(QStringLiteral("Browse"), QStringLiteral("Browse"),
                                  QStringLiteral("Opens a file - local or on the net"));
    tbrAddressButtons_->addButton(QStringLiteral("GoWake"), QStringLiteral("GoWake"),
                                  QStringLiteral("Go Tidewaking!"));
    addressLayout->addWidget(lblAddress_);
    addressLayout->addWidget(cboMode_);
    addressLayout->addWidget(cboAddress_, 1);
    addressLayout->addWidget(tbrAddressButtons_);
    // Both the combo box and its inner line edit are watched, as eventFilter() handles keys and
    // focus changes from either one.
    cboAddress_->lineEdit()->installEventFilter(this);
    cboAddress_->installEventFilter(this);
    // Installed after the band's own filter, so the list sees its keys first; Enter without a
    // chosen entry is left to the band.
    auto* suggestions = new AddressSuggestions(
        cboAddress_, SuggestionService::forProcess(),
        [this] { return static_cast<AddressMode>(cboMode_->currentIndex()); }, this);
    // A chosen entry is an address the program stored, not words to read again: a bookmark
    // whose address begins like a command word still loads.
    connect(suggestions, &AddressSuggestions::navigate, this,
            [this](const QString& address) { target_.navigate(address); });
    // The activated signal comes from the user's choice, not from setCurrentIndex() in code.
    connect(cboAddress_, &QComboBox::activated, this, [this](int) { cboAddress_Click(); });
    connect(tbrAddressButtons_, &tw::platform::cToolbar::ButtonClick, this,
            &AddressBand::tbrAddress_ButtonClick);
}

QString AddressBand::addressLabel() const { return lblAddress_->text(); }

void AddressBand::setAddressLabel(const QString& text) { lblAddress_->setText(text); }

bool AddressBand::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboAddress_->lineEdit() || watched == cboAddress_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // 13 is the carriage return code, used for the main and the keypad Enter alike.
                // Returning true ends the event here, so the combo box does not act on the same
                // key as well.
                cboAddress_KeyPress(13);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            addressHasFocus_ = true;
            window_.statusBar()->clearMessage();
        } else if (event->type() == QEvent::FocusOut) {
            // Opening the window's menu keeps the flag: the Edit menu acts on the box.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                addressHasFocus_ = false;
        }
    }
    // Focus events are only noted and go on to the widget, which still needs them for its cursor
    // and selection.
    return QObject::eventFilter(watched, event);
}

// The decision's optional fields change only what they name; an unset one leaves its control as it
// was.
void AddressBand::cboAddress_KeyPress(int keyAscii) {
    if (keyAscii != 13) return;
    const AddressDecision d = decideAddressEntry(cboAddress_->currentText(), module1().goHomePage);
    if (d.caption) window_.setWindowTitle(*d.caption);
    if (d.mode) cboMode_->setCurrentIndex(*d.mode);
    if (d.label) lblAddress_->setText(*d.label);
    if (d.boxText) cboAddress_->setEditText(*d.boxText);
    if (d.status) status_.setPanelText(2, *d.status);
    if (d.pauseHeadlines) status_.pauseHeadlines();
    // Comes last, because the button handler reads the mode and the box text that the lines above
    // may just have set.
    if (d.pressGoWake) tbrAddress_ButtonClick(QStringLiteral("GoWake"));
}

void AddressBand::tbrAddress_ButtonClick(const QString& key) {
    if (key == QLatin1String("GoWake")) {
        status_.panel(2)->show();
        // Read before the reset below: a search mode set for this entry holds for one press, and
        // the next starts in Url Mode again.
        const auto mode = static_cast<AddressMode>(cboMode_->currentIndex());
        target_.navigate(goWakeTarget(cboAddress_->currentText(), mode, module1().searchSiteUrl));
        cboMode_->setCurrentIndex(UrlMode);
    } else if (key == QLatin1String("Browse")) {
        emit browseRequested();
    }
}

void AddressBand::cboAddress_Click() {
    if (fillingList_) return;
    // Choosing the address that is already current does not load it again.
    if (cboAddress_->currentText() != target_.currentAddress())
        target_.navigate(cboAddress_->currentText());
}

// An address that fails the page check leaves both the list and the box untouched. `focus` has an
// effect only together with `select`, and neither does anything while the box is disabled or
// hidden.
void AddressBand::addRecentAddress(const QString& address, bool select, bool focus) {
    QString check = address;
    if (!isValidPageUrl(check, 0, module1().blankPage)) return;
    // While this is set, cboAddress_Click() returns at once, so rebuilding the list cannot start a
    // navigation.
    fillingList_ = true;
    recentAddresses_.add(address.section('#', 0, 0));
    cboAddress_->clear();
    cboAddress_->addItems(recentAddresses_.entries());
    // The box shows the address just visited, the top entry.
    cboAddress_->setCurrentIndex(0);
    cboAddress_->setEditText(recentAddresses_.entries().front());
    fillingList_ = false;
    if (select && cboAddress_->isEnabled() && cboAddress_->isVisible()) {
        cboAddress_->lineEdit()->selectAll();
        if (focus) cboAddress_->setFocus();
    }
}

// Serves two calls: with `execute` false it only reports in `result` whether the command could act
// now, with true it also carries it out. A command not listed leaves `result` as the caller set it
// and does nothing to the box.
void AddressBand::editCommand(int command, bool execute, bool& result) {
    QLineEdit* box = cboAddress_->lineEdit();
    switch (command) {
        // Copy, cut and delete need a selection, paste (26) needs text on the clipboard, and
        // select all (31) needs text in the box.
        case 15:
        case 16:
        case 17:
            result = box->hasSelectedText();
            break;
        case 26:
            result = !QApplication::clipboard()->text().isEmpty();
            break;
        case 31:
            result = !box->text().isEmpty();
            break;
    }
    // A mere query ends here and keeps the focus flag, so the command that may follow can still be
    // meant for the box.
    if (!execute) return;
    if (result) {
        switch (command) {
            case 15:
                box->copy();
                break;
            case 16:
                box->cut();
                break;
            case 17:
                box->del();
                break;
            case 26:
                box->paste();
                break;
            case 31:
                box->selectAll();
                break;
        }
    }
    // Cleared after an executed command even when `result` was false; the next FocusIn sets it
    // again.
    addressHasFocus_ = false;
}

}  // namespace tw::browser
