#pragma once
// The status bar's mail panel: a click hands "mailto:" to the desktop, which opens the
// user's mail program.
#include <QObject>

class QLabel;

namespace tw::browser {

class MailPanel : public QObject {
    Q_OBJECT
public:
    // Watches `panel`'s clicks; lives as long as the panel.
    explicit MailPanel(QLabel& panel);
    void mailpanel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel& panel_;
};

}  // namespace tw::browser
