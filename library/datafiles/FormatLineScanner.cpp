#include "library/datafiles/FormatLineScanner.h"

#include <QIODevice>

#include "platform/text/AnsiText.h"

namespace tw::library {

namespace {

// A format text longer than this equals no extension a file name can carry; longer ones
// are only told apart from real ones, so a file of one endless line costs no memory.
constexpr qsizetype kMaxValueLength = 1024;

constexpr char kPrefix[] = "format=";
constexpr int kPrefixLength = 7;

// Follows one line byte by byte: blanks before "format=", the prefix itself, then the value
// with its trailing blanks held back until something else follows them.
class LineState {
public:
    void feed(char c) {
        switch (stage_) {
            case Stage::Leading:
                if (c == ' ') return;
                stage_ = Stage::Prefix;
                [[fallthrough]];
            case Stage::Prefix: {
                const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
                if (lower != kPrefix[matched_]) {
                    stage_ = Stage::Other;
                    return;
                }
                if (++matched_ == kPrefixLength) stage_ = Stage::ValueLeading;
                return;
            }
            case Stage::ValueLeading:
                if (c == ' ') return;
                stage_ = Stage::Value;
                [[fallthrough]];
            case Stage::Value:
                if (c == ' ') {
                    ++pendingBlanks_;
                    return;
                }
                if (value_.size() + pendingBlanks_ + 1 > kMaxValueLength) {
                    tooLong_ = true;
                    return;
                }
                value_.append(pendingBlanks_, ' ');
                pendingBlanks_ = 0;
                value_.append(c);
                return;
            case Stage::Other:
                return;
        }
    }

    bool isFormatLine() const { return stage_ == Stage::ValueLeading || stage_ == Stage::Value; }
    QString value() const {
        // Stands for a text longer than any extension: no file name holds a NUL.
        if (tooLong_) return QString(QChar(0));
        return tw::platform::decodeAnsi(value_).toLower();
    }

private:
    enum class Stage { Leading, Prefix, ValueLeading, Value, Other };
    Stage stage_ = Stage::Leading;
    int matched_ = 0;
    QByteArray value_;
    qsizetype pendingBlanks_ = 0;
    bool tooLong_ = false;
};

}  // namespace

std::optional<QString> FormatLineScanner::scan(QIODevice& device, bool* failed) {
    if (failed) *failed = false;
    int lines = 0;
    LineState line;
    bool lineHasContent = false;
    bool afterCr = false;
    char buffer[4096];
    for (;;) {
        const qint64 got = device.read(buffer, sizeof buffer);
        if (got < 0) {
            if (failed) *failed = true;
            return std::nullopt;
        }
        if (got == 0) break;
        for (qint64 i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (afterCr) {
                afterCr = false;
                if (c == '\n') continue;  // the LF of CR LF
            }
            if (c == '\r') {
                if (line.isFormatLine()) return line.value();
                if (++lines == kLinesScanned) return std::nullopt;
                line = LineState();
                lineHasContent = false;
                afterCr = true;
                continue;
            }
            lineHasContent = true;
            line.feed(c);
        }
    }
    // The last line needs no line end.
    if (lineHasContent && line.isFormatLine()) return line.value();
    return std::nullopt;
}

bool FormatLineScanner::isDefaultFileType(const QString& text) {
    return text.size() == 4 && text.startsWith(QLatin1String("qdf")) &&
           text.at(3) >= QLatin1Char('1') && text.at(3) <= QLatin1Char('9');
}

}  // namespace tw::library
