/*
 * Loads an initialisation file into memory once and answers each lookup by scanning that text from
 * the top. The constructor and fromBytes lead to the same decoding step, which also marks the
 * profile readable. Lookups change nothing in the object, so later changes to the file on disk are
 * not seen. An unreadable file and a missing key both give an empty string, and only the error
 * number tells them apart.
 */
#include "platform/text/PrivateProfile.h"

#include <QFile>
#include <QStringList>

#include "platform/text/AnsiText.h"

namespace tw::platform {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString trimBlanks(QStringView s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && isBlank(s[begin])) ++begin;
    while (end > begin && isBlank(s[end - 1])) --end;
    return s.mid(begin, end - begin).toString();
}

QString unquote(const QString& value) {
    if (value.size() >= 2) {
        // The size check before this keeps a lone quote from counting as both the opening and the
        // closing one.
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first) {
            return value.mid(1, value.size() - 2);
        }
    }
    return value;
}

}  // namespace

PrivateProfile::PrivateProfile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray bytes = file.readAll();
    // A read that breaks off midway leaves the profile unreadable instead of half filled.
    if (file.error() != QFileDevice::NoError) return;
    *this = fromBytes(bytes);
}

PrivateProfile PrivateProfile::fromBytes(const QByteArray& bytes) {
    PrivateProfile profile;
    profile.readable_ = true;
    QByteArray body = bytes;
    // The mark must go before decoding: in the Windows-1252 fallback it would become three
    // characters and hide a section header on the first line.
    if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    profile.text_ = decodeAnsi(body);
    return profile;
}

QString PrivateProfile::GetPrivateProfileString(const QString& section, const QString& key,
                                                int* error, int maxLength) const {
    if (error) *error = readable_ ? 0 : kFileNotFound;
    if (!readable_) return QString();
    bool inSection = false;
    bool sectionSeen = false;
    qsizetype pos = 0;
    const QStringView text(text_);
    while (pos <= text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != QLatin1Char('\n') &&
               text[end] != QLatin1Char('\r')) {
            ++end;
        }
        const QString line = trimBlanks(text.mid(pos, end - pos));
        // Steps over one line-end character, so a CR LF pair yields an extra empty line, which is
        // skipped below. At the end of the text this moves past the size and ends the loop.
        pos = end + 1;
        if (line.startsWith(QLatin1Char('['))) {
            // Only the first section of a name is read.
            if (inSection) return QString();
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // Without a closing bracket, the length of -1 takes the rest of the line as the name.
            const QString name = trimBlanks(QStringView(line).mid(1, close < 0 ? -1 : close - 1));
            inSection = !sectionSeen && name.compare(section, Qt::CaseInsensitive) == 0;
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection || line.isEmpty()) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString name = trimBlanks(QStringView(line).left(eq < 0 ? line.size() : eq));
        if (name.compare(key, Qt::CaseInsensitive) != 0) continue;
        if (eq < 0) return QString();
        // Blanks are trimmed before the quotes come off, so blanks inside quotes survive. The cut
        // comes last, so removed quotes do not count towards the length.
        return unquote(trimBlanks(QStringView(line).mid(eq + 1))).left(maxLength);
    }
    return QString();
}

}  // namespace tw::platform
