// The bookmark file reader on arbitrary bytes, and the writer and the list walk on what it
// read: no crash, no hang, and what is written reads back the same.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "browser/bookmarks/BookmarkHtmlExport.h"
#include "browser/bookmarks/BookmarkLoader.h"
#include "browser/bookmarks/BookmarksPage.h"
#include "browser/bookmarks/Qdf3Format.h"

using namespace tw::browser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<BookmarkRecord> records{BookmarkRecord{}};
    if (!Qdf3Format::read(bytes, records)) return 0;
    for (qsizetype i = 1; i < records.size(); ++i) records[i].kind = kindFromUrl(records[i].url);
    if (BookmarkLoader::levelsShowable(records, 1)) {
        BookmarkHtmlExport::exportHtml(records, QStringLiteral("u"), QStringLiteral("h"));
        BookmarksPage::pageHtml(records, QStringLiteral("u"));
    }
    // Values lose their blanks at either end on reading, and a CR becomes a LF on writing;
    // what was read once must come back unchanged.
    QList<BookmarkRecord> once{BookmarkRecord{}};
    if (!Qdf3Format::read(Qdf3Format::write(records, 1, QStringLiteral("u"), false), once)) abort();
    QList<BookmarkRecord> twice{BookmarkRecord{}};
    if (!Qdf3Format::read(Qdf3Format::write(once, 1, QStringLiteral("u"), false), twice)) abort();
    if (once != twice) abort();
    return 0;
}
