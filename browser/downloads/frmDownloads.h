#pragma once
// The download window: every download of this run with its progress, rate and time left,
// and Cancel, Open and Show in Folder for the chosen one.
#include <QHash>
#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tw::browser {

class DownloadItem;
class DownloadList;

class frmDownloads : public QWidget {
    Q_OBJECT
public:
    enum Column { colName, colAmount, colRate, colLeft, colState, colCount };

    explicit frmDownloads(DownloadList& list, QWidget* parent = nullptr);

    QTreeWidget* listView() const { return lvwDownloads_; }
    // The row of `item`; nullptr when it is not listed.
    QTreeWidgetItem* rowOf(const DownloadItem* item) const;
    DownloadItem* selected() const;

    void cmdCancel_Click();
    void cmdOpen_Click();
    void cmdFolder_Click();
    void cmdClear_Click();

private:
    void addRow(DownloadItem* item);
    void removeRow(DownloadItem* item);
    void showItem(DownloadItem* item);
    void updateButtons();

    DownloadList& list_;
    QTreeWidget* lvwDownloads_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdOpen_ = nullptr;
    QPushButton* cmdFolder_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QHash<const DownloadItem*, QTreeWidgetItem*> rows_;
};

}  // namespace tw::browser
