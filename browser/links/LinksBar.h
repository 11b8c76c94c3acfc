#pragma once
// The links bar of a window: its buttons from the links file, its chevron and hover text,
// adding the current page and the link editor. The bar owns its toolbar; the window lends
// the rebar it lives in, the target its clicks navigate and the page it adds.
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>

#include "browser/links/LinkRecord.h"

class QWidget;

namespace tw::platform {
class cRebar;
class cToolbar;
}  // namespace tw::platform

namespace tw::browser {

class CommandTarget;
class LinksFile;

class LinksBar : public QObject {
    Q_OBJECT
public:
    // What the bar needs of its window besides the navigation target.
    struct Window {
        QWidget* widget = nullptr;  // parent of the bar's dialogs
        std::function<QString()> pageTitle;
        std::function<void(const QString&)> showStatus;
        std::function<double()> twipsPerPixel;
    };

    LinksBar(tw::platform::cRebar& rebar, CommandTarget& target, Window window,
             const QPixmap& background);
    ~LinksBar() override;

    tw::platform::cToolbar* bar() const { return tbrLinks_; }

    void buildLinksBar(bool rebuild);
    // Another window changed the links file: the list is read from it again.
    void reloadLinksBar();
    // The links the bar shows (names not blank), in order.
    QList<LinkRecord> linksFromBar() const;
    void addToLinks();
    void customiseLinks();
    // Writes `links` (index 0 empty) with the questions and the save dialog. `path` empty
    // asks for a file; so does an encrypted write to a file that has no links file's name.
    struct Written {
        enum Outcome { Done, Declined, Failed } outcome = Failed;  // Declined: the user said no
        QString path;                                              // the file written
        bool chosen = false;  // named in the save dialog (and offered as the default there)
    };
    Written writeLinks(const QList<LinkRecord>& links, const QString& path, bool encrypted,
                       bool askWhenNoFile);
    // The links of `replaced` (empty: none) were written to `written`: that file becomes the
    // one the bars show, taking the default's place when it replaced the default.
    void adoptWrittenFile(const QString& replaced, const Written& written);
    // Asks whether `file` becomes the default links file.
    void offerAsDefault(const QString& file);
    LinksFile linksFile() const;

private:
    // Sets the button at `index` to show `name` whole.
    void showWholeName(int index, const QString& name);
    void tbrLinks_ChevronClick(int x, int y);
    void tbrLinks_ButtonHover(int index);

    tw::platform::cRebar& rebar_;
    CommandTarget& target_;
    Window window_;
    QPixmap background_;
    QIcon linkIcon_;
    tw::platform::cToolbar* tbrLinks_ = nullptr;
    bool linksBuilt_ = false;
};

}  // namespace tw::browser
