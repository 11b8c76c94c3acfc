#pragma once
// The open-location dialog: an address typed or browsed for, optionally previewed in a small
// web view, opened in the main window.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace tw::platform {
class cBrowser;
}

namespace tw::browser {

class frmOpen : public QDialog {
    Q_OBJECT
public:
    enum Button { GoWake = 0, Browse = 1, Preview = 2, Cancel = 3 };
    // Heights of the dialog in twips, without and with the preview.
    static constexpr int kSmallHeight = 2520;
    static constexpr int kLargeHeight = 5220;

    explicit frmOpen(QWidget* owner);

    void init(QWidget* parent, const QString& folder, int filter);
    void fillList(const QStringList& list);
    QString getfolder() const { return folder_; }
    int getfilter() const { return filter_; }
    // "ok" once the user chose an address.
    const QString& resultText() const { return result_; }
    QString address() const;

    void cmd_Click(int index);
    QComboBox* cboAddress() const { return cboAddress_; }
    QPushButton* cmd(int index) const { return cmd_[index]; }
    tw::platform::cBrowser* webPrev() const { return webPrev_; }
    bool previewOpen() const { return previewOpen_; }

private:
    void cboAddress_Change();
    void setPreview(bool open);
    double twipsPerPixel() const;

    QComboBox* cboAddress_ = nullptr;
    QPushButton* cmd_[4] = {};
    tw::platform::cBrowser* webPrev_ = nullptr;
    QString folder_;
    int filter_ = 0;
    QString result_;
    bool previewOpen_ = false;
};

}  // namespace tw::browser
