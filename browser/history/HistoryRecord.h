#pragma once
// One 371-byte record of the history file:
//   url (255 bytes, space padded) | title (96, space padded) | firstVisit (double LE)
//   | lastVisit (double LE) | visits (int32 LE)
// Record 1 is the header; a record whose url is only spaces is a deleted one.
#include <QByteArray>
#include <QString>

namespace tw::browser {

struct HistoryRecord {
    static constexpr int kSize = 371;
    static constexpr int kUrlSize = 255;
    static constexpr int kTitleOffset = 255;
    static constexpr int kTitleSize = 96;
    static constexpr int kFirstVisitOffset = 351;
    static constexpr int kLastVisitOffset = 359;
    static constexpr int kVisitsOffset = 367;
    static const QByteArray kHeaderText;  // "Tidewake Browser History File version 1.00.00"

    QString url;  // as stored: trimmed of spaces
    QString title;
    double firstVisit = 0.0;
    double lastVisit = 0.0;
    qint32 visits = 0;

    // Texts are written as UTF-8, each cut at a character boundary to fit its field.
    QByteArray encode() const;
    // `bytes` holds at least kSize bytes. Fields that are not valid UTF-8 come from older
    // installations and read as Windows-1252.
    static HistoryRecord decode(const char* bytes);
    static QByteArray header();

    // Field readers on raw record bytes, so scans need not decode whole records.
    static QString urlOf(const char* bytes);
    static QString titleOf(const char* bytes);
    static bool isBlank(const char* bytes);  // url of spaces only
    static double lastVisitOf(const char* bytes);
    static double firstVisitOf(const char* bytes);
    static qint32 visitsOf(const char* bytes);
    static bool isHeader(const char* bytes);
};

// Spaces only are trimmed, as the file pads with spaces and nothing else.
QString trimSpaces(const QString& text);
// The form a URL takes in the url field, so a lookup matches what was stored.
QString storedUrlForm(const QString& url);
// The key under which two URLs that differ only in letter case meet.
QString historyUrlKey(const QString& storedUrl);

}  // namespace tw::browser
