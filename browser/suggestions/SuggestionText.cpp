/*
 * Brings typed text and stored text to one comparable form and finds words in it. Folding comes
 * first; the address functions work on folded text, since the scheme test accepts only lower-case
 * letters. matchHost() in turn expects an address that has already lost its scheme. plainLine()
 * stands apart: it cleans text without folding it.
 */
#include "browser/suggestions/SuggestionText.h"

namespace tw::browser {

namespace {

bool isAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80) return false;
    }
    return true;
}

bool isSchemeCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
           c == u'.';
}

// The length of a leading "scheme:" with up to two slashes, or 0. "host:8080" keeps its port.
qsizetype schemeLength(QStringView text) {
    if (text.isEmpty() || text[0] < u'a' || text[0] > u'z') return 0;
    qsizetype i = 1;
    while (i < text.size() && isSchemeCharacter(text[i])) ++i;
    if (i >= text.size() || text[i] != u':') return 0;
    qsizetype end = i + 1;
    if (end < text.size() && text[end].isDigit()) return 0;
    for (int slash = 0; slash < 2 && end < text.size() && text[end] == u'/'; ++slash) ++end;
    return end;
}

}  // namespace

QString foldForMatch(const QString& text) {
    // Most titles and nearly every address need no decomposition.
    if (isAscii(text)) return text.toLower();
    // Compatibility decomposition splits "é" into "e" and a combining mark, which the loop then
    // drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const QChar::Category cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing ||
            cat == QChar::Mark_SpacingCombining)
            continue;
        out.append(c);
    }
    return out.toCaseFolded();
}

QString matchAddress(const QString& address) {
    QString folded = foldForMatch(address.trimmed());
    folded.remove(0, schemeLength(folded));
    if (folded.startsWith(QLatin1String("www."))) folded.remove(0, 4);
    return folded;
}

QStringView matchHost(QStringView matchedAddress) {
    qsizetype end = 0;
    while (end < matchedAddress.size()) {
        const QChar c = matchedAddress[end];
        // Stopping at the colon leaves out a port: "example.org:8080/a" gives "example.org". With
        // a scheme still in front it would give "https".
        if (c == u'/' || c == u'?' || c == u'#' || c == u':') break;
        ++end;
    }
    return matchedAddress.first(end);
}

QStringList queryWords(const QString& typed) {
    QStringList words =
        foldForMatch(typed).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        words[0] = matchAddress(words[0]);
        if (words[0].isEmpty()) words.removeFirst();
    }
    return words;
}

bool hasWordStart(QStringView text, QStringView word) {
    if (word.isEmpty()) return true;
    const bool anywhere = !isWordCharacter(word[0]);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(word, from);
        if (at < 0) return false;
        if (anywhere || at == 0 || !isWordCharacter(text[at - 1])) return true;
        // Advances by one, not by the word's length, so overlapping finds count: "a-a" in "ba-a-a"
        // fails at 1, after "b", but holds at 3, after "-".
        from = at + 1;
    }
}

// "(foo-bar" gives "foo"; a word without letters or digits gives an empty view.
QStringView leadingRun(QStringView word) {
    qsizetype start = 0;
    while (start < word.size() && !isWordCharacter(word[start])) ++start;
    qsizetype end = start;
    while (end < word.size() && isWordCharacter(word[end])) ++end;
    return word.sliced(start, end - start);
}

QString plainLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const QChar::Category cat = c.category();
        // Tested before the categories, because tabs and line breaks are control characters too:
        // "a\tb" becomes "a b", not "ab".
        if (c.isSpace()) {
            out.append(u' ');
        } else if (cat != QChar::Other_Control && cat != QChar::Other_Format &&
                   cat != QChar::Separator_Line && cat != QChar::Separator_Paragraph) {
            out.append(c);
        }
    }
    return out.simplified();
}

}  // namespace tw::browser
