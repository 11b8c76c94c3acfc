#pragma once
// "Tidewake Toolbar Editor": which buttons the navigation toolbar shows, and how.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPushButton;

namespace tw::browser {

class frmToolbarEditor : public QDialog {
    Q_OBJECT
public:
    explicit frmToolbarEditor(QWidget* parent = nullptr);
    // Fills the controls from `state`; "&Reset" comes back to it.
    void Init(const QString& state);
    // "ok" after "&OK".
    QString result() const { return result_; }
    // The state the controls show, the rest taken from the state given to Init.
    QString state() const;

    QListWidget* lstButtons() const { return lstButtons_; }
    QPushButton* cmdButton(int index) const { return cmd_[index]; }
    QButtonGroup* optAppearance() const { return optAppearance_; }
    QCheckBox* chkOption(int index) const { return chk_[index]; }

private:
    void fill();
    void changed();
    QString initial_;
    QString result_;
    bool filling_ = false;
    QListWidget* lstButtons_;
    QButtonGroup* optAppearance_;
    QCheckBox* chk_[2];
    QPushButton* cmd_[4];
};

}  // namespace tw::browser
