#pragma once
// The profile manager: lists the profiles, creates, enables and deletes them, and starts
// the browser. Its tag is "1" when the user chose to start the browser.
#include <QDialog>
#include <QString>

#include "library/profiles/ProfileManager.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tw::library {

class RegistryAccess;

class frmProfile : public QDialog {
    Q_OBJECT

public:
    explicit frmProfile(RegistryAccess& registry, QWidget* parent = nullptr);

    // Shows a new window modally: 1 when the user chose to start the browser, else 0.
    static qint32 Profiles(RegistryAccess& registry);

    QString tag;

    // List panel.
    QFrame* fraList;
    QLabel* lblInfo;
    QLabel* lblProfiles;
    QListWidget* lstProfiles;
    QLabel* lblSelected;
    QLineEdit* txtSelected;
    QLabel* lblEnabled;
    QPushButton* cmdCreate;
    QPushButton* cmdDelete;
    QPushButton* cmdEnable;
    // Create panel.
    QFrame* fraCreate;
    QLabel* lblCreateInfo;
    QLabel* lblName;
    QLineEdit* txtName;
    QLabel* lblPerson;
    QLineEdit* txtPerson;
    QLabel* lblEmail;
    QLineEdit* txtEmail;
    QCheckBox* chkShortcut;
    QCheckBox* chkEnable;
    QPushButton* cmdCreateOk;
    QPushButton* cmdCancel;
    // Always shown.
    QPushButton* cmdStart;
    QPushButton* cmdExit;

    // Fits a text into `lmax` twips in the window's font (see CaptionFit).
    QString checkCaption(const QString& cap, bool& fixed, int lmax, bool flag) const;

private:
    void Form_Load();
    void lstProfiles_Click();
    void txtSelected_Change();
    void txtName_Change();
    void cmdCreate_Click();
    void cmdCreateOk_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdEnable_Click();
    void cmdStart_Click();
    void cmdExit_Click();

    void showListPanel();
    void showEnabled();
    // True when the create panel holds a profile that could still be created.
    bool creating() const;
    QString shortName(const QString& name) const;
    int ask(const QString& text, int style);

    ProfileManager profiles_;
};

}  // namespace tw::library
