#pragma once
// Explains a failed download and points the user to Retry or Cancel.
#include <QDialog>

class QLabel;

namespace tw::update {

class frmError : public QDialog {
    Q_OBJECT
public:
    frmError(const QString& errorText, QWidget* parent = nullptr);
    QString errorText() const;

    // Shows the window modal to the whole program and returns at once; it deletes itself
    // when closed.
    static frmError* showModal(const QString& errorText, QWidget* parent);

private:
    QLabel* lblError_;
};

}  // namespace tw::update
