#pragma once
// The progress of an import as its user sees it: a dialog over the editor that shows up only
// when the import lasts longer than a moment, and whose Cancel makes the import come to
// nothing. It goes when the import ends.
#include <QProgressDialog>

namespace tw::browser {

class BookmarkImportJob;

class ImportProgress : public QProgressDialog {
    Q_OBJECT
public:
    ImportProgress(BookmarkImportJob& job, const QString& fileName, QWidget* parent);

    // How long an import runs before its progress shows, in milliseconds.
    static int& delay();
};

}  // namespace tw::browser
