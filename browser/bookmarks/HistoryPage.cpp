/*
 * Turns the binary history file into an HTML page and returns the page's file name, or a null
 * string on failure. The file is read whole under its lock, and the page is then put together in
 * memory from those bytes, so the lock is not held during formatting or writing. The page file is
 * created last, once its full contents are known, and is removed again if writing fails.
 */
#include "browser/bookmarks/HistoryPage.h"

#include <QFile>
#include <QSet>

#include "browser/bookmarks/HistoryFile.h"
#include "browser/bookmarks/HistoryRecord.h"
#include "browser/core/PathUtil.h"
#include "platform/files/FileLock.h"
#include "platform/files/TempFileClaims.h"
#include "platform/text/AnsiText.h"

namespace tw::browser {

namespace {

constexpr char kBackground[] = "res://tw30plus.dll/custom/rid_wilogo";

// Appends the bytes as they stand, for fixed text; the QString overload encodes first. Both end
// the line with CR LF.
void line(QByteArray& out, const char* text) {
    out.append(text);
    out.append("\r\n");
}

void line(QByteArray& out, const QString& text) {
    out.append(platform::encodeAnsi(text));
    out.append("\r\n");
}

// Two writers may pick the same free name; whoever creates it first keeps it.
bool createPage(const QString& programFolder, QFile& page) {
    // Making a name and creating the file are two steps, so a name may be taken in between.
    // NewOnly makes open() fail in that case, and the loop tries another name, up to 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            makeTempName(programFolder, QStringLiteral("hst"), QStringLiteral("htm"));
        if (name.isEmpty()) return false;
        page.setFileName(name);
        if (page.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // It stays on show after this: a window closing in another copy leaves it.
            tw::platform::TempFileClaims::claim(name);
            return true;
        }
        // The name is still free, so the failure had another cause and a new name would not help.
        if (!page.exists()) return false;
    }
    return false;
}

void writeHead(QByteArray& out, const QString& userName) {
    line(out, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
    line(out, "<html>");
    line(out, "<head>");
    line(out, "<title>TidewakeBrowser History</title>");
    line(out, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    line(out, "");
    line(out, "<style type=\"text/css\">");
    line(out, "<!--");
    line(out, "a:active {color: #00CC00; text-decoration: none;  cursor: default}");
    line(out, "a {color: #000099; text-decoration: none;  cursor: default}");
    line(out, "a:hover {color: #3333FF; text-decoration: underline;  cursor: hand}");
    line(out, "");
    line(out, "body {");
    line(out, " scrollbar-face-color: #A7D3F6;");
    line(out, " scrollbar-shadow-color: #3333cc;");
    line(out, " scrollbar-highlight-color: white;");
    line(out, " scrollbar-3dlight-color: white;");
    line(out, " scrollbar-darkshadow-color: white;");
    line(out, " scrollbar-track-color: white;");
    line(out, " scrollbar-arrow-color: green");
    line(out, "}");
    line(out, "-->");
    line(out, "</style>");
    line(out, "");
    line(out, "</head>");
    line(out,
         "<body bgcolor=\"white\" text=\"#0000FF\" link=\"#000000\" vlink=\"#00CC00\" "
         "alink=\"#5B5B5B\"");
    line(out, QStringLiteral("      background=\"%1\"oncontextmenu=\"return false\">")
                  .arg(QLatin1String(kBackground)));
    line(out, "");
    // The name is escaped so that characters such as an ampersand show as text and do not act as
    // markup.
    line(out, QStringLiteral("Tidewake History for ") + userName.toHtmlEscaped() +
                  QStringLiteral("<br><br>"));
    line(out, "");
    line(out,
         "<font style=\"font: 8pt/11pt verdana\" face=\"Verdana, Arial, Helvetica, "
         "sans-serif\">");
    line(out, "");
    line(out, "<ol>");
}

// One line per entry, newest first. An address found twice (a visit cut short) is listed once.
bool writeEntries(QByteArray& out, const QByteArray& history) {
    // The division drops an incomplete record at the end of the file.
    const qint64 count = history.size() / HistoryRecord::kSize;
    QSet<QString> listed;
    bool any = false;
    // Goes from the last record down to 1 and leaves record 0 out: with four records it visits 3,
    // 2 and 1. A file with one record or none lists nothing, and the result is false.
    for (qint64 i = count - 1; i >= 1; --i) {
        const char* record = history.constData() + i * HistoryRecord::kSize;
        if (HistoryRecord::isBlank(record)) continue;
        const QString url = HistoryRecord::urlOf(record);
        const QString title = HistoryRecord::titleOf(record);
        // This comes before the address is noted as listed, so a newer record without a title does
        // not hide an older one that has a title.
        if (url.isEmpty() || title.isEmpty()) continue;
        const QString key = historyUrlKey(url);
        if (listed.contains(key)) continue;
        listed.insert(key);
        out.append("  <li> <a href=\"");
        // Escaping comes before encoding, which keeps a quote in the address from ending the
        // attribute early.
        out.append(platform::encodeAnsi(url.toHtmlEscaped()));
        out.append("\">");
        out.append(platform::encodeAnsi(title.toHtmlEscaped()));
        out.append("</a><br>\r\n");
        any = true;
    }
    return any;
}

}  // namespace

QString generateHistoryPage(const QString& historyFile, const QString& programFolder,
                            const QString& userName) {
    QByteArray history;
    {
        const auto held = HistoryFile::lock(historyFile);
        // The lock is checked before the file is touched, and ensure() runs before the read. The
        // lock is let go at the end of this block.
        if (held->failed() || HistoryFile::ensure(historyFile) == HistoryFile::Ensured::Failed) return QString();
        if (!HistoryFile::readAll(historyFile, history)) return QString();
    }

    QByteArray out;
    // A rough guess at the size to save reallocations; the array still grows when the page is
    // longer.
    out.reserve(4096 + history.size() / 3);
    writeHead(out, userName);
    if (!writeEntries(out, history)) {
        line(out, "  There are presently no History links. Please try ");
        line(out, "  again after you have visited a few pages.");
    }
    line(out, "</ol>");
    line(out, "");
    line(out, "</body>");
    line(out, "</html>");

    QFile page;
    if (!createPage(programFolder, page)) return QString();
    // write() may just fill a buffer, so a full disk can show up first in flush(); both must
    // succeed.
    const bool written = page.write(out) == out.size() && page.flush();
    page.close();
    if (!written) {
        page.remove();
        return QString();
    }
    // Done after closing, when nothing more is to be written: the page is left readable by its
    // owner and no longer writable.
    page.setPermissions(QFileDevice::ReadOwner);
    return page.fileName();
}

}  // namespace tw::browser
