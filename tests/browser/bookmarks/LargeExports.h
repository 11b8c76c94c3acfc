#pragma once
// Exports of other browsers as large as a test needs, made here rather than kept as files.
#include <QByteArray>

namespace tw::test {

// A Netscape-family export with `count` bookmarks in folders of a hundred, LF line ends.
inline QByteArray netscapeExport(int count) {
    QByteArray out =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
        "<DL><p>\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 100 == 0) out += "    <DT><H3>Folder " + n + "</H3>\n    <DL><p>\n";
        out += "        <DT><A HREF=\"https://site" + n + ".example/page?id=" + n +
               "\" ADD_DATE=\"1700000000\">Site " + n + "</A>\n";
        if (i % 100 == 99 || i == count - 1) out += "    </DL><p>\n";
    }
    return out + "</DL><p>\n";
}

// A Chromium profile's "Bookmarks" file with `count` bookmarks on the bar.
inline QByteArray chromiumProfile(int count) {
    QByteArray out =
        "{\"roots\":{\"bookmark_bar\":{\"type\":\"folder\",\"name\":\"Bar\",\"children\":[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i) out += ',';
        out += "{\"type\":\"url\",\"name\":\"Site " + n + "\",\"url\":\"https://site" + n +
               ".example/\"}";
    }
    return out + "]}}}";
}

}  // namespace tw::test
