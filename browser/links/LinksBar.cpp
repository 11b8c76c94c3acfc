/*
 * Fills the links bar from a links file, navigates on its clicks, and saves a page as a new link.
 * The list and the names of the default, session and current links files are shared through
 * linksList(); links sit there from index 1, index 0 being an unused slot. buildLinksBar reads the
 * file only when that list has no named first link, so a change on disk shows only after the list
 * is cleared. A save returns a Written, from which adoptWrittenFile settles which file is the
 * session's or the default, and only then is the change broadcast.
 */
#include "browser/links/LinksBar.h"

#include <QAction>
#include <QFile>
#include <QFontMetricsF>
#include <QStringList>

#include "browser/commands/CommandTarget.h"
#include "browser/commands/InternalCommand.h"
#include "browser/links/LinkNaming.h"
#include "browser/links/LinksFile.h"
#include "browser/links/LinksList.h"
#include "browser/links/frmLinkEditor.h"
#include "browser/navigation/PageUrl.h"
#include "browser/program/MessageTitles.h"
#include "browser/program/Module1.h"
#include "browser/program/ProgramPictures.h"
#include "browser/program/WindowMessages.h"
#include "platform/cmdbar/cMenu.h"
#include "platform/cmdbar/cRebar.h"
#include "platform/cmdbar/cToolbar.h"
#include "platform/dialogs/Dialogs.h"
#include "tw30plus/TidewakeL.h"

namespace tw::browser {

using tw::platform::cToolbar;
using tw::platform::Dialogs;

namespace {
// "Name (*.a)|*.a|All Files (*.*)|*.*|" as Qt writes filters.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    // Parts are taken in pairs, description then patterns; a last part without a partner is
    // dropped. "Link Files (*.qdf4)|*.qdf4|All Files (*.*)|*.*|" gives "Link Files (*.qdf4);;All
    // Files (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '))
            .replace(QLatin1String("*.*"), QLatin1String("*"));
        out << parts[i].section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") +
                   patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}
}  // namespace

LinksBar::LinksBar(tw::platform::cRebar& rebar, CommandTarget& target, Window window,
                   const QPixmap& background)
    : QObject(&rebar),
      rebar_(rebar),
      target_(target),
      window_(std::move(window)),
      background_(background),
      linkIcon_(programPictures().path(QStringLiteral("rid_history"))) {
    // 330 twips high, buttons from the links file.
    tbrLinks_ = new cToolbar(&rebar_);
    tbrLinks_->setObjectName(QStringLiteral("tbrLinks"));
    tbrLinks_->setIconSize(QSize(16, 16));
    // With 15 twips to the pixel, 330 twips come to 22 pixels.
    tbrLinks_->setMinimumHeight(int(std::lround(330 / window_.twipsPerPixel())));
    // A button's key is its link's address. The placeholder button has an empty key, so a click on
    // it goes nowhere.
    connect(tbrLinks_, &cToolbar::ButtonClick, this, [this](const QString& key) {
        if (!key.trimmed().isEmpty()) target_.navigate(key);
    });
    connect(tbrLinks_, &cToolbar::ChevronClick, this, &LinksBar::tbrLinks_ChevronClick);
    connect(tbrLinks_, &cToolbar::ButtonHover, this, &LinksBar::tbrLinks_ButtonHover);
    connect(tbrLinks_, &cToolbar::ToolbarLeave, this, [this] { window_.showStatus(kAppCaption); });
}

LinksBar::~LinksBar() = default;

// Dereferences libraryObject, so that must be set before the call; buildLinksBar tests it first.
LinksFile LinksBar::linksFile() const {
    Module1& m = module1();
    return LinksFile(*m.libraryObject, m.appPath);
}

