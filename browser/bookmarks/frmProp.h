#pragma once
// The properties of one bookmark: its title, address and comment, for one use by the
// bookmark editor. OK acts only after the user typed in a field.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tw::platform {
class cMenu;
class cMenuBar;
}  // namespace tw::platform

namespace tw::browser {

class frmProp : public QDialog {
    Q_OBJECT
public:
    explicit frmProp(QWidget* parent = nullptr);

    // The caller's values; `fixedUrl` disables the address (a folder or separator).
    void fill(const QString& title, const QString& url, const QString& comment, bool fixedUrl);

    QLineEdit* Text1() const { return text1_; }
    QLineEdit* Text2() const { return text2_; }
    QPlainTextEdit* Text3() const { return text3_; }
    QPushButton* Command1(int index) const { return command1_[index]; }
    // "ok" after a confirmed OK, else empty.
    QString tag() const { return tag_; }
    bool changed() const { return changed_; }
    // The Edit menu: "02" with "02Cut", "02Copy", "02Paste", "02Delete".
    tw::platform::cMenu* pMenu() const { return pMenu_; }

    void ok();
    void cancel();
    // The Edit menu's commands on the focused field: "Cut", "Copy", "Paste", "Delete".
    void editCommand(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load(QWidget* parent);
    void pMenu_Click(int index);
    void textChanged();

    QLineEdit* text1_;
    QLineEdit* text2_;
    QPlainTextEdit* text3_;
    QPushButton* command1_[3];
    tw::platform::cMenuBar* pMenuBar_ = nullptr;
    tw::platform::cMenu* pMenu_ = nullptr;
    QString tag_;
    bool changed_ = false;
    int focused_ = 0;  // 1 title, 2 URL, 3 comment
};

}  // namespace tw::browser
