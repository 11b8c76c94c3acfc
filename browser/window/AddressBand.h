#pragma once
// The window's address band: the "Location:" label, the mode box, the address box with the
// recent addresses, and the Browse and GoWake buttons. The band owns its widgets, the list of
// recent addresses and whether the box has the focus; the window lends the rebar it lives in,
// the target its addresses go to and the status bar its words show in.
//
// Everything typed reaches the program through cboAddress() and cboAddress_KeyPress: a list of
// suggestions for the box attaches to the one, and its choice ends in the other.
#include <QObject>
#include <QString>

#include "browser/navigation/PageLists.h"

class QComboBox;
class QLabel;
class QMainWindow;

namespace tw::platform {
class cToolbar;
}

namespace tw::browser {

class CommandTarget;
class StatusBar;

class AddressBand : public QObject {
    Q_OBJECT
public:
    // `window` is the band's parent and gets the captions the box's words ask for.
    AddressBand(QMainWindow& window, QWidget& rebar, CommandTarget& target, StatusBar& status);

    // The band's widget, placed in the rebar by the chrome.
    QWidget* band() const { return tbrAddress_; }
    QComboBox* cboAddress() const { return cboAddress_; }
    QComboBox* cboMode() const { return cboMode_; }
    QString addressLabel() const;
    void setAddressLabel(const QString& text);

    // The box's Enter (13), the band's buttons and a choice from the box's list.
    void cboAddress_KeyPress(int keyAscii);
    void tbrAddress_ButtonClick(const QString& key);
    void cboAddress_Click();
    // Puts a visited address first in the box's list and shows it; `select` selects the box's
    // text, `focus` also gives the box the focus.
    void addRecentAddress(const QString& address, bool select, bool focus);

    // The editing commands (copy, cut, delete, paste, select all) act on the box while it has,
    // or last had before a menu opened, the focus.
    bool boxHasFocus() const { return addressHasFocus_; }
    // `result` tells whether the command was available; a run ends the box's turn.
    void editCommand(int command, bool execute, bool& result);

signals:
    // The Browse button: the window asks for a file or an address.
    void browseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    CommandTarget& target_;
    StatusBar& status_;
    QWidget* tbrAddress_ = nullptr;
    QLabel* lblAddress_ = nullptr;
    QComboBox* cboAddress_ = nullptr;
    QComboBox* cboMode_ = nullptr;
    tw::platform::cToolbar* tbrAddressButtons_ = nullptr;
    bool fillingList_ = false;
    bool addressHasFocus_ = false;
    RecentAddressList recentAddresses_;
};

}  // namespace tw::browser