// Picks the session's file before the default one, reads it if the shared list is empty, then
// makes one button for each named link. With `rebuild` the rebar is laid out again as well, not
// just this toolbar.
void LinksBar::buildLinksBar(bool rebuild) {
    Module1& m = module1();
    LinksList& ll = linksList();
    ll.currentLinksFile = ll.sessionLinksFile.isEmpty() ? ll.defaultLinksFile : ll.sessionLinksFile;
    // Index 0 is never a link, so fewer than two entries means an empty list. A list already
    // filled is used as it stands, without a look at the file.
    if (ll.links.size() < 2 || ll.links.at(1).name.isEmpty()) {
        ll.links.clear();
        if (!ll.currentLinksFile.isEmpty() && m.libraryObject) {
            LinksFile file = linksFile();
            LinksFile::ReadStatus status = LinksFile::ReadStatus::Read;
            file.readLinks(ll.links, ll.currentLinksFile, &status);
            if (status == LinksFile::ReadStatus::WrongType && !ll.sessionLinksFile.isEmpty()) {
                // Not the default: the next build goes back to it.
                ll.sessionLinksFile.clear();
            } else if (status == LinksFile::ReadStatus::WrongType) {
                Dialogs::instance().messageBox(LinksFile::invalidDefaultMessage(),
                                               tw::platform::vbInformation, kTitle, window_.widget);
                // Reached only when no session file is set, so the file of the wrong type is the
                // default itself. The user is told before it is forgotten.
                file.forgetInvalidDefault(ll, m.userKey);
            }
        }
    }
    // Buttons of an earlier build go first, or each link would appear twice.
    if (rebuild || linksBuilt_) tbrLinks_->removeAll();
    if (!linksBuilt_) {
        tbrLinks_->setTextMode(cToolbar::linksMode);
        tbrLinks_->setBackground(background_);
        linksBuilt_ = true;
    }
    bool any = false;
    for (int i = 1; i < ll.links.size(); ++i) {
        const LinkRecord& link = ll.links.at(i);
        // A link without a name gets no button, so positions on the bar can differ from indexes in
        // the list.
        if (link.name.isEmpty()) continue;
        const int index = tbrLinks_->addButton(link.address, link.name, link.tooltip,
                                               cToolbar::styleNormal, linkIcon_);
        showWholeName(index, link.name);
        any = true;
    }
    // Keeps the bar's height when there is nothing to show.
    if (!any) tbrLinks_->addButton(QString(), QStringLiteral(" "), QString());
    tbrLinks_->relayout();
    if (rebuild) rebar_.relayout();
}

void LinksBar::showWholeName(int index, const QString& name) {
    // A button shows its action's icon text, which Qt makes from the text without "..." and
    // with "&" taken as a mnemonic; a link's name is shown as it is written. The buttons come
    // first among the bar's actions, in their order.
    const QList<QAction*> actions = tbrLinks_->actions();
    // An index outside the action list leaves the label as the toolbar made it.
    if (index < 0 || index >= actions.size()) return;
    QString shown = name;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    actions.at(index)->setIconText(shown);
}

// Emptying the shared list is what forces buildLinksBar to read the file again; `rebuild` alone
// would only redraw the links already held.
void LinksBar::reloadLinksBar() {
    linksList().links.clear();
    buildLinksBar(true);
}

// Turns the buttons back into links, the first at index 0. A caller that needs the list's unused
// first slot has to put it in itself, as addToLinks does.
QList<LinkRecord> LinksBar::linksFromBar() const {
    QList<LinkRecord> out;
    for (int i = 0; i < tbrLinks_->buttonCount(); ++i) {
        const QString caption = tbrLinks_->captionAt(i);
        // The placeholder's blank is no link.
        if (caption.trimmed().isEmpty()) continue;
        const QString key = tbrLinks_->key(i);
        out.append(LinkRecord{caption, key, tbrLinks_->tooltip(key)});
    }
    return out;
}

// Lists the named buttons that do not fit on the bar. Each menu item carries its button's index as
// item data, since menu positions and bar positions differ: if only buttons 3 and 4 are cut off,
// the first item still leads to button 3.
void LinksBar::tbrLinks_ChevronClick(int x, int y) {
    tw::platform::cMenu popup;
    for (int i = 0; i < tbrLinks_->buttonCount(); ++i) {
        if (tbrLinks_->fitsAt(i) || tbrLinks_->captionAt(i).trimmed().isEmpty()) continue;
        popup.addItem(tbrLinks_->captionAt(i), tbrLinks_->key(i), i);
    }
    if (popup.count() == 0) return;
    const int chosen = popup.popup(0, x, y);
    if (chosen > 0) tbrLinks_->pressAt(popup.itemData(chosen));
}

void LinksBar::tbrLinks_ButtonHover(int index) {
    const QString address = tbrLinks_->key(index);
    window_.showStatus(
        isInternalCommand(address) ? QStringLiteral("Tidewake ::: : : :  : . . .    .") : address);
}

