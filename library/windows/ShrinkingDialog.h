#pragma once
// A library window that shrinks towards the screen's centre when it closes.
#include <QDialog>

namespace tw::library {

class ShrinkingDialog : public QDialog {
    Q_OBJECT

public:
    explicit ShrinkingDialog(QWidget* parent = nullptr);

    void done(int result) override;

private:
    bool closing_ = false;
};

}  // namespace tw::library
