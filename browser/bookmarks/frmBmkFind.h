#pragma once
// "Tidewake Bookmark Find": the search text with its history and the search options the
// editor's tvFind reads. The options and the history last while the program runs.
#include <QDialog>
#include <functional>

#include "browser/bookmarks/BookmarkFind.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace tw::browser {

class frmBmkFind : public QDialog {
    Q_OBJECT
public:
    // `findNext` is the editor's tvFind.
    frmBmkFind(std::function<void()> findNext, QWidget* parent = nullptr);

    // One set for the process, shared with the editor.
    static FindOptions& searchOptions();
    static SearchHistory& searchHistory();

    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QCheckBox* Check1(int index) const { return check1_[index]; }
    QRadioButton* Option1(int index) const { return option1_[index]; }
    QPushButton* Command1(int index) const { return command1_[index]; }

    void findNextClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load(QWidget* parent);
    void fillHistory();
    void boxChanged();

    std::function<void()> findNext_;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QRadioButton* option1_[2];
    QCheckBox* check1_[2];
    QPushButton* command1_[2];
};

}  // namespace tw::browser