namespace {
// Compares the text of the paths, letter case aside, without looking at the disk. Two empty paths
// count as the same.
bool sameFile(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void makeDefault(const QString& file) {
    Module1& m = module1();
    LinksList& ll = linksList();
    ll.defaultLinksFile = file;
    ll.currentLinksFile = file;
    // With no session file set, the next buildLinksBar falls back to the new default.
    ll.sessionLinksFile.clear();
    if (m.libraryObject)
        m.libraryObject->regWrite(m.userKey, QStringLiteral("User Links File"), file, 1);
}
}  // namespace

// Asks nothing when the file is the default already; on No, the default stays as it was.
void LinksBar::offerAsDefault(const QString& file) {
    if (sameFile(file, linksList().defaultLinksFile)) return;
    if (Dialogs::instance().messageBox(
            QStringLiteral("Use this Link file as your\nDefault Link file?"), tw::platform::vbYesNo,
            kTitle, window_.widget) != tw::platform::vbYes) {
        return;
    }
    makeDefault(file);
}

// Makes the written file the current one. `replaced` is the path the links came from, empty if
// there was none. A path picked in the save dialog was already offered as default by writeLinks,
// so it is not offered a second time here.
void LinksBar::adoptWrittenFile(const QString& replaced, const Written& written) {
    LinksList& ll = linksList();
    if (written.outcome != Written::Done || written.path.isEmpty()) return;
    if (!sameFile(written.path, ll.defaultLinksFile)) {
        if (!written.chosen && !replaced.isEmpty() && sameFile(replaced, ll.defaultLinksFile)) {
            // The default's links in their new form (encrypted, or plain again).
            makeDefault(written.path);
            return;
        }
        if (!written.chosen && !sameFile(written.path, replaced)) offerAsDefault(written.path);
    }
    // Compared afresh, because offerAsDefault may just have made this file the default. An empty
    // session name stands for the default.
    ll.sessionLinksFile = sameFile(written.path, ll.defaultLinksFile) ? QString() : written.path;
    ll.currentLinksFile = written.path;
}

// Writes to `givenPath`, or to a name asked for when that is empty or does not suit an encrypted
// file. Declined means the user backed out, Failed that the write went wrong; callers stay silent
// on the first and report the second.
LinksBar::Written LinksBar::writeLinks(const QList<LinkRecord>& links, const QString& givenPath,
                                       bool encrypted, bool askWhenNoFile) {
    LinksList& ll = linksList();
    LinksFile file = linksFile();
    Written result;
    QString path = givenPath;
    if (!path.isEmpty()) {
        const bool linksName =
            file.isEncrypted(path) || module1().libraryObject->getExtension(path).compare(
                                          QLatin1String("qdf4"), Qt::CaseInsensitive) == 0;
        // An encrypted file needs a links file's name to be read again (the program's
        // default file has none): it is asked for.
        if (encrypted && !linksName) {
            path.clear();
            askWhenNoFile = false;
        }
        // Plain text never goes under an encrypted file's name.
        if (!encrypted && file.isEncrypted(path)) path.chop(1);
    }
    bool alternate = false;
    if (path.isEmpty()) {
        if (askWhenNoFile && Dialogs::instance().messageBox(
                                 QStringLiteral("You don't have a Link file loaded.\nWould you "
                                                "like to save this Link in\na Link file?"),
                                 tw::platform::vbYesNo | tw::platform::vbQuestion, kTitle,
                                 window_.widget) != tw::platform::vbYes) {
            result.outcome = Written::Declined;
            return result;
        }
        const QString extension = encrypted ? QStringLiteral("qdf4s") : QStringLiteral("qdf4");
        const QString filter =
            encrypted
                ? QStringLiteral("Encrypted Link Files (*.qdf4s)|*.qdf4s|All Files (*.*)|*.*|")
                : QStringLiteral("Link Files (*.qdf4)|*.qdf4|All Files (*.*)|*.*|");
        path = Dialogs::instance().saveFileName(QStringLiteral("Save to Link File As..."),
                                                QString(), qtFilter(filter), window_.widget);
        if (path.isEmpty()) {
            result.outcome = Written::Declined;
            return result;
        }
        // The extension is added to the name, not put in place of another: "my.txt" becomes
        // "my.txt.qdf4".
        if (!path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive)) {
            Dialogs::instance().messageBox(
                QStringLiteral("Your Links file will be saved with the default extension\n") +
                    (encrypted ? QStringLiteral("for Tidewake Encrypted Links (.qdf4s).")
                               : QStringLiteral("for Tidewake Links (.qdf4).")),
                tw::platform::vbOKOnly, kTitle, window_.widget);
            path += QLatin1Char('.') + extension;
        }
        result.chosen = true;
        // True only for a name from the dialog that differs from an existing default.
        alternate = !ll.defaultLinksFile.isEmpty() && !sameFile(path, ll.defaultLinksFile);
    }
    switch (file.writeLinks(links, path, encrypted, alternate, &result.path)) {
        case LinksFile::WriteStatus::Written:
            result.outcome = Written::Done;
            break;
        case LinksFile::WriteStatus::NoKey:
            // An empty key ends the write, as a No does.
            result.outcome = Written::Declined;
            return result;
        default:
            result.outcome = Written::Failed;
            return result;
    }
    // Offered under the name written: an encrypted file may have got a new one.
    if (result.chosen) offerAsDefault(result.path);
    return result;
}

