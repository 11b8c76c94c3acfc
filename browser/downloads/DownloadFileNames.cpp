#include "browser/downloads/DownloadFileNames.h"

#include <QFileInfo>
#include <string>

#include "platform/text/AnsiText.h"

namespace tw::browser {

namespace {
constexpr int kMaxNumber = 9999;
// Room for a number and the partial suffix within the usual 255-byte limit.
constexpr int kMaxNameBytes = 200;
// Longer than this, what follows the last dot is no extension worth keeping whole.
constexpr int kMaxExtensionBytes = 50;

// Invisible characters that change how a name reads: bidirectional overrides show
// "invoice\u202Etxt.sh" as "invoicehs.txt". Counted per code point, so the tags and
// other format characters beyond the first plane go too.
QString withoutFormatCharacters(const QString& text) {
    std::u32string kept = text.toStdU32String();
    std::erase_if(kept, [](char32_t c) { return QChar::category(c) == QChar::Other_Format; });
    return QString::fromStdU32String(kept);
}

QString prefixFitting(const QString& text, int maxBytes) {
    return QString::fromUtf8(tw::platform::encodeAnsiFitting(text, maxBytes));
}

// A long name loses the end of its stem, never its extension, which says what the file
// is and which program opens it.
QString fitted(const QString& name) {
    if (name.toUtf8().size() <= kMaxNameBytes) return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const qsizetype extensionBytes = extension.toUtf8().size();
    if (extension.isEmpty() || extensionBytes > kMaxExtensionBytes) {
        return prefixFitting(name, kMaxNameBytes);
    }
    return prefixFitting(name.left(dot), kMaxNameBytes - static_cast<int>(extensionBytes)) +
           extension;
}
}  // namespace

bool DownloadFileNames::exists(const QString& path) {
    // A dangling link counts: writing through it would land somewhere else.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

QString DownloadFileNames::safeName(const QString& suggested) {
    QString name = suggested.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    // Before the dots are looked at: an invisible character may hide a leading one.
    name = withoutFormatCharacters(name);
    name.remove(QChar(0));
    for (QChar& c : name) {
        if (c.category() == QChar::Other_Control) c = QLatin1Char('_');
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    if (name.isEmpty()) return QStringLiteral("download");
    return fitted(name);
}

QString DownloadFileNames::partialPath(const QString& finalPath, const TakenTest& taken) {
    return freePath(finalPath + QStringLiteral(".twpart"), taken);
}

QString DownloadFileNames::freePath(const QString& path, const TakenTest& taken) {
    if (!taken(path)) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    // "archive.tar.gz" keeps both extensions together; a leading dot is no extension.
    qsizetype dot = name.indexOf(QLatin1Char('.'), 1);
    if (dot < 0) dot = name.size();
    const QString base = name.left(dot);
    const QString extension = name.mid(dot);
    for (int n = 2; n <= kMaxNumber; ++n) {
        const QString candidate = folder + base + QStringLiteral(" (%1)").arg(n) + extension;
        if (!taken(candidate)) return candidate;
    }
    return QString();
}

}  // namespace tw::browser