void LinksBar::addToLinks() {
    Module1& m = module1();
    LinksList& ll = linksList();
    QString address = target_.currentAddress();
    // The check gets its own copy, so the link keeps the address as the view gave it.
    QString check = address;
    if (!isValidPageUrl(check, 0, m.blankPage)) {
        Dialogs::instance().messageBox(QStringLiteral("This URL cannot be added to the Links bar."),
                                       tw::platform::vbInformation, kTitle, window_.widget);
        return;
    }
    const QFontMetricsF metrics(window_.widget->font());
    const double t = window_.twipsPerPixel();
    const QString title = window_.pageTitle();
    // Widths are measured in pixels and turned into twips, the unit newLink fits names in.
    const LinkRecord link = LinkNaming::newLink(
        title, address, [&](const QString& text) { return metrics.horizontalAdvance(text) * t; });
    // The file is changed under its lock, from what it holds now: a newer file written by
    // another browser process keeps its links.
    LinksFile file = linksFile();
    const QString path = ll.currentLinksFile.isEmpty() ? ll.defaultLinksFile : ll.currentLinksFile;
    Written written;
    // Starts as Failed so that, with no path and thus no call to addLinkToFile, the NoKey branch
    // is passed over and the list is made from the bar.
    LinksFile::WriteStatus status = LinksFile::WriteStatus::Failed;
    if (!path.isEmpty() && file.addLinkToFile(path, link, nullptr, &status, &written.path)) {
        written.outcome = Written::Done;
    } else if (status == LinksFile::WriteStatus::NoKey) {
        written.outcome = Written::Declined;
    } else if (path.isEmpty() ||
               (status == LinksFile::WriteStatus::NotRead && !QFile::exists(path))) {
        // Only a file that is not there is made from the bar: one that could not be read
        // keeps what it holds.
        QList<LinkRecord> list{LinkRecord{}};
        list += linksFromBar();
        list.append(link);
        written = writeLinks(list, path, !path.isEmpty() && file.isEncrypted(path), true);
    }
    // Cleared whatever the outcome, so the next build reads the file instead of reusing old links.
    ll.links.clear();
    if (written.outcome == Written::Declined) return;
    if (written.outcome != Written::Done) {
        Dialogs::instance().messageBox(
            QStringLiteral("An error occurred while attempting to Customize\nyour Links. They will "
                           "not be updated."),
            tw::platform::vbOKOnly, kErrorTitle, window_.widget);
        return;
    }
    // Must come before the broadcast: buildLinksBar chooses its file by the session and default
    // names set here.
    adoptWrittenFile(path, written);
    WindowMessages::broadcastLinks();
    // Drops links that may have been read in during the broadcast.
    ll.links.clear();
}

void LinksBar::customiseLinks() {
    auto* editor = new frmLinkEditor(*this, window_.widget);
    editor->exec();
    // The result is read before the editor is deleted. Only "ok" is broadcast, but the shared list
    // is emptied after a cancel too.
    const bool ok = editor->result() == QLatin1String("ok");
    delete editor;
    if (ok) WindowMessages::broadcastLinks();
    linksList().links.clear();
}

}  // namespace tw::browser
